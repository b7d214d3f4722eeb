#ifndef ORV_TESTS_NONREGULARFILES_H
#define ORV_TESTS_NONREGULARFILES_H

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace OrvTest {

// Things at a path that are no regular file, made in a test's own folder:
// never a device of the system, which a fault could overwrite.
namespace NonRegular {

// "character device" (a node of the null device: only root may make one),
// "named pipe", "socket" and "folder", as the writers name them.
QStringList kinds();
// The kinds that this process can make: the device only as root.
QStringList kindsHere();

// Makes a thing of kind at path; false when it cannot.
bool make(const QString &kind, const QString &path);
// Makes at path a node of the zero device, which reads without end (only
// root may); false when it cannot.
bool makeZeroDevice(const QString &path);

// Which thing path names, followed through links (device and inode, kind,
// device number): equal before and after only when it is still the same.
QString identity(const QString &path);

// Every entry below folder, hidden ones too, by its path in folder: the bytes
// of a regular file, the identity of anything else. Equal before and after
// only when nothing below folder changed.
QMap<QString, QByteArray> entries(const QString &folder);

} // namespace NonRegular

} // namespace OrvTest

#endif
