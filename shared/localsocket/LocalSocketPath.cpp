#include "localsocket/LocalSocketPath.h"

#include <QDir>

QString localSocketPath(const QString &channel)
{
    return channel.startsWith(QLatin1Char('/')) ? channel : QDir::tempPath() + QLatin1Char('/') + channel;
}
