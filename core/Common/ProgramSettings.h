#ifndef LXGUI_COMMON_PROGRAMSETTINGS_H
#define LXGUI_COMMON_PROGRAMSETTINGS_H

#include <QString>
#include <QVariant>

// Values that a program keeps between runs, by key ("Group/key"): a frame's
// position, the image folder, the designer's window and folders. A program
// that keeps its settings file itself hands its store here once at start;
// without one (a generated program), QSettings keeps them.
namespace ProgramSettings {

using Reader = QVariant (*)(const QString &key, const QVariant &defaultValue);
// False when the value is not kept on disk.
using Writer = bool (*)(const QString &key, const QVariant &value);

void setStore(Reader reader, Writer writer);

QVariant value(const QString &key, const QVariant &defaultValue = QVariant());
bool setValue(const QString &key, const QVariant &value);

} // namespace ProgramSettings

#endif
