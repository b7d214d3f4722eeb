#include "files/XmlNesting.h"

#include <QRegularExpression>
#include <QTextCodec>

#include <algorithm>
#include <cstring>
#include <vector>

namespace XmlNesting {

namespace {

// The document's text in code units: the bytes themselves for UTF-8 and the
// encodings it extends, else the text decoded.
template <typename Char>
class Scanner
{
public:
    Scanner(const Char *begin, const Char *end) : begin_(begin), end_(end) {}

    Fault find(int maxDepth, const QString &tag, int maxTagDepth) const;

private:
    const Char *findUnit(const Char *from, unsigned unit) const
    {
        if constexpr (sizeof(Char) == 1) {
            const void *found = std::memchr(from, int(unit), size_t(end_ - from));
            return found ? static_cast<const Char *>(found) : end_;
        } else {
            return std::find(from, end_, Char(unit));
        }
    }

    bool startsWith(const Char *at, const char *text) const
    {
        for (; *text; ++at, ++text) {
            if (at == end_ || unsigned(*at) != unsigned(static_cast<unsigned char>(*text)))
                return false;
        }
        return true;
    }

    // Just after the first occurrence of terminator at or after from.
    const Char *after(const Char *from, const char *terminator) const
    {
        for (const Char *at = findUnit(from, static_cast<unsigned char>(*terminator)); at != end_;
             at = findUnit(at + 1, static_cast<unsigned char>(*terminator))) {
            if (startsWith(at, terminator))
                return at + std::strlen(terminator);
        }
        return end_;
    }

    // Just after the end of a "<!" declaration (the document type with its
    // internal subset): quoted literals, comments and processing
    // instructions inside it may hold "<", ">" and brackets.
    const Char *afterDeclaration(const Char *at) const
    {
        int brackets = 0;
        while (at != end_) {
            const unsigned unit = unsigned(*at);
            if (unit == '"' || unit == '\'') {
                at = findUnit(at + 1, unit);
                at = at == end_ ? end_ : at + 1;
            } else if (startsWith(at, "<!--")) {
                at = after(at + 4, "-->");
            } else if (startsWith(at, "<?")) {
                at = after(at + 2, "?>");
            } else {
                if (unit == '[')
                    ++brackets;
                else if (unit == ']')
                    --brackets;
                else if (unit == '>' && brackets <= 0)
                    return at + 1;
                ++at;
            }
        }
        return end_;
    }

    // The ">" that ends a tag (or the end): attribute values may hold ">".
    const Char *tagEnd(const Char *at) const
    {
        while (at != end_ && unsigned(*at) != '>') {
            const unsigned unit = unsigned(*at);
            if (unit == '"' || unit == '\'') {
                at = findUnit(at + 1, unit);
                if (at == end_)
                    break;
            }
            ++at;
        }
        return at;
    }

    bool isName(const Char *from, const QString &tag) const
    {
        const Char *at = from;
        for (const QChar c : tag) {
            if (at == end_ || unsigned(*at) != c.unicode())
                return false;
            ++at;
        }
        if (at == end_)
            return false;
        const unsigned next = unsigned(*at);
        return next == '>' || next == '/' || next == ' ' || next == '\t' || next == '\n' || next == '\r';
    }

    int lineOf(const Char *at) const { return 1 + int(std::count(begin_, at, Char('\n'))); }

    const Char *begin_;
    const Char *end_;
};

template <typename Char>
Fault Scanner<Char>::find(int maxDepth, const QString &tag, int maxTagDepth) const
{
    // Per open element: whether it is named tag.
    std::vector<bool> open;
    int tagDepth = 0;
    for (const Char *at = findUnit(begin_, '<'); at != end_; at = findUnit(at, '<')) {
        const Char *start = at++;
        if (startsWith(at, "!--")) {
            at = after(at + 3, "-->");
        } else if (startsWith(at, "![CDATA[")) {
            at = after(at + 8, "]]>");
        } else if (startsWith(at, "?")) {
            at = after(at + 1, "?>");
        } else if (startsWith(at, "!")) {
            at = afterDeclaration(at + 1);
        } else if (startsWith(at, "/")) {
            // End tags close the innermost element, whatever name they give.
            if (!open.empty()) {
                tagDepth -= open.back() ? 1 : 0;
                open.pop_back();
            }
            at = tagEnd(at);
        } else {
            const bool named = !tag.isEmpty() && isName(at, tag);
            if (named && tagDepth + 1 > maxTagDepth)
                return Fault{Fault::Tag, lineOf(start)};
            if (int(open.size()) + 1 > maxDepth)
                return Fault{Fault::Elements, lineOf(start)};
            at = tagEnd(at);
            // An empty-element tag opens nothing.
            if (at == end_ || unsigned(at[-1]) != '/') {
                tagDepth += named ? 1 : 0;
                open.push_back(named);
            }
        }
    }
    return Fault();
}

// The codec that the DOM parser reads the document with: a byte order mark
// names it, else the encoding declaration, else it is UTF-8.
QTextCodec *documentCodec(const QByteArray &document)
{
    if (QTextCodec *marked = QTextCodec::codecForUtfText(document, nullptr))
        return marked;
    QTextCodec *utf8 = QTextCodec::codecForMib(106);
    if (!document.startsWith("<?xml"))
        return utf8;
    static const QRegularExpression encoding(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    const QRegularExpressionMatch match =
        encoding.match(QString::fromLatin1(document.left(document.indexOf("?>"))));
    QTextCodec *declared = match.hasMatch() ? QTextCodec::codecForName(match.captured(1).toLatin1()) : nullptr;
    return declared ? declared : utf8;
}

} // namespace

Fault find(const QByteArray &document, int maxDepth, const QString &tag, int maxTagDepth)
{
    QTextCodec *codec = documentCodec(document);
    if (codec->mibEnum() == 106) {
        const char *begin = document.constData();
        return Scanner<char>(begin, begin + document.size()).find(maxDepth, tag, maxTagDepth);
    }
    const QString text = codec->toUnicode(document);
    const ushort *begin = text.utf16();
    return Scanner<ushort>(begin, begin + text.size()).find(maxDepth, tag, maxTagDepth);
}

QString elementsMessage(int line, int maxDepth)
{
    return QStringLiteral("Node at line %1 is nested deeper than %2 elements").arg(line).arg(maxDepth);
}

} // namespace XmlNesting
