#ifndef LXGUI_COMMON_PROGRAMSETTINGS_H
#define LXGUI_COMMON_PROGRAMSETTINGS_H

#include <QString>
#include <QVariant>
#include <QVariantMap>

// Values that a program keeps between runs, by key ("Group/key"): a frame's
// position, the image folder, the designer's window and folders. A program
// that keeps its settings file itself hands its store here once at start;
// without one (a generated program), QSettings keeps them.
namespace ProgramSettings {

using Reader = QVariant (*)(const QString &key, const QVariant &defaultValue);
// Writes the values in one write; false when they are not kept on disk.
using Writer = bool (*)(const QVariantMap &values);

void setStore(Reader reader, Writer writer);

QVariant value(const QString &key, const QVariant &defaultValue = QVariant());
bool setValue(const QString &key, const QVariant &value);
// Values that belong together (a window's size with its place, the
// folders of an installation), kept in one write: all or none.
bool setValues(const QVariantMap &values);

} // namespace ProgramSettings

#endif
