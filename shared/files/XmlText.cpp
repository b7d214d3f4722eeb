#include "files/XmlText.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QHash>
#include <QString>
#include <QXmlSimpleReader>

#include <algorithm>
#include <utility>
#include <vector>

namespace XmlText {

namespace {

// Markup characters as entities; line ends and tabs in attributes as
// character references (a parser turns them into blanks otherwise). Other
// control characters, which XML cannot hold as they are, become character
// references too: the DOM parser reads them back, so a text keeps them.
void appendEscaped(const QString &text, bool inAttribute, QString &out)
{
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
        const int indent = depth * indentation_;
        out.append(QString(indent, QLatin1Char(' ')));
        out += QLatin1Char('<');
        out += element.tagName();
        for (const QString &name : orderedAttributeNames(element)) {
            out += QLatin1Char(' ');
            out += name;
            out += QLatin1String("=\"");
            appendEscaped(element.attribute(name), true, out);
            out += QLatin1Char('"');
        }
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
                appendEscaped(child.nodeValue(), false, out);
            else if (child.isElement())
                writeElement(child.toElement(), depth + 1, out);
        }
        if (!holdsText)
            out.append(QString(indent, QLatin1Char(' ')));
        out += QLatin1String("</");
        out += element.tagName();
        out += QLatin1String(">\n");
    }

private:
    QStringList orderedAttributeNames(const QDomElement &element) const
    {
        const QDomNamedNodeMap attributes = element.attributes();
        const int unlisted = rank_.size();
        std::vector<std::pair<int, QString>> ranked;
        ranked.reserve(attributes.count());
        for (int i = 0; i < attributes.count(); ++i) {
            const QString name = attributes.item(i).nodeName();
            ranked.emplace_back(rank_.value(name, unlisted), name);
        }
        std::sort(ranked.begin(), ranked.end());
        QStringList names;
        names.reserve(int(ranked.size()));
        for (const auto &entry : ranked)
            names << entry.second;
        return names;
    }

    int indentation_;
    QHash<QString, int> rank_;
};

} // namespace

QString unwritableCharacter(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        const bool nonCharacter = c.unicode() == 0xFFFE || c.unicode() == 0xFFFF;
        if (!nonCharacter && !c.isSurrogate())
            continue;
        const QString code = QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
        return nonCharacter ? code + QLatin1String(", which XML cannot hold")
                            : QStringLiteral("a lone surrogate (%1), which XML cannot hold").arg(code);
    }
    return QString();
}

QByteArray write(const QDomElement &root, const Format &format)
{
    QString text;
    if (format.declaration)
        text += QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    TreeWriter(format).writeElement(root, 0, text);
    return text.toUtf8();
}

bool read(const QByteArray &bytes, QDomDocument *document, QString *error, int *line)
{
    // Only the SAX reader can be told to keep such texts; it is what
    // setContent uses in Qt 5 too, so messages and lines stay the same.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QXmlInputSource source;
    source.setData(bytes);
    QXmlSimpleReader reader;
    reader.setFeature(QStringLiteral("http://qt-project.org/xml/features/report-whitespace-only-CharData"), true);
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespaces"), false);
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespace-prefixes"), true);
    return document->setContent(&source, &reader, error, line);
    QT_WARNING_POP
}

} // namespace XmlText
