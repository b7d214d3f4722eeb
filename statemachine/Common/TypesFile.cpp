/*
 * Loads the C names of the seven data types from a key-value file. Loading finds the file, reads
 * and parses it whole, then checks the keys in type-code order and stores each name under its
 * code. The names and the error text sit in a block that copies share, so a load through one copy
 * changes what the others return.
 */
#include "Common/TypesFile.h"

#include "Common/ConfigFile.h"

#include "ctypes/CTypeName.h"

#include "files/BoundedRead.h"

#include <QDir>
#include <QFile>

namespace {

// The position of a key is its type code, so the order must follow the codes: "uint8-type" at
// index 3 supplies the name of code 3.
const char *const Keys[] = {"int8-type", "int16-type", "int32-type", "uint8-type",
                            "uint16-type", "uint32-type", "real-type"};
const int KeyCount = sizeof(Keys) / sizeof(Keys[0]);

// The path as given, else relative to the working folder; empty when neither exists.
QString findFile(const QString &path)
{
    if (QFile::exists(path))
        return path;
    QString inWorkingFolder = QDir::currentPath();
    if (!inWorkingFolder.endsWith(QLatin1Char('/')))
        inWorkingFolder += QLatin1Char('/');
    inWorkingFolder += path;
    return QFile::exists(inWorkingFolder) ? inWorkingFolder : QString();
}

} // namespace

TypesFile::TypesFile() : d_(std::make_shared<Data>())
{
}

bool TypesFile::fail(const QString &error)
{
    d_->error = error;
    return false;
}

bool TypesFile::load(const QString &path)
{
    const QString found = findFile(path);
    if (found.isEmpty())
        return fail(QStringLiteral("Cannot find the types file"));

    // One open: a FIFO gives its text once.
    QByteArray bytes;
    QString reason;
    if (!BoundedRead::readAll(found, &bytes, &reason))
        return fail(QStringLiteral("Cannot open the file type (%1)").arg(reason));
    ConfigFile reader;
    if (!reader.parse(bytes))
        return fail(QFile::decodeName(reader.errorText().c_str()));

    // A fault before this point keeps the names of an earlier load. A fault in the loop leaves
    // those stored so far: if "uint8-type" is missing, codes 0 to 2 hold new names and the rest
    // are empty.
    d_->names.clear();
    for (int code = 0; code < KeyCount; ++code) {
        bool present = false;
        const std::string name = reader.value(Keys[code], &present);
        if (!present)
            return fail(QStringLiteral("Cannot find item: ") + QLatin1String(Keys[code]));
        const QString text = QString::fromLatin1(name.data(), static_cast<int>(name.size()));
        if (!isCTypeName(name))
            return fail(QStringLiteral("%1: \"%2\" is not a C type name").arg(QLatin1String(Keys[code]), text));
        d_->names.insert(code, text);
    }
    return true;
}

QString TypesFile::errorString() const
{
    return d_->error;
}

QString TypesFile::typeName(int code) const
{
    return d_->names.value(code);
}
