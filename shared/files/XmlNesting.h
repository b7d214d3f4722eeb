#ifndef ORV_FILES_XMLNESTING_H
#define ORV_FILES_XMLNESTING_H

#include <QByteArray>
#include <QString>

// The DOM parser builds any depth, but destroying a tree recurses once per
// level: a document nested without end overflows the stack. Readers measure
// the nesting of the text before they parse it.
namespace XmlNesting {

// The first element nested too deep, if any.
struct Fault
{
    enum Kind {
        None,
        Elements, // deeper than maxDepth elements
        Tag       // more than maxTagDepth elements named tag inside each other
    };
    Kind kind = None;
    int line = 0; // of the element's "<"
};

// One pass over the document's text, decoded as the DOM parser decodes it
// (byte order mark, else the declared encoding, else UTF-8). Comments,
// CDATA sections, processing instructions and the document type are
// skipped as the parser skips them. Text that is no well-formed XML is
// measured as far as it goes: the parser refuses it afterwards. When tag
// is empty only the element depth counts.
Fault find(const QByteArray &document, int maxDepth, const QString &tag = QString(), int maxTagDepth = 0);

// "Node at line <line> is nested deeper than <maxDepth> elements".
QString elementsMessage(int line, int maxDepth);

} // namespace XmlNesting

#endif
