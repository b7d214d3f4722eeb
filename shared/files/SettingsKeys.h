#ifndef ORV_FILES_SETTINGSKEYS_H
#define ORV_FILES_SETTINGSKEYS_H

#include <QByteArray>
#include <QStringList>

// The keys of a settings file read from its bytes, as QSettings names them
// ("Group/key"), not through QSettings: a QSettings answers from what its
// process last wrote or read of the path, also when the disk holds less.
namespace SettingsKeys {

// The keys of bytes, which QSettings wrote in its INI form: a line for each
// section ("[name]": "General" in any case is no group, and after a '%' the
// group of that name as it stands, "%general" the group general), then a
// line for each key ("key=value"), the names escaped ('\' for '/', %XX and
// %UXXXX for other characters). Comments and lines without '=' are passed
// over. False where the bytes are not all as QSettings writes them: cut
// short in a line, or with a line of another form.
bool read(const QByteArray &bytes, QStringList *keys);

// The keys that QSettings reads back from the file that it writes for keys,
// as one holds them: it writes a key in the section of its text before the
// first '/', a section "general" in any case as "[%General]" (so the group
// comes back as "General", once for each case written), and a key of no
// group ("/key" too) once.
QStringList written(const QStringList &keys);

} // namespace SettingsKeys

#endif
