#ifndef ORV_COMMON_XML_XMLREADSUPPORT_H
#define ORV_COMMON_XML_XMLREADSUPPORT_H

#include <QDomElement>
#include <QString>

#include <string>

// Small pieces shared by the readers of both document versions.
namespace XmlRead {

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
inline int readAttributes(const QDomElement &element, const char *const *names, int count, QString *values)
{
    for (int i = 0; i < count; ++i) {
        if (!attribute(element, QLatin1String(names[i]), values[i]))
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

} // namespace XmlRead

#endif
