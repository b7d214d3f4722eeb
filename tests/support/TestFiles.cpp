#include "TestFiles.h"

#include <QFile>
#include <QList>

namespace OrvTest {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray firstDifferentLine(const QByteArray &actual, const QByteArray &expected)
{
    if (actual == expected)
        return QByteArray();
    const QList<QByteArray> actualLines = actual.split('\n');
    const QList<QByteArray> expectedLines = expected.split('\n');
    int line = 0;
    while (line < actualLines.size() && line < expectedLines.size() && actualLines[line] == expectedLines[line])
        ++line;
    return "line " + QByteArray::number(line + 1) + ":\n" + actualLines.value(line) + '\n' + expectedLines.value(line);
}

std::string pathText(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace OrvTest
