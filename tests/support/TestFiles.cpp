/*
 * Reads, writes, copies and compares files for tests; failures come back as false or empty bytes,
 * and the comparisons stop at the first difference and put it into words.
 */
#include "TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>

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

bool copyTree(const QString &source, const QString &target)
{
    QDirIterator it(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // path starts with source, so the rest keeps its leading slash: with /a and /b, /a/x/f
        // becomes /b/x/f. Give source without a slash at its end.
        const QString copy = target + path.mid(source.size());
        // QFile::copy refuses to overwrite, so a file already in target ends the copy with false.
        if (!QDir().mkpath(QFileInfo(copy).path()) || !QFile::copy(path, copy))
            return false;
    }
    return true;
}

QString treeChange(const QMap<QString, QByteArray> &expected, const QMap<QString, QByteArray> &actual)
{
    for (auto entry = expected.cbegin(); entry != expected.cend(); ++entry) {
        if (!actual.contains(entry.key()))
            return entry.key() + QStringLiteral(" is missing");
        if (actual.value(entry.key()) != entry.value())
            return entry.key() + QStringLiteral(" changed");
    }
    // Reached when the expected paths are all present with equal bytes, so extra paths are what is
    // left to find.
    for (auto entry = actual.cbegin(); entry != actual.cend(); ++entry) {
        if (!expected.contains(entry.key()))
            return entry.key() + QStringLiteral(" was added");
    }
    return QString();
}

std::string pathText(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

QByteArray firstDifference(const QByteArray &expected, const QByteArray &actual)
{
    const QList<QByteArray> before = expected.split('\n');
    const QList<QByteArray> after = actual.split('\n');
    for (int i = 0; i < std::max(before.size(), after.size()); ++i) {
        // value() gives empty bytes past the end of the shorter list, where at() would be out of
        // range.
        const QByteArray was = before.value(i);
        const QByteArray now = after.value(i);
        if (was != now)
            return "line " + QByteArray::number(i + 1) + ": " + was.trimmed() + " became " + now.trimmed();
    }
    return QByteArray();
}

} // namespace OrvTest
