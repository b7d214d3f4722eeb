/*
 * Maps data type codes to C type names, starting from a built-in table that also gives each code
 * its settings key. Loading reads and checks all the keys before it changes the map, so a refused
 * file leaves the earlier names in place. Lookups read that same map, whether a name is built in
 * or loaded.
 */
#include "codegen/DataTypeNames.h"

#include "Common/DataDesc.h"

#include "ctypes/CTypeName.h"

#include "files/BoundedRead.h"

#include <QSettings>

namespace {

struct DataTypeEntry
{
    DataType code;
    const char *name;
    const char *key;
};

const DataTypeEntry Entries[] = {
    {DT_REAL, "real", "real-type"},       {DT_INT32, "int32", "int32-type"},
    {DT_INT16, "int16", "int16-type"},    {DT_INT8, "int8", "int8-type"},
    {DT_UINT32, "uint32", "uint32-type"}, {DT_UINT16, "uint16", "uint16-type"},
    {DT_UINT8, "uint8", "uint8-type"},
};

} // namespace

DataTypeNames::DataTypeNames()
{
    for (const DataTypeEntry &entry : Entries)
        names_.insert(entry.code, QLatin1String(entry.name));
}

// error must not be null, since each failure writes through it. A key absent from the file keeps
// the name it has, which may come from an earlier load.
bool DataTypeNames::load(const QString &path, QString *error)
{
    // QSettings opens the file without a bound and waits on a FIFO: it gets
    // only a regular file within the readers' limit.
    QString reason;
    if (!BoundedRead::checkFile(path, &reason)) {
        *error = QStringLiteral("Cannot read %1: %2").arg(path, reason);
        return false;
    }
    // Only read: QSettings writes nothing back and takes no lock for that.
    QSettings settings(path, QSettings::IniFormat);
    QMap<int, QVariant> values;
    for (const DataTypeEntry &entry : Entries) {
        const QVariant value = settings.value(QLatin1String(entry.key));
        if (!value.isValid())
            continue;
        const QString text = value.toString();
        // QSettings reads an unquoted value with a comma as a string list, which the type test
        // refuses.
        if (value.type() != QVariant::String || !isCTypeName(text.toStdString())) {
            *error = QStringLiteral("Invalid C type name in %1: %2=\"%3\"")
                         .arg(path, QLatin1String(entry.key), text);
            return false;
        }
        values.insert(entry.code, value);
    }
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        setIfValid(it.key(), it.value());
    return true;
}

QString DataTypeNames::typeName(int code) const
{
    return names_.value(code);
}

bool DataTypeNames::isDefault(int code) const
{
    // Compares text, so a file that sets real-type=real still leaves that code at its default.
    for (const DataTypeEntry &entry : Entries) {
        if (entry.code == code)
            return names_.value(code) == QLatin1String(entry.name);
    }
    return false;
}

// Tests only that a value is present; load() checks the spelling before it calls this.
void DataTypeNames::setIfValid(int code, const QVariant &value)
{
    if (value.isValid())
        names_.insert(code, value.toString());
}
