/*
 * Holds the release numbers as constants and formats them on request; versionString joins 1 and 6
 * to "1.6".
 */
#include "appinfo/Version.h"

namespace {

const int MajorVersion = 1;
const int MinorVersion = 6;
const int BuildNumber = 739;

} // namespace

QString versionString()
{
    return QStringLiteral("%1.%2").arg(MajorVersion).arg(MinorVersion);
}

QString buildNumberString()
{
    return QStringLiteral("%1").arg(BuildNumber);
}

QDate releaseDate()
{
    return QDate(2017, 3, 1);
}
