/*
 * Converts between the model's byte strings and QString; characters outside Latin-1 do not survive
 * the way back.
 */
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

#endif
