#ifndef ORV_FILES_SETTINGSREADBACK_H
#define ORV_FILES_SETTINGSREADBACK_H

#include <QByteArray>
#include <QString>
#include <QVariantMap>

// What QSettings itself reads from a settings file's bytes, as a run that
// starts now would read them: through a copy under a name that no QSettings
// of this process has read, since a QSettings answers from what its process
// last wrote or read of a path, also when the disk holds less. The copies
// live in a temporary folder and go at once.
//
// No rule of ours names the keys: QSettings' reading of a file that a user
// wrote is not always the one of the file that it writes next (a key of no
// name is read and never written, a group "general" in any case comes back
// as "General"), so what a file should hold is asked of QSettings too.
namespace SettingsReadBack {

// The keys and values that QSettings reads from bytes; false with the
// system's reason where the copy cannot be made.
bool read(const QByteArray &bytes, QVariantMap *values, QString *reason);

// The keys and values that QSettings reads back from the file that it
// writes for changes over one that holds bytes.
bool readAfterChange(const QByteArray &bytes, const QVariantMap &changes, QVariantMap *values, QString *reason);

// The name under which QSettings reads key back from a file that it wrote:
// it writes a group named "general" in any case as "[%General]", read back
// as "General". One change of such a key keeps to one key in the file.
QString name(const QString &key);

} // namespace SettingsReadBack

#endif
