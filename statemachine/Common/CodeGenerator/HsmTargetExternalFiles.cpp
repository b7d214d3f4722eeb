/*
 * Passes the model's external files to ExternalFilesWriter together with the output folder, the
 * includes and a section name made from the machine index, such as ORVANE_2 for index 2. The
 * writer works on the same file set as the generated code, and its failure is thrown for
 * generate() to catch.
 */
#include "Common/CodeGenerator/HsmTargetGenerator.h"

#include "Common/CodeGenerator/ErrorException.h"
#include "Common/CodeGenerator/ExternalFilesWriter.h"
#include "Common/CodeGenerator/HsmTargetGeneratorContext.h"
#include "Common/DataStructures/TopStateData.h"

#include <QFileInfo>

void HsmTargetGenerator::writeExternalFiles()
{
    HsmTargetGeneratorContext &c = *context_;
    ExternalFilesWriter::Machine machine;
    machine.files = c.topState->externalFiles();
    machine.outputFolder = c.outputFolder;
    machine.section = QStringLiteral("ORVANE_%1").arg(c.machineIndex);
    machine.documentName = QFileInfo(c.documentPath).fileName();
    // The input/output structures come first: the utilities header declares
    // variables of them.
    machine.includes = QStringList{c.inOutFileName, c.utilsFileName};
    machine.microDaq = c.microDaq;
    ExternalFilesWriter writer(machine, c.files);
    if (writer.add())
        return;
    throw ErrorException(writer.error());
}
