#ifndef APPINFO_VERSION_H
#define APPINFO_VERSION_H

#include <QDate>
#include <QString>

// The release of the tool set: the panel designer takes its application
// version from versionString(); splash and About box show the build and date.
QString versionString();
QString buildNumberString();
QDate releaseDate();

#endif
