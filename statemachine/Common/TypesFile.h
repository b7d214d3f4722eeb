#ifndef ORV_COMMON_TYPESFILE_H
#define ORV_COMMON_TYPESFILE_H

#include <QMap>
#include <QString>

#include <memory>

// The target C type names of the seven data types, loaded from a key-value
// file with the keys "int8-type" ... "real-type". Copies share one table.
class TypesFile
{
public:
    TypesFile();

    // True when every key was found with a C type name as its value
    // (isCTypeName): the names go verbatim into generated code.
    bool load(const QString &path);

    // The text of the last failure; empty when no load has failed.
    QString errorString() const;

    // The name loaded for a type code; empty when none is held.
    QString typeName(int code) const;

private:
    struct Data
    {
        QString error;
        QMap<int, QString> names;
    };
    bool fail(const QString &error);

    std::shared_ptr<Data> d_;
};

#endif
