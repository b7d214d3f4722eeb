/*
 * Turns a tree of QDom elements into indented text: panelFileText sets up the stream writer, and
 * writeElement walks the tree depth first, sorting the attributes of each tag with writtenBefore.
 */
#include "panelfile/PanelFileText.h"

#include "panelfile/PanelFileNames.h"

#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QXmlStreamWriter>

#include <algorithm>
#include <iterator>

namespace {

const int Indentation = 2;

// Known attributes in their order, then any other by name.
bool writtenBefore(const QString &a, const QString &b)
{
    const auto rank = [](const QString &name) {
        const auto begin = std::begin(PanelFile::AttributeOrder);
        const auto end = std::end(PanelFile::AttributeOrder);
        // The rank is the index in AttributeOrder: "size" has 3 and "x" has 5. An unknown name
        // gets 14, the length of the list, so unknown names come last and tie, and the comparison
        // by name decides between them.
        return std::distance(begin, std::find_if(begin, end, [&](const char *known) { return name == known; }));
    };
    const auto rankA = rank(a);
    const auto rankB = rank(b);
    return rankA != rankB ? rankA < rankB : a < b;
}

void writeElement(QXmlStreamWriter &out, const QDomElement &element)
{
    out.writeStartElement(element.tagName());
    const QDomNamedNodeMap attributes = element.attributes();
    QStringList names;
    for (int i = 0; i < attributes.count(); ++i)
        names << attributes.item(i).nodeName();
    std::sort(names.begin(), names.end(), writtenBefore);
    for (const QString &name : names)
        out.writeAttribute(name, element.attribute(name));
    // Child order is kept. Nodes that are neither elements nor text, such as comments, are
    // dropped.
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement())
            writeElement(out, child.toElement());
        else if (child.isText())
            out.writeCharacters(child.nodeValue());
    }
    out.writeEndElement();
}

} // namespace

QByteArray panelFileText(const QDomElement &root)
{
    QByteArray text;
    QXmlStreamWriter out(&text);
    out.setAutoFormatting(true);
    out.setAutoFormattingIndent(Indentation);
    writeElement(out, root);
    out.writeEndDocument();
    // Auto-formatting puts a line break before the first tag too.
    if (text.startsWith('\n'))
        text.remove(0, 1);
    return text;
}
