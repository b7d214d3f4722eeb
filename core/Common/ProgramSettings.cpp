/*
 * Reads and writes the program's settings through the two functions given to setStore, or through
 * a default QSettings where none is set. The reader and the writer are tested separately, and a
 * single value is written as a map of one through setValues.
 */
#include "Common/ProgramSettings.h"

#include <QSettings>

namespace ProgramSettings {

namespace {

Reader reader_ = nullptr;
Writer writer_ = nullptr;

} // namespace

void setStore(Reader reader, Writer writer)
{
    reader_ = reader;
    writer_ = writer;
}

QVariant value(const QString &key, const QVariant &defaultValue)
{
    return reader_ ? reader_(key, defaultValue) : QSettings().value(key, defaultValue);
}

bool setValue(const QString &key, const QVariant &value)
{
    return setValues({{key, value}});
}

bool setValues(const QVariantMap &values)
{
    if (writer_)
        return writer_(values);
    QSettings settings;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings.setValue(it.key(), it.value());
    // QSettings may hold writes back, so status() can tell of a failed write only after sync().
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace ProgramSettings
