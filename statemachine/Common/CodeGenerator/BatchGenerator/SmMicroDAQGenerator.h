#ifndef ORV_CODEGENERATOR_BATCHGENERATOR_SMMICRODAQGENERATOR_H
#define ORV_CODEGENERATOR_BATCHGENERATOR_SMMICRODAQGENERATOR_H

#include "Common/CodeGenerator/BatchGenerator/SmTargetGenerator.h"

struct AttributeData;
class QTextStream;

// The "-microdaq" batch run: the "-target" run with the machines generated
// for a MicroDAQ build, and the block file "orvane_block.c", one scicos block
// function that runs every instance of every machine, written together with
// the common header: the two land, or neither does. The block
// picks its machine and instance by the id in its first integer parameter;
// every block id of the blocks file is one instance of the machine it names.
class SmMicroDAQGenerator : public SmTargetGenerator
{
public:
    explicit SmMicroDAQGenerator(QObject *parent = nullptr);
    ~SmMicroDAQGenerator() override;

    bool readDescriptions() override;
    bool generate() override;

    // Port accessor of the block interface for a data-type code 0 to 6;
    // empty for any other code.
    QString inPortAccessor(int code) const;
    QString outPortAccessor(int code) const;

    // The lines that copy the block's input ports into machine's input
    // variable, and its output variable into the block's output ports.
    void writeInputCopy(QTextStream &out, int machine, const DataModel *dataModel);
    void writeOutputCopy(QTextStream &out, int machine, const DataModel *dataModel);
    // The machine's init or step wrapper, kept until the block file is
    // written.
    void buildInitWrapper(int machine, const DataModel *dataModel);
    void buildStepWrapper(int machine, const DataModel *dataModel);
    // The block file's text; it is written with the common header, never
    // alone, so that the two always name the same machines.
    QByteArray blockFileText() const;

    QString blockFilePath() const;
    const QMap<int, int> &blockMachines() const { return blockMachines_; }
    const QMap<int, int> &blockInstances() const { return blockInstances_; }
    const QMap<int, QString> &initWrappers() const { return initWrappers_; }
    const QMap<int, QString> &stepWrappers() const { return stepWrappers_; }

protected:
    // A block id names one instance: a second line with it is refused,
    // naming both lines.
    bool addBlock(int blockId, int machine, int line, QString *refusal) override;
    void machineGenerated(int index, const DataModel *dataModel) override;
    // The machines' files and the block file.
    std::vector<OutputFile> outputFiles() const override;
    // The common header and the block file.
    std::vector<RunFile> runFiles() const override;

private:
    // orvane_N_in or orvane_N_out, indexed by the wrapper's instance
    // parameter when the machine has several instances, and the member.
    QString variableReference(int machine, bool input, const AttributeData &entry, int index) const;
    QString buildWrapper(int machine, const DataModel *dataModel, const QString &kind);
    // The "init" or "inout" dispatcher over every block.
    QString dispatcher(const QString &name, const QString &kind) const;

    QString blockName_;
    QMap<int, int> blockMachines_;
    QMap<int, int> blockInstances_;
    QMap<int, int> blockLines_; // where the blocks file gives each id
    QMap<int, QString> initWrappers_;
    QMap<int, QString> stepWrappers_;
};

#endif
