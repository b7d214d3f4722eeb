#ifndef ORV_CODEGENERATOR_HSMTARGETFILESUPPORT_H
#define ORV_CODEGENERATOR_HSMTARGETFILESUPPORT_H

#include <QFileDevice>
#include <QString>

// File handling shared by the writers of the hierarchical target generator;
// every failure throws the generator's ErrorException.
namespace HsmTargetFiles {

// "Cannot open file <path> (<reason>)".
[[noreturn]] void throwOpenError(const QString &path, const QString &reason);

// Opens file in mode or throws the open error.
void open(QFileDevice &file, QIODevice::OpenMode mode);

// The whole content of a resource or file, or the open error.
QByteArray readAll(const QString &path);

} // namespace HsmTargetFiles

#endif
