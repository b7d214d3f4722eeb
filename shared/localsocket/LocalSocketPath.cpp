#include "localsocket/LocalSocketPath.h"

#include <QDir>
#include <QFile>

QString localSocketPath(const QString &channel)
{
    if (channel.startsWith(QLatin1Char('/')))
        return channel;
    // Not QDir::tempPath(): it is canonical, and so empty while $TMPDIR names
    // a folder that is not there yet.
    QString temp = QFile::decodeName(qgetenv("TMPDIR"));
    if (temp.isEmpty())
        temp = QStringLiteral("/tmp");
    temp = QDir::cleanPath(QDir::current().absoluteFilePath(temp));
    if (!temp.endsWith(QLatin1Char('/')))
        temp += QLatin1Char('/');
    return temp + channel;
}
