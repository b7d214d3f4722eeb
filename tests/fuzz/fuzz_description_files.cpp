// The batch modes' description files: the machines file, a NUL byte, then
// the blocks file. Both batch generators read them ("-microdaq" refuses a
// repeated block id); neither goes on to load or generate.

#include "FuzzSupport.h"

#include "Common/CodeGenerator/BatchGenerator/SmMicroDAQGenerator.h"
#include "Common/CodeGenerator/BatchGenerator/SmTargetGenerator.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstring>

namespace {

// The generators take the program's arguments when built.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "Orvane";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

template <typename Generator>
void readDescriptions(const QString &machines, const QString &blocks)
{
    Generator generator;
    generator.setArguments(QStringList() << QStringLiteral("Orvane") << QStringLiteral("-target")
                                         << QStringLiteral("-descr") << machines << blocks);
    if (!generator.parseArguments())
        OrvFuzz::fail("the arguments are refused", generator.errorString().toStdString());
    if (!generator.readDescriptions() && generator.errorString().isEmpty())
        OrvFuzz::fail("a refused description has no message", machines.toStdString());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ensureApplication();
    const char *bytes = reinterpret_cast<const char *>(data);
    const void *nul = std::memchr(bytes, '\0', size);
    const size_t machinesSize = nul ? static_cast<size_t>(static_cast<const char *>(nul) - bytes) : size;
    const size_t blocksStart = nul ? machinesSize + 1 : size;

    const QString machines = QFile::decodeName(
        QByteArray::fromStdString(OrvFuzz::writeInputFile("machines.txt", bytes, machinesSize)));
    const QString blocks = QFile::decodeName(QByteArray::fromStdString(
        OrvFuzz::writeInputFile("blocks.txt", bytes + blocksStart, size - blocksStart)));
    readDescriptions<SmTargetGenerator>(machines, blocks);
    readDescriptions<SmMicroDAQGenerator>(machines, blocks);
    return 0;
}
