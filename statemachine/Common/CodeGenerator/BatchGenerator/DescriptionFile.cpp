#include "Common/CodeGenerator/BatchGenerator/DescriptionFile.h"

#include "files/BoundedRead.h"

#include <QFile>
#include <QRegExp>

namespace DescriptionFile {

bool read(const QString &path, QList<QStringList> *lines, QString *tooLarge)
{
    lines->clear();
    if (!BoundedRead::checkSize(path, tooLarge))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;

    QList<QByteArray> rows = bytes.split('\n');
    // The line feed of the last line ends it; it does not open another.
    if (rows.last().isEmpty())
        rows.removeLast();
    const QRegExp separators(QStringLiteral("[ \\t\\r]+"));
    // Lines hold numbers and file names: decoded as file names, they open
    // the files they name.
    for (const QByteArray &row : rows)
        lines->append(QFile::decodeName(row).split(separators, Qt::SkipEmptyParts));
    return true;
}

QString readFailure(const QString &tooLarge)
{
    return tooLarge.isEmpty() ? QStringLiteral(" not found.") : QStringLiteral(" refused: %1.").arg(tooLarge);
}

bool toNumber(const QString &word, int *number)
{
    bool ok = false;
    const int value = word.toInt(&ok, 10);
    if (ok)
        *number = value;
    return ok;
}

} // namespace DescriptionFile
