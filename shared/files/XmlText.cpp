#include "files/XmlText.h"

#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QHash>
#include <QXmlStreamWriter>

#include <algorithm>

namespace XmlText {

namespace {

class TreeWriter
{
public:
    TreeWriter(QByteArray *text, const QStringList &attributeOrder) : out_(text)
    {
        for (int i = 0; i < attributeOrder.size(); ++i)
            rank_.insert(attributeOrder.at(i), i);
    }

    QXmlStreamWriter &stream() { return out_; }

    void writeElement(const QDomElement &element)
    {
        out_.writeStartElement(element.tagName());
        for (const QString &name : orderedAttributeNames(element))
            out_.writeAttribute(name, element.attribute(name));
        for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
            if (child.isElement())
                writeElement(child.toElement());
            else if (child.isText())
                out_.writeCharacters(child.nodeValue());
        }
        out_.writeEndElement();
    }

private:
    QStringList orderedAttributeNames(const QDomElement &element) const
    {
        const QDomNamedNodeMap attributes = element.attributes();
        QStringList names;
        for (int i = 0; i < attributes.count(); ++i)
            names << attributes.item(i).nodeName();
        const int unlisted = rank_.size();
        std::sort(names.begin(), names.end(), [&](const QString &a, const QString &b) {
            const int rankA = rank_.value(a, unlisted);
            const int rankB = rank_.value(b, unlisted);
            return rankA != rankB ? rankA < rankB : a < b;
        });
        return names;
    }

    QXmlStreamWriter out_;
    QHash<QString, int> rank_;
};

} // namespace

QByteArray write(const QDomElement &root, const Format &format)
{
    QByteArray text;
    TreeWriter writer(&text, format.attributeOrder);
    QXmlStreamWriter &out = writer.stream();
    out.setAutoFormatting(true);
    out.setAutoFormattingIndent(format.indentation);
    if (format.declaration)
        out.writeStartDocument();
    writer.writeElement(root);
    out.writeEndDocument();
    // Without a declaration, auto-formatting puts a line break before the
    // first tag too.
    if (!format.declaration && text.startsWith('\n'))
        text.remove(0, 1);
    return text;
}

} // namespace XmlText
