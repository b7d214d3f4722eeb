#ifndef ORV_CODEGENERATOR_MODELTEXT_H
#define ORV_CODEGENERATOR_MODELTEXT_H

#include <QString>

#include <string>

// Model texts (names, actions) are 8-bit Latin-1.
inline QString fromModelText(const std::string &text)
{
    return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}

inline std::string toModelText(const QString &text)
{
    return text.toLatin1().toStdString();
}

// A generator's error as the user reads it: the one about external files
// where there is one, kept as the user wrote their names and paths (a model
// text would lose what Latin-1 cannot hold), else the model's message.
inline QString generatorErrorText(const QString &externalFilesError, const std::string &message)
{
    return externalFilesError.isEmpty() ? fromModelText(message) : externalFilesError;
}

#endif
