/*
 * Puts a fuzzer's bytes into files for readers that take paths, and ends the process when an
 * invariant breaks. One temporary folder, made on first use, holds the files, and a second write
 * under the same name replaces the first. A folder or file that cannot be made ends in fail() too,
 * so callers use the returned path unchecked.
 */
#include "FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace OrvFuzz {

namespace {

// In memory where the system offers it: rewriting a file on a disk file
// system flushes it at every close, a hundred times slower.
QString temporaryRoot()
{
    const QFileInfo shared(QStringLiteral("/dev/shm"));
    return shared.isDir() && shared.isWritable() ? shared.filePath() : QDir::tempPath();
}

const QTemporaryDir &inputFolder()
{
    static const QTemporaryDir folder(temporaryRoot() + QStringLiteral("/orv-fuzz-XXXXXX"));
    if (!folder.isValid())
        fail("cannot create a temporary folder", folder.errorString().toStdString());
    return folder;
}

} // namespace

QString inputFolderPath()
{
    return inputFolder().path();
}

std::string writeInputFile(const char *name, const char *data, size_t size)
{
    const QString path = inputFolder().filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(data, static_cast<qint64>(size)) != static_cast<qint64>(size))
        fail("cannot write the input file", file.errorString().toStdString());
    return QFile::encodeName(path).toStdString();
}

void fail(const char *what, const std::string &detail)
{
    std::fprintf(stderr, "fuzz target: %s: %s\n", what, detail.c_str());
    // abort() runs no static destructors, so the input folder stays behind after a failure.
    std::abort();
}

uint32_t takeNumber(const uint8_t *&data, size_t &size, int n)
{
    if (size < static_cast<size_t>(n))
        return 0;
    uint32_t value = 0;
    // From the last byte down, so the first ends up lowest: bytes 34 12 (hex) with n = 2 give
    // 0x12, then 0x1234.
    for (int i = n - 1; i >= 0; --i)
        value = (value << 8) | data[i];
    data += n;
    size -= static_cast<size_t>(n);
    return value;
}

} // namespace OrvFuzz
