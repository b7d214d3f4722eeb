/*
 * Extends the target run so that it also yields one block file for the whole set of machines.
 * While the blocks file is read, addBlock() notes the machine and instance behind each block id;
 * after each machine is generated, machineGenerated() stores its wrappers. generate() then joins
 * both into the block file and hands it over with the common header.
 */
#include "Common/CodeGenerator/BatchGenerator/SmMicroDAQGenerator.h"

SmMicroDAQGenerator::SmMicroDAQGenerator(QObject *parent)
    : SmTargetGenerator(parent),
      blockName_(QStringLiteral("orvane_block"))
{
}

SmMicroDAQGenerator::~SmMicroDAQGenerator() = default;

bool SmMicroDAQGenerator::readDescriptions()
{
    blockMachines_.clear();
    blockInstances_.clear();
    blockLines_.clear();
    initWrappers_.clear();
    stepWrappers_.clear();
    return SmTargetGenerator::readDescriptions();
}

bool SmMicroDAQGenerator::addBlock(int blockId, int machine, int line, QString *refusal)
{
    if (blockLines_.contains(blockId)) {
        *refusal = QStringLiteral(" gives block id %1 again at line %2 (first at line %3).")
                       .arg(blockId)
                       .arg(line + 1)
                       .arg(blockLines_.value(blockId) + 1);
        return false;
    }
    blockLines_[blockId] = line;
    // The count before the base class raises it is the instance number: a machine's first block
    // gets 0, its second 1. The base call must therefore come last.
    blockInstances_[blockId] = instanceCounts_.value(machine);
    blockMachines_[blockId] = machine;
    return SmTargetGenerator::addBlock(blockId, machine, line, refusal);
}

bool SmMicroDAQGenerator::generate()
{
    QByteArray header;
    // The block file text needs the wrappers of every machine, so generateMachines() has to
    // succeed first.
    return generateMachines(true) && commonHeaderText(&header) && writeRunFiles({header, blockFileText()});
}

void SmMicroDAQGenerator::machineGenerated(int index, const DataModel *dataModel)
{
    buildInitWrapper(index, dataModel);
    buildStepWrapper(index, dataModel);
}

std::vector<SmTargetGenerator::OutputFile> SmMicroDAQGenerator::outputFiles() const
{
    std::vector<OutputFile> files = SmTargetGenerator::outputFiles();
    files.push_back({blockName_ + QStringLiteral(".c"), 0});
    return files;
}

std::vector<SmTargetGenerator::RunFile> SmMicroDAQGenerator::runFiles() const
{
    std::vector<RunFile> files = SmTargetGenerator::runFiles();
    files.push_back({QStringLiteral("block file"), blockFilePath()});
    return files;
}
