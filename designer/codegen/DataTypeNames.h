#ifndef DESIGNER_CODEGEN_DATATYPENAMES_H
#define DESIGNER_CODEGEN_DATATYPENAMES_H

#include <QMap>
#include <QString>
#include <QVariant>

// The C type names that generated panel code declares port variables with,
// by data type code ("real", "int32", ...), renamed by a model's properties
// file.
class DataTypeNames
{
public:
    DataTypeNames();

    // Overrides the names that the INI file at path sets at its top level
    // ("real-type=double"). A value that is no C type name is refused: false
    // with error set, and nothing of the file is taken.
    bool load(const QString &path, QString *error);

    // Empty for a code without a name.
    QString typeName(int code) const;
    // Whether the code still has its built-in name.
    bool isDefault(int code) const;
    void setIfValid(int code, const QVariant &value);

private:
    QMap<int, QString> names_;
};

#endif
