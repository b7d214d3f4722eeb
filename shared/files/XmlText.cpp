#include "files/XmlText.h"

#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QHash>

#include <algorithm>

namespace XmlText {

namespace {

// Markup characters as entities; line ends and tabs in attributes as
// character references (a parser turns them into blanks otherwise). Other
// control characters, which XML cannot hold as they are, become character
// references too: the DOM parser reads them back, so a text keeps them.
QString escaped(const QString &text, bool inAttribute)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const ushort code = c.unicode();
        switch (code) {
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '&': out += QLatin1String("&amp;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\t':
        case '\n':
        case '\r':
            if (inAttribute)
                out += QLatin1String("&#") + QString::number(code) + QLatin1Char(';');
            else
                out += c;
            break;
        default:
            if (code < 0x20)
                out += QLatin1String("&#") + QString::number(code) + QLatin1Char(';');
            else
                out += c;
            break;
        }
    }
    return out;
}

class TreeWriter
{
public:
    explicit TreeWriter(const Format &format) : indentation_(format.indentation)
    {
        for (int i = 0; i < format.attributeOrder.size(); ++i)
            rank_.insert(format.attributeOrder.at(i), i);
    }

    // The element on a line of its own: a start and an end tag around the
    // elements inside, each on its own line; an element that holds text
    // on one line; an empty element as an empty-element tag.
    void writeElement(const QDomElement &element, int depth, QString &out) const
    {
        const QString indent(depth * indentation_, QLatin1Char(' '));
        out += indent + QLatin1Char('<') + element.tagName();
        for (const QString &name : orderedAttributeNames(element)) {
            out += QLatin1Char(' ') + name + QLatin1String("=\"") + escaped(element.attribute(name), true)
                   + QLatin1Char('"');
        }
        const QString endTag = QLatin1String("</") + element.tagName() + QLatin1String(">\n");
        if (!element.hasChildNodes()) {
            out += QLatin1String("/>\n");
            return;
        }
        bool holdsText = false;
        for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
            holdsText = holdsText || child.isText();
        out += holdsText ? QLatin1String(">") : QLatin1String(">\n");
        for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
            if (child.isText())
                out += escaped(child.nodeValue(), false);
            else if (child.isElement())
                writeElement(child.toElement(), depth + 1, out);
        }
        out += holdsText ? endTag : indent + endTag;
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

    int indentation_;
    QHash<QString, int> rank_;
};

} // namespace

QByteArray write(const QDomElement &root, const Format &format)
{
    QString text;
    if (format.declaration)
        text += QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    TreeWriter(format).writeElement(root, 0, text);
    return text.toUtf8();
}

} // namespace XmlText
