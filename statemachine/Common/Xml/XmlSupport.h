#ifndef ORV_COMMON_XML_XMLSUPPORT_H
#define ORV_COMMON_XML_XMLSUPPORT_H

#include <QDomElement>
#include <QString>

#include <string>

// Small pieces shared by the document writer and the readers of both
// document versions.
namespace XmlSupport {

// The attribute's text into value; false when the element has no such
// attribute (an empty value counts as present).
inline bool attribute(const QDomElement &element, const QString &name, QString &value)
{
    // attributeNode is not const; the copy shares the node.
    const QDomAttr node = QDomElement(element).attributeNode(name);
    if (node.isNull())
        return false;
    value = node.value();
    return true;
}

// Reads the attributes names[0..count) of element into values; gives the
// index of the first one missing, or -1 when all are present.
inline int readAttributes(const QDomElement &element, const QString *names, int count, QString *values)
{
    for (int i = 0; i < count; ++i) {
        if (!attribute(element, names[i], values[i]))
            return i;
    }
    return -1;
}

// Model texts are 8-bit: Latin-1, with '?' for what Latin-1 cannot hold.
inline std::string toModelText(const QString &text)
{
    return text.toLatin1().toStdString();
}

inline QString fromModelText(const std::string &text)
{
    return QString::fromLatin1(text.data(), int(text.size()));
}

// The words of the state types 0 to 5 in documents.
inline const QString *stateTypeWords()
{
    static const QString words[] = {QStringLiteral("regular"),  QStringLiteral("initial"),
                                    QStringLiteral("super_or"), QStringLiteral("super_and"),
                                    QStringLiteral("history"),  QStringLiteral("junction")};
    return words;
}

// The state type of a document word; -1 for any other text.
inline int stateTypeOfWord(const QString &word)
{
    for (int type = 0; type < 6; ++type) {
        if (word == stateTypeWords()[type])
            return type;
    }
    return -1;
}

// The element's line, as the messages print it.
inline std::string lineOf(const QDomNode &node)
{
    return std::to_string(node.lineNumber());
}

// The text of a check that well-formed input never fails.
inline std::string internalError(const char *sourceFile, int line)
{
    return std::string("[!!!ERROR!!!]: ") + "REPORT ME!!" + "in " + sourceFile + " at " + std::to_string(line);
}

} // namespace XmlSupport

#endif
