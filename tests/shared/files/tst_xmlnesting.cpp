/*
 * Checks that XmlNesting::find() counts the same element depth as the tree QDomDocument builds
 * from the same bytes. parsedDepth() supplies the reference depth, and each data row hides tags or
 * markup characters where a plain text search would miscount. The remaining tests fix the line a
 * fault is reported at and the separate limit for one tag name.
 */
#include "files/XmlNesting.h"

#include "TestEnvironment.h"

#include <QDomDocument>
#include <QTextCodec>
#include <QtTest>

namespace {

// The depth of the tree that the DOM parser builds from text, measured
// without recursion; -1 when it refuses the text.
int parsedDepth(const QByteArray &text)
{
    QDomDocument document;
    if (!document.setContent(text, false))
        return -1;
    int deepest = 0;
    int depth = 0;
    QDomNode node = document.firstChild();
    while (!node.isNull()) {
        // Only elements add a level. In "<a><b>text</b></a>" the text node is visited at depth 2,
        // but the result stays 2.
        if (node.isElement())
            deepest = qMax(deepest, depth + 1);
        if (node.isElement() && !node.firstChild().isNull()) {
            node = node.firstChild();
            ++depth;
            continue;
        }
        // Climbs until a node has a next sibling. Depth 0 is the document's own level, so the
        // climb stops there and a null sibling ends the outer loop.
        while (node.nextSibling().isNull() && depth > 0) {
            node = node.parentNode();
            --depth;
        }
        node = node.nextSibling();
    }
    return deepest;
}

} // namespace

class TestXmlNesting : public QObject
{
    Q_OBJECT

private slots:
    void measuresWhatTheParserBuilds_data();
    void measuresWhatTheParserBuilds();
    void faultsAreLocated();
    void nestedTagsCountApart();
};

void TestXmlNesting::measuresWhatTheParserBuilds_data()
{
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("plain") << QByteArray("<a><b><c/></b><b>text</b></a>");
    QTest::newRow("declaration") << QByteArray("<?xml version=\"1.0\"?>\n<a><b/></a>");
    QTest::newRow("end tags in a comment") << QByteArray("<a><b><c><!-- </c></b> --></c></b></a>");
    QTest::newRow("end tags in CDATA") << QByteArray("<a><b><c><![CDATA[</c></b>]]></c></b></a>");
    QTest::newRow("end tags in a processing instruction") << QByteArray("<a><b><c><?p </c></b>?></c></b></a>");
    QTest::newRow("\">\" and \"/\" in attributes") << QByteArray("<a x=\"/>\"><b y='>/' z=\"/\"><c/></b></a>");
    QTest::newRow("document type with markup")
        << QByteArray("<!DOCTYPE a [ <!ELEMENT a ANY> <!ENTITY e \"</a></a>\"> <!-- ]> --> <?p ]>?> ]>\n"
                      "<a><b><c/></b></a>");
    QTest::newRow("end tag with blanks") << QByteArray("<a><b></b ><b><c></c\n></b></a>");
    // The codec writes the byte order mark.
    const QTextCodec *utf16 = QTextCodec::codecForName("UTF-16LE");
    QTest::newRow("UTF-16 with byte order mark")
        << utf16->fromUnicode(QStringLiteral("<a><b><c/></b><!-- </b></a> --></a>"));
    QTest::newRow("declared Latin-1")
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xe9<b x=\"\xe9\"/></a>");
}

// Exactly the parser's depth passes, one level less is refused.
void TestXmlNesting::measuresWhatTheParserBuilds()
{
    QFETCH(QByteArray, text);
    const int depth = parsedDepth(text);
    // Also rejects a row that the parser refuses (-1), which would otherwise be passed on as a
    // limit.
    QVERIFY(depth > 0);
    QCOMPARE(XmlNesting::find(text, depth).kind, XmlNesting::Fault::None);
    QCOMPARE(XmlNesting::find(text, depth - 1).kind, XmlNesting::Fault::Elements);
}

void TestXmlNesting::faultsAreLocated()
{
    const QByteArray text = "<a>\n<b>\n<!--\n-->\n<c><d/></c>\n</b>\n</a>";
    const XmlNesting::Fault fault = XmlNesting::find(text, 3);
    QCOMPARE(fault.kind, XmlNesting::Fault::Elements);
    QCOMPARE(fault.line, 5);
    QCOMPARE(XmlNesting::elementsMessage(fault.line, 3), QStringLiteral("Node at line 5 is nested deeper than 3 elements"));

    // Text that breaks off deep inside is measured as far as it goes.
    const XmlNesting::Fault unclosed = XmlNesting::find("<a>\n" + QByteArray("<b>").repeated(100000), 800);
    QCOMPARE(unclosed.kind, XmlNesting::Fault::Elements);
    QCOMPARE(unclosed.line, 2);
}

void TestXmlNesting::nestedTagsCountApart()
{
    const QByteArray text = "<m>\n<l><x><l/></x></l>\n<l><x>\n<l>\n<l/></l></x></l></m>";
    QCOMPARE(XmlNesting::find(text, 10, QStringLiteral("l"), 3).kind, XmlNesting::Fault::None);
    const XmlNesting::Fault fault = XmlNesting::find(text, 10, QStringLiteral("l"), 2);
    QCOMPARE(fault.kind, XmlNesting::Fault::Tag);
    QCOMPARE(fault.line, 5);
    // Another tag that starts with the name does not count.
    QCOMPARE(XmlNesting::find("<l><lx><lx/></lx></l>", 10, QStringLiteral("l"), 1).kind, XmlNesting::Fault::None);
}

ORV_TEST_MAIN(TestXmlNesting)
#include "tst_xmlnesting.moc"
