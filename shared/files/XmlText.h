#ifndef ORV_FILES_XMLTEXT_H
#define ORV_FILES_XMLTEXT_H

#include <QByteArray>
#include <QStringList>

class QDomDocument;
class QDomElement;

// The text of an element tree as both programs save it: the same bytes in
// every run. QDom's own text orders the attributes of a tag by a hash that
// changes per process, so that an unchanged document would be rewritten
// line by line by every save.
namespace XmlText {

struct Format
{
    // Attribute names in the order in which the writer sets them; names
    // not listed follow, sorted by name.
    QStringList attributeOrder;
    // Spaces per level of nesting.
    int indentation = 1;
    // Whether the text begins with <?xml version="1.0" encoding="UTF-8"?>.
    bool declaration = false;
};

// Why XML cannot hold the text, not even as character references: it holds
// U+FFFE, U+FFFF or half of a surrogate pair without the other half. The
// first such character, "U+FFFE, which XML cannot hold" or "a lone surrogate
// (U+D83D), which XML cannot hold"; empty when there is none. Saved as it
// is, such a text gives a file that parsers refuse or a "?".
QString unwritableCharacter(const QString &text);

// UTF-8, one element per line (one that holds text with its text), a line
// end after the last tag.
QByteArray write(const QDomElement &root, const Format &format);

// Parses bytes into document as written: a text of blanks only is kept,
// which QDomDocument::setContent drops. Without namespace processing; false
// with the parser's message and line when the bytes are not well-formed XML.
bool read(const QByteArray &bytes, QDomDocument *document, QString *error, int *line);

} // namespace XmlText

#endif
