#ifndef ORV_FILES_SETTINGSKEYS_H
#define ORV_FILES_SETTINGSKEYS_H

#include <QByteArray>
#include <QStringList>

// The keys of a settings file read from its bytes, as QSettings names them
// ("Group/key"), not through QSettings: a QSettings answers from what its
// process last wrote or read of the path, also when the disk holds less.
namespace SettingsKeys {

// The keys of bytes, which QSettings wrote in its INI form: a line for each
// section ("[name]", "General" is no group, "%General" the group General),
// then a line for each key ("key=value"), the names escaped ('\' for '/',
// %XX and %UXXXX for other characters). Comments and lines without '=' are
// passed over. False where the bytes are not all as QSettings writes them:
// cut short in a line, or with a line of another form.
bool read(const QByteArray &bytes, QStringList *keys);

} // namespace SettingsKeys

#endif
