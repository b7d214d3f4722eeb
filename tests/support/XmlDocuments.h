#ifndef ORV_TESTS_XMLDOCUMENTS_H
#define ORV_TESTS_XMLDOCUMENTS_H

// Helpers for tests of XML documents: comparing documents as parsed XML and
// deriving broken documents from a good one. Header only: users link QtXml.

#include <QByteArray>
#include <QDomDocument>
#include <QMap>
#include <QStringList>
#include <QTest>

namespace OrvTest {

namespace detail {

inline void appendCanonical(const QDomElement &element, QString &out, int depth)
{
    out += QString(depth, QLatin1Char(' ')) + QLatin1Char('<') + element.tagName();
    // Attribute order carries no meaning: sort by name.
    QMap<QString, QString> attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i) {
        const QDomAttr attribute = map.item(i).toAttr();
        attributes.insert(attribute.name(), attribute.value());
    }
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it) {
        QString value = it.value();
        value.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        out += QLatin1Char(' ') + it.key() + QLatin1String("=\"") + value + QLatin1Char('"');
    }
    out += QLatin1String(">\n");
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        appendCanonical(child, out, depth + 1);
}

} // namespace detail

// The elements of a document with their attributes sorted by name, one per
// line: two documents are the same XML when their canonical texts are equal.
// A document that does not parse gives the parser's message.
inline QString canonicalXml(const QByteArray &bytes)
{
    QDomDocument document;
    QString message;
    if (!document.setContent(bytes, false, &message))
        return QLatin1String("not XML: ") + message;
    QString out;
    detail::appendCanonical(document.documentElement(), out, 0);
    return out;
}

// The 1-based line of the byte at offset.
inline int lineAt(const QByteArray &text, int offset)
{
    return text.left(offset).count('\n') + 1;
}

// A document derived from a good one by text edits.
struct EditedDocument
{
    QByteArray text;
    QList<int> lines; // the line of each edit
    QString problem;  // not empty when an edit found nothing to replace
};

// edits holds pairs (from, to). Each replaces the first occurrence of from
// at or after the place of the previous edit, so that an edit with from equal
// to to only moves that place (and marks its line).
inline EditedDocument editDocument(const QByteArray &document, const QStringList &edits)
{
    EditedDocument result;
    result.text = document;
    int from = 0;
    for (int i = 0; i + 1 < edits.size(); i += 2) {
        const QByteArray search = edits.at(i).toUtf8();
        const int at = result.text.indexOf(search, from);
        if (at < 0) {
            result.problem = QLatin1String("edit not found: ") + edits.at(i);
            return result;
        }
        result.lines << lineAt(result.text, at);
        result.text.replace(at, search.size(), edits.at(i + 1).toUtf8());
        from = at;
    }
    return result;
}

// The columns of a table of broken documents: edits for editDocument, the
// edit whose line {L} stands for in message, and the load error message
// (empty when the document loads).
inline void addBrokenDocumentColumns()
{
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<int>("lineEdit");
    QTest::addColumn<QString>("message");
}

// A row of that table; a lambda, so that a local copy keeps the default.
inline const auto addBrokenDocumentRow = [](const char *name, const QStringList &edits, const QString &message,
                                            int lineEdit = 0) {
    QTest::newRow(name) << edits << lineEdit << message;
};

// Compares a load error with message after {L} is replaced by the line of
// edit lineEdit; a message ending in {ANY} is a prefix.
inline void compareLoadError(const QString &actual, const QString &message, const EditedDocument &document,
                             int lineEdit)
{
    QString expected = message;
    expected.replace(QLatin1String("{L}"), QString::number(document.lines.value(lineEdit)));
    if (expected.endsWith(QLatin1String("{ANY}"))) {
        expected.chop(5);
        QVERIFY2(actual.startsWith(expected), qPrintable(actual));
    } else {
        QCOMPARE(actual, expected);
    }
}

} // namespace OrvTest

#endif
