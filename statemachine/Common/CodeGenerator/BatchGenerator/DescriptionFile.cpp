#include "Common/CodeGenerator/BatchGenerator/DescriptionFile.h"

#include "files/BoundedRead.h"

#include <QFile>
#include <QFileInfo>
#include <QRegExp>

namespace DescriptionFile {

bool read(const QString &path, QList<QStringList> *lines, QString *failure)
{
    lines->clear();
    QByteArray bytes;
    QString reason;
    if (!BoundedRead::readAll(path, &bytes, &reason)) {
        *failure = QFileInfo::exists(path) ? QStringLiteral(" refused: %1.").arg(reason)
                                           : QStringLiteral(" not found.");
        return false;
    }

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

bool toNumber(const QString &word, int *number)
{
    bool ok = false;
    const int value = word.toInt(&ok, 10);
    if (ok)
        *number = value;
    return ok;
}

} // namespace DescriptionFile
