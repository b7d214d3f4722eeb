/*
 * Lists the folder of a file and keeps the entries that pass, in turn, a literal prefix test, a
 * process id test and an lstat() check.
 */
#include "files/LeftoverNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>

namespace LeftoverNames {

QVector<Leftover> find(const QString &path, const QString &infix, const QRegularExpression &end)
{
    QVector<Leftover> found;
    const QFileInfo file(path);
    const QString prefix = file.fileName() + infix;
    const QStringList names = QDir(file.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (!name.startsWith(prefix))
            continue;
        const QRegularExpressionMatch match = end.match(name.mid(prefix.size()));
        bool processId = false;
        // A name that fails to match captures an empty text, which toInt() refuses, as it does
        // 99999999999.
        match.captured(1).toInt(&processId);
        const QString leftover = file.dir().filePath(name);
        struct stat status;
        // lstat() judges a link itself, not its target.
        if (processId && ::lstat(QFile::encodeName(leftover).constData(), &status) == 0 && S_ISREG(status.st_mode))
            found.append({leftover, match});
    }
    return found;
}

} // namespace LeftoverNames
