/*
 * Checks how the XML text of a panel becomes a GUI with its ports, frame and elements, and what
 * the reader reports on the way. A test writes its text to a file in a temporary folder and loads
 * it, which gives a panel or null. Error, warning, skipped objects, fitted elements and limited
 * values of the latest load are then asked for through free functions, so they must be compared
 * before the next load replaces them. Most tests are pairs, a _data function with rows of XML
 * fragments and a function that runs once a row. Some also save the panel, to show that what was
 * read is what gets written.
 */
#include "panelfile/GUIReader.h"
#include "panelfile/GUIWriter.h"

#include "appinfo/Version.h"

#include "Common/CustomTypes.h"
#include "Common/SetupTypes.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Ports/StringInputPort.h"

#include "EndlessFifo.h"
#include "PanelFiles.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "UnreadableNumbers.h"

#include <QColor>
#include <QDomDocument>
#include <QFont>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

// Makes the enum usable with qRegisterMetaType() in initTestCase(). The macro has to stand at
// global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(ImagePath::PathKind)

namespace {

using GUIPointer = std::unique_ptr<GUI>;

// Compared as a whole by newerVersionsWarn(), the blank before the line break included, so a
// change of the reader's wording has to be made here too.
const char NewerVersionWarning[] =
    "You are loading a GUI file created with a newer version of Lumetra: \nunknown GUI elements will be ignored.";

// One "name:type:bytes" text a port, in list order, such as "s:string-input:32". Comparing the
// whole list checks order, names, duplicates and sizes at once, and shows which port is wrong.
QStringList portSummary(const PortsList *list)
{
    QStringList summary;
    for (const Port *port : list->ports())
        summary << QStringLiteral("%1:%2:%3").arg(port->name(), port->type()).arg(port->byteSize());
    return summary;
}

// The value a property of a new element of that type has in a frame.
QVariant constructionValue(const QString &type, const char *property)
{
    // The frame has the same 400 x 300 as the file in propertyValues(), so the new element and the
    // loaded one are compared under the same conditions. The property is read after the element
    // has joined the frame, as it is for a loaded one.
    GUI gui(QStringLiteral("/panels/p.xml"));
    gui.frame()->setSize(Coord2D(400, 300));
    Element *element = Element::createElement(type);
    gui.frame()->addElement(element);
    return element->property(property);
}

// A frame of 400 x 300 with one element "e" of the type, whose properties
// (property elements) start on line 4 of the panel file.
QByteArray oneElement(const char *type, const QByteArray &properties)
{
    return "<frame><size x=\"400\" y=\"300\"/>\n<element type=\"" + QByteArray(type) + "\"><name>e</name>\n"
           + properties + "\n</element>\n</frame>";
}

// The reader's note of a number that the element took otherwise, after
// "Element 1 \"e\" at ".
QString rangeChange(int line, const char *property, int written, int taken)
{
    return QStringLiteral("line %1 kept inside its range: %2 %3 became %4")
        .arg(line)
        .arg(property)
        .arg(written)
        .arg(taken);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and pairs each X_data() with
// X(). The tests share one folder, and load() writes to the same panel.xml each time, so a file on
// disk belongs to the latest load.
class TestGUIReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void unreadableFilesGiveNoPanel_data();
    void unreadableFilesGiveNoPanel();
    void newerVersionsWarn_data();
    void newerVersionsWarn();
    void portsAsWritten();
    void propertyValues_data();
    void propertyValues();
    void frameForms_data();
    void frameForms();
    void portReferencesBindByName();
    void elementsAfterUnknownOnes();
    void skippedObjectsAreReported();
    void deserializeObject();
    void elementsStayInsideTheFrame_data();
    void elementsStayInsideTheFrame();
    void sidesOfNoneOpen_data();
    void sidesOfNoneOpen();
    void valuesKeepTheirRangeWhateverTheOrder_data();
    void valuesKeepTheirRangeWhateverTheOrder();
    void zeroOfEitherSignIsNoChange_data();
    void zeroOfEitherSignIsNoChange();
    void crossedBoundsMeetAtTheMaximum_data();
    void crossedBoundsMeetAtTheMaximum();
    void limitsRefuseFiles_data();
    void limitsRefuseFiles();
    void unreadableNumbersRefuseFiles_data();
    void unreadableNumbersRefuseFiles();
    void underflowingRealsReadAsTheNearestDouble_data();
    void underflowingRealsReadAsTheNearestDouble();
    void panelAtEveryLimitLoads();
    void oversizedFileIsRefused_data();
    void oversizedFileIsRefused();

private:
    // The caller owns the panel; null means that the file could not be written or that the reader
    // gave no panel.
    GUIPointer load(const QByteArray &text);
    GUIPointer loadNoting(const QByteArray &text, const QStringList &notes);
    void expectRefusal();

    // Removed with its contents when the test object is destroyed.
    QTemporaryDir folder_;
};

// The current row's content (the children of "gui") gives no panel and the
// row's message; the next load clears it.
void TestGUIReader::expectRefusal()
{
    // The columns are fetched by name from the row of whichever test calls this, so the data
    // function of each caller must have a QByteArray "content" and a QString "message". A failed
    // check returns from this helper alone, which is why its callers do nothing after it.
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QVERIFY(!load(LxTest::panelFile(content)));
    QCOMPARE(guiLoadError(), message);
    // An empty frame is enough for a panel. Loading one after the refusal shows that the message
    // does not outlive the load it belongs to.
    QVERIFY(load(LxTest::panelFile("<frame/>")));
    QCOMPARE(guiLoadError(), QString());
}

// Qt Test calls this once before the other tests and runs none of them when a check in it fails.
// The GUI types have to be set up before the first load, since the reader skips ports and elements
// of unregistered types.
void TestGUIReader::initTestCase()
{
    QVERIFY(folder_.isValid());
    QCoreApplication::setApplicationVersion(versionString());
    SetupGUITypes();
    qRegisterMetaType<ImagePath::PathKind>();
}

GUIPointer TestGUIReader::load(const QByteArray &text)
{
    const QString path = folder_.filePath(QStringLiteral("panel.xml"));
    // When the write fails the reader is not called and the messages of the previous load stay.
    // Tests that expect null therefore compare a message as well, so that a failed write does not
    // pass for a refusal.
    if (!OrvTest::writeFile(path, text))
        return nullptr;
    return GUIPointer(loadGUIFile(path));
}

// The panel of the text, each of the reader's notes expected on the warning
// output after the file's path.
GUIPointer TestGUIReader::loadNoting(const QByteArray &text, const QStringList &notes)
{
    const QString path = folder_.filePath(QStringLiteral("panel.xml"));
    // The messages have to be announced before the load that prints them. Each call covers one
    // occurrence of exactly this text, and Qt Test fails the test when an announced message does
    // not come.
    for (const QString &note : notes)
        QTest::ignoreMessage(QtWarningMsg, qPrintable(path + ": " + note));
    return load(text);
}

void TestGUIReader::unreadableFilesGiveNoPanel_data()
{
    QTest::addColumn<QByteArray>("text");
    // XML is wrapped in QByteArray throughout the data functions: a bare literal would be stored
    // as a QString, which does not match a QByteArray column.
    QTest::newRow("empty file") << QByteArray();
    // Well-formed XML of the current version; the root element is all that makes it unreadable.
    QTest::newRow("other root") << QByteArray("<panel version=\"1.6\"><inputs/></panel>");
    // The cut file says version 9.0 and stops inside an attribute. As the test expects no warning,
    // a version seen before the text breaks off must not leave one behind.
    QTest::newRow("broken off") << QByteArray("<gui version=\"9.0\"><inputs><port name=\"a\" type=\"integer-in");
    QTest::newRow("not XML") << QByteArray("gui version 1.6");
}

// The warning of an earlier load is cleared as well.
void TestGUIReader::unreadableFilesGiveNoPanel()
{
    QFETCH(QByteArray, text);
    // Gives a panel together with a warning, so that there is something for the failing load to
    // clear; a warning that was empty from the start would prove nothing.
    QVERIFY(load(LxTest::panelFile("", "9.0")));
    QVERIFY(!guiLoadWarning().isEmpty());
    QVERIFY(!load(text));
    QCOMPARE(guiLoadWarning(), QString());

    // The failed load above has already cleared the warning, so it is set up again for the case of
    // a file that does not exist. That file is loaded directly, as load() would create the one it
    // reads.
    QVERIFY(load(LxTest::panelFile("", "9.0")));
    QVERIFY(!loadGUIFile(folder_.filePath(QStringLiteral("missing.xml"))));
    QCOMPARE(guiLoadWarning(), QString());
}

void TestGUIReader::newerVersionsWarn_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<bool>("warns");
    // Plain text comparison with "1.6", not numeric.
    QTest::newRow("9.0") << QByteArray("9.0") << true;
    QTest::newRow("2.0") << QByteArray("2.0") << true;
    QTest::newRow("1.7") << QByteArray("1.7") << true;
    QTest::newRow("1.6") << QByteArray("1.6") << false;
    // In text order "1.10" comes before "1.6", because '1' is less than '6' at the third
    // character. So it does not warn, although ten is more than six.
    QTest::newRow("1.10") << QByteArray("1.10") << false;
    QTest::newRow("1.5") << QByteArray("1.5") << false;
    QTest::newRow("empty") << QByteArray("") << false;
    QTest::newRow("missing") << QByteArray() << false;
}

// Every version is read in full; newer ones carry the warning.
void TestGUIReader::newerVersionsWarn()
{
    QFETCH(QByteArray, version);
    QFETCH(bool, warns);
    // The file holds one port, a frame name and one element, so that a reader that stopped early
    // because of the version would be noticed in one of the counts below.
    const GUIPointer gui = load(LxTest::panelFile("<inputs><port name=\"a\" type=\"integer-input\"/></inputs>"
                                                  "<frame><name>F</name><element type=\"text\"/></frame>",
                                                  version));
    QVERIFY(gui);
    QCOMPARE(guiLoadWarning(), warns ? QString::fromLatin1(NewerVersionWarning) : QString());
    QCOMPARE(gui->inputPortsList()->ports().size(), 1);
    QCOMPARE(gui->frame()->name(), QStringLiteral("F"));
    QCOMPARE(gui->frame()->elements().size(), 1);
}

// Ports keep file order and names; only text ports read "size"; what is no
// port of a registered type is skipped; a port in the other direction's
// section joins the list of its own direction.
void TestGUIReader::portsAsWritten()
{
    const GUIPointer gui = load(LxTest::panelFile(
        "<inputs>"
        "<port name=\"a\" type=\"integer-input\" size=\"5\" scicosDesc=\"1 9\"/>"
        "<note name=\"n\" type=\"integer-input\"/>"
        "<port name=\"s\" type=\"string-input\" size=\"32\"/>"
        "<port name=\"x\" type=\"no-such-port\"/>"
        "<port name=\"a\" type=\"boolean-input\"/>"
        "<port name=\"one\" type=\"string-input\" size=\"1\"/>"
        "<port name=\"zero\" type=\"string-input\" size=\"0\"/>"
        "<port name=\"negative\" type=\"string-input\" size=\"-3\"/>"
        "<port type=\"real-input\"/>"
        "<port name=\"misplaced\" type=\"real-output\"/>"
        "</inputs>"
        "<outputs><port name=\"o\" type=\"integer-output\" size=\"3\"/></outputs>"));
    QVERIFY(gui);
    // The size 5 of the integer port is ignored, which leaves its 4 bytes. Text ports take 32 and
    // 1 as written, while 0 and -3 fall back to 16. The two ports named "a" both stay, and a port
    // without a name gets an empty one. The "note" and the unregistered type leave no gap in the
    // list.
    QCOMPARE(portSummary(gui->inputPortsList()),
             QStringList({"a:integer-input:4", "s:string-input:32", "a:boolean-input:1", "one:string-input:1",
                          "zero:string-input:16", "negative:string-input:16", ":real-input:8"}));
    // The misplaced output comes first because the inputs section is read before the outputs
    // section. The size 3 has no effect on "o".
    QCOMPARE(portSummary(gui->outputPortsList()),
             QStringList({"misplaced:real-output:8", "o:integer-output:4"}));
}

void TestGUIReader::propertyValues_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("properties");
    QTest::addColumn<QByteArray>("property");
    // A QVariant column lets each row expect a type of its own. Rows expecting "unchanged" are
    // compared with a newly made element instead of a fixed value, so they hold even when a
    // default changes.
    QTest::addColumn<QVariant>("expected"); // invalid: the construction value

    const QVariant unchanged;
    auto row = [](const char *name, const char *type, const char *properties, const char *property,
                  const QVariant &expected) {
        QTest::newRow(name) << type << QByteArray(properties) << QByteArray(property) << expected;
    };
    row("bool ON", "panel", "<initialState>ON</initialState>", "initialState", true);
    row("bool True", "panel", "<initialState>True</initialState>", "initialState", true);
    row("bool 1", "panel", "<initialState>1</initialState>", "initialState", true);
    // A word that is not among those for true reads as false and does not refuse the file, unlike
    // a number that cannot be read.
    row("bool yes", "image", "<initialState>yes</initialState>", "initialState", false);
    // The first element sets true, so the false can come only from the second: if "0" were
    // ignored, true would remain and the row would fail. The row after it does the same for an
    // empty element.
    row("bool 0", "panel", "<initialState>true</initialState><initialState>0</initialState>", "initialState",
        false);
    row("bool empty", "panel", "<initialState>on</initialState><initialState/>", "initialState", false);
    // A new slider ranges from 0 to 1, so the minimum of -20 is needed for -12 to survive. In the
    // same way the next row raises the maximum to 10 to make room for 3 and 4.
    row("int", "slider", "<minimum>-20</minimum><value>-12</value>", "value", -12);
    row("int twice, later wins", "spinbox", "<maximum>10</maximum><value>3</value><value>4</value>", "value", 4);
    // The key HCenter reads as 4. Nothing but the bare key in its exact case is taken: "hcenter",
    // the number 4 and the key with its class name leave the property as constructed.
    row("enum key", "text", "<horizontalAlignment>HCenter</horizontalAlignment>", "horizontalAlignment", 4);
    row("enum wrong case", "text", "<horizontalAlignment>hcenter</horizontalAlignment>", "horizontalAlignment",
        unchanged);
    row("enum number", "text", "<horizontalAlignment>4</horizontalAlignment>", "horizontalAlignment", unchanged);
    row("enum qualified key", "text", "<horizontalAlignment>TextElement::HCenter</horizontalAlignment>",
        "horizontalAlignment", unchanged);
    row("double", "needle", "<initialValue>-1.5e-3</initialValue>", "initialValue", -0.0015);
    row("string", "link", "<text>a &lt;b&gt; &amp; c</text>", "text", QStringLiteral("a <b> & c"));
    row("string of blanks", "button-widget", "<text>   </text>", "text", QStringLiteral("   "));
    // Text inside a child element does not count as the property's own text, so the label is not
    // set to "x".
    row("string in a child element", "button-widget", "<text><b>x</b></text>", "text", unchanged);
    row("url", "link", "<url>https://example.com/a?b=1</url>", "url", QUrl("https://example.com/a?b=1"));
    // An empty URL leaves the property alone, and so does an empty image path further down,
    // whereas an empty boolean reads as false.
    row("url empty", "link", "<url/>", "url", unchanged);
    // The text has the form that QFont::toString() writes in Qt 5: 14 points, no pixel size,
    // weight 75 for bold and 1 for italic, as the expected font spells out.
    row("font", "text", "<font>DejaVu Serif,14,-1,5,75,1,0,0,0,0</font>", "font",
        QFont("DejaVu Serif", 14, QFont::Bold, true));
    // 18 fields are more than QFont accepts. The property then holds a default QFont, not the font
    // that the element was constructed with.
    row("font description rejected", "text", "<font>a,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17</font>", "font",
        QFont());
    // A missing alpha counts as 255, opaque, while a missing red, green or blue part counts as 0,
    // as the next row shows for green.
    row("colour without alpha", "panel", "<activeColor red=\"1\" green=\"2\" blue=\"3\"/>", "activeColor",
        QColor(1, 2, 3, 255));
    row("colour missing green", "panel", "<activeColor red=\"1\" blue=\"3\" alpha=\"4\"/>", "activeColor",
        QColor(1, 0, 3, 4));
    // 300 is a readable number but no colour component. The whole colour becomes invalid instead
    // of being cut to 255, and the file still opens.
    row("colour out of range", "panel", "<activeColor red=\"300\" green=\"2\" blue=\"3\"/>", "activeColor",
        QColor());
    row("coordinates", "needle", "<imagePivotPoint x=\"-4\" y=\"9\"/>", "imagePivotPoint",
        QVariant::fromValue(Coord2D(-4, 9)));
    row("coordinates missing y", "needle", "<imagePivotPoint x=\"4\"/>", "imagePivotPoint",
        QVariant::fromValue(Coord2D(4, 0)));
    // The attribute is compared without regard to case. Where it is absent the path counts as
    // relative to the panel's own folder, as in the next row; the path text itself is kept as
    // written.
    row("image in default folder", "switch", "<onImagePath defaultFolder=\"TRUE\">on.png</onImagePath>",
        "onImagePath", QVariant::fromValue(ImagePath("on.png", ImagePath::DefaultFolder)));
    row("image beside the panel", "switch", "<onImagePath>img/on.png</onImagePath>", "onImagePath",
        QVariant::fromValue(ImagePath("img/on.png", ImagePath::XMLFolder)));
    row("image empty", "switch", "<onImagePath defaultFolder=\"true\"/>", "onImagePath", unchanged);
    // A property that the element does not have is passed over, and the one after it is still
    // read.
    row("unknown property", "text", "<colour>1</colour><initialText>5</initialText>", "initialText",
        QStringLiteral("5"));
}

void TestGUIReader::propertyValues()
{
    QFETCH(QString, type);
    QFETCH(QByteArray, properties);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);
    const GUIPointer gui = load(LxTest::panelFile("<frame><size x=\"400\" y=\"300\"/><element type=\"" +
                                                  type.toUtf8() + "\">" + properties + "</element></frame>"));
    QVERIFY(gui);
    QCOMPARE(gui->frame()->elements().size(), 1);
    const QVariant want = expected.isValid() ? expected : constructionValue(type, property.constData());
    const QVariant got = gui->frame()->elements().at(0)->property(property.constData());
    // Types from QMetaType::User upwards, such as Coord2D and ImagePath here, are registered by
    // the program, and their equality is left to CustomTypes::variantEqual(). Types built into Qt
    // go through QCOMPARE, which prints both values when they differ.
    if (want.userType() >= QMetaType::User)
        QVERIFY2(CustomTypes::variantEqual(got, want), qPrintable(got.toString()));
    else
        QCOMPARE(got, want);
}

void TestGUIReader::frameForms_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Coord2D>("size");
    QTest::addColumn<bool>("fullScreen");
    // Name and size can stand in attributes of the frame itself; full screen stays off when
    // nothing sets it.
    QTest::newRow("older form") << QByteArray("<frame name=\"Main\" width=\"640\" height=\"480\"/>") << "Main"
                                << Coord2D(640, 480) << false;
    QTest::newRow("property elements win")
        << QByteArray("<frame name=\"Main\" width=\"640\" height=\"480\">"
                      "<name>Other</name><size x=\"300\" y=\"200\"/><fullScreen>true</fullScreen></frame>")
        << "Other" << Coord2D(300, 200) << true;
    QTest::newRow("no size at all") << QByteArray("<frame><name>N</name></frame>") << "N" << Coord2D(0, 0)
                                    << false;
    // The second frame differs from what is expected in both name and full screen, so a value
    // taken from it would show.
    QTest::newRow("second frame ignored")
        << QByteArray("<frame><name>First</name></frame><frame><name>Second</name><fullScreen>1</fullScreen></frame>")
        << "First" << Coord2D(0, 0) << false;
}

void TestGUIReader::frameForms()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, name);
    QFETCH(Coord2D, size);
    QFETCH(bool, fullScreen);
    const GUIPointer gui = load(LxTest::panelFile(content));
    QVERIFY(gui);
    QCOMPARE(gui->frame()->name(), name);
    QCOMPARE(gui->frame()->size(), size);
    QCOMPARE(gui->frame()->isFullScreen(), fullScreen);
}

// A reference binds to a port of its own direction with that name, and a
// later save writes the bound port's current name or nothing.
void TestGUIReader::portReferencesBindByName()
{
    const GUIPointer gui = load(LxTest::panelFile(
        "<inputs><port name=\"level\" type=\"integer-input\"/></inputs>"
        "<outputs><port name=\"pump\" type=\"boolean-output\"/></outputs>"
        "<frame><size x=\"400\" y=\"300\"/>"
        "<element type=\"text\"><name>bound</name><inputPort>level</inputPort></element>"
        "<element type=\"text\"><name>output name</name><inputPort>pump</inputPort></element>"
        "<element type=\"text\"><name>no such port</name><inputPort>nothing</inputPort></element>"
        "</frame>"));
    QVERIFY(gui);
    const QList<Element *> elements = gui->frame()->elements();
    QCOMPARE(elements.size(), 3);
    // Only the first reference can be resolved. "pump" does exist, but as an output, and an input
    // reference does not find it; "nothing" is the name of no port at all.
    QCOMPARE(elements.at(0)->property("inputPort").value<InputPortRef>().name(), QStringLiteral("level"));
    QVERIFY(elements.at(1)->property("inputPort").value<InputPortRef>().isNull());
    QVERIFY(elements.at(2)->property("inputPort").value<InputPortRef>().isNull());

    // Renaming the port after the load separates a reference to the port from a mere copy of its
    // name: a copied name would still be written as "level".
    gui->inputPortsList()->ports().at(0)->setName(QStringLiteral("height"));
    // The braces matter: with round brackets the line would declare a function named writer.
    GUIWriter writer{QDomDocument()};
    QCOMPARE(writer.writeElement(elements.at(0)).firstChildElement("inputPort").text(), QStringLiteral("height"));
    // The names "pump" and "nothing" from the file are not carried along, so saving drops a
    // reference that did not bind.
    for (int i : {1, 2})
        QVERIFY(writer.writeElement(elements.at(i)).firstChildElement("inputPort").isNull());
}

// Elements of unregistered types are skipped with their content; the
// elements after them are read, in file order (bottom first).
void TestGUIReader::elementsAfterUnknownOnes()
{
    // Three kinds of child are passed over between "a" and "b": an element of an unregistered
    // type, an element without a type, and a child with another tag, even though its type "text"
    // is a registered one.
    const GUIPointer gui = load(LxTest::panelFile("<frame><size x=\"400\" y=\"300\"/>"
                                                  "<element type=\"text\"><name>a</name></element>"
                                                  "<element type=\"hologram\"><name>h</name></element>"
                                                  "<element><name>untyped</name></element>"
                                                  "<widget type=\"text\"><name>w</name></widget>"
                                                  "<element type=\"slider\"><name>b</name></element>"
                                                  "</frame>"));
    QVERIFY(gui);
    QStringList names;
    for (const Element *element : gui->frame()->elements())
        names << element->type() + QLatin1Char(':') + element->name();
    QCOMPARE(names, QStringList({"text:a", "slider:b"}));
}

// Each port and element of an unknown type, and each child of a port list or
// the frame with a tag the reader does not know, is named with its line, on
// the warning output and for the caller.
void TestGUIReader::skippedObjectsAreReported()
{
    const QString path = folder_.filePath(QStringLiteral("panel.xml"));
    const QStringList expected = {"Skipped port \"speed\" of unknown type \"real-inptu\" at line 4",
                                  "Skipped port \"\" of unknown type \"\" at line 5",
                                  "Skipped port \"n\" with unknown tag \"note\" at line 6",
                                  "Skipped element \"pump\" of unknown type \"swtich\" at line 10",
                                  "Skipped element \"\" of unknown type \"hologram\" at line 12",
                                  "Skipped element \"w\" with unknown tag \"widget\" at line 13"};
    // All the messages are announced before the load. On the warning output they carry the path of
    // the file in front, which the list for the caller leaves out.
    for (const QString &message : expected)
        QTest::ignoreMessage(QtWarningMsg, qPrintable(path + ": " + message));
    const GUIPointer gui = load(LxTest::panelFile("<inputs>\n"
                                                  "<port name=\"a\" type=\"integer-input\"/>\n"
                                                  "<port name=\"speed\" type=\"real-inptu\"/>\n"
                                                  "<port/>\n"
                                                  "<note name=\"n\" type=\"integer-input\"/>\n"
                                                  "</inputs>\n"
                                                  "<frame><size x=\"400\" y=\"300\"/>\n"
                                                  "<element type=\"text\"><name>a</name></element>\n"
                                                  "<element type=\"swtich\">\n<name>pump</name></element>\n"
                                                  "<element type=\"hologram\"/>\n"
                                                  "<widget type=\"text\"><name>w</name></widget>\n"
                                                  "</frame>"));
    QVERIFY(gui);
    QStringList messages;
    for (const SkippedObject &skipped : guiLoadSkipped())
        messages << skipped.message();
    QCOMPARE(messages, expected);
    // The list mixes ports and elements. This tells whether at least one port is among them;
    // below, where just an element was skipped, it gives false.
    QVERIFY(skipsPorts(guiLoadSkipped()));
    QCOMPARE(gui->inputPortsList()->ports().size(), 1);
    QCOMPARE(gui->frame()->elements().size(), 1);

    QVERIFY(load(LxTest::panelFile("<frame><element type=\"knob\"/></frame>")));
    QCOMPARE(guiLoadSkipped().size(), 1);
    QVERIFY(!skipsPorts(guiLoadSkipped()));
    // A load that skips nothing leaves the list empty instead of keeping the entry of the load
    // before.
    QVERIFY(load(LxTest::panelFile("<frame><element type=\"text\"/></frame>")));
    QVERIFY(guiLoadSkipped().isEmpty());
}

void TestGUIReader::elementsStayInsideTheFrame_data()
{
    QTest::addColumn<QByteArray>("placement"); // of the element in a frame of 200 x 200
    QTest::addColumn<Coord2D>("position");
    QTest::addColumn<Coord2D>("size");
    QTest::addColumn<QString>("change"); // after "kept inside the frame: ", empty for none
    // Touching the edge counts as inside: 100 + 100 is exactly the height of 200.
    QTest::newRow("inside") << QByteArray("<position x=\"0\" y=\"100\"/><size x=\"200\" y=\"100\"/>")
                            << Coord2D(0, 100) << Coord2D(200, 100) << "";
    // The position is limited to the frame's size less the element's, here 200 - 100 = 100 on both
    // axes. The size is left alone, so the note names the position only.
    QTest::newRow("reaching out right and below")
        << QByteArray("<position x=\"150\" y=\"150\"/><size x=\"100\" y=\"100\"/>") << Coord2D(100, 100)
        << Coord2D(100, 100) << "position 150, 150 became 100, 100";
    QTest::newRow("left of and above") << QByteArray("<position x=\"-5\" y=\"-70\"/><size x=\"10\" y=\"10\"/>")
                                       << Coord2D(0, 0) << Coord2D(10, 10) << "position -5, -70 became 0, 0";
    // The element comes back just far enough to be wholly visible: 200 - 10 = 190 across and 200 -
    // 20 = 180 down.
    QTest::newRow("wholly outside") << QByteArray("<position x=\"900\" y=\"250\"/><size x=\"10\" y=\"20\"/>")
                                    << Coord2D(190, 180) << Coord2D(10, 20) << "position 900, 250 became 190, 180";
    // The width is cut to 200 first, which leaves 0 as the only x that fits. The y of 20 stays,
    // because 20 + 50 is well within 200.
    QTest::newRow("wider than the frame")
        << QByteArray("<position x=\"10\" y=\"20\"/><size x=\"300\" y=\"50\"/>") << Coord2D(0, 20)
        << Coord2D(200, 50) << "position 10, 20 became 0, 20 and size 300 x 50 became 200 x 50";
    // The result does not depend on which of the two elements comes first, and the note names the
    // position before the size either way.
    QTest::newRow("size before position")
        << QByteArray("<size x=\"300\" y=\"300\"/><position x=\"7\" y=\"0\"/>") << Coord2D(0, 0)
        << Coord2D(200, 200) << "position 7, 0 became 0, 0 and size 300 x 300 became 200 x 200";
}

// The frame keeps each element wholly inside: it moves in and is cut only
// where it is larger than the frame; each one changed is named with its
// line, on the warning output and for the caller.
void TestGUIReader::elementsStayInsideTheFrame()
{
    QFETCH(QByteArray, placement);
    QFETCH(Coord2D, position);
    QFETCH(Coord2D, size);
    QFETCH(QString, change);
    const QStringList expected =
        change.isEmpty() ? QStringList()
                         : QStringList{"Element 2 \"e\" at line 4 kept inside the frame: " + change};
    const GUIPointer gui = loadNoting(LxTest::panelFile("<frame><size x=\"200\" y=\"200\"/>\n"
                                                        "<element type=\"text\"><size x=\"200\" y=\"200\"/></element>\n"
                                                        "<element type=\"panel\"><name>e</name>"
                                                        + placement + "</element>\n</frame>"),
                                      expected);
    QVERIFY(gui);
    const Element *element = gui->frame()->elements().at(1);
    QCOMPARE(element->position(), position);
    QCOMPARE(element->size(), size);
    QCOMPARE(guiLoadFittedElements(), expected);
}

void TestGUIReader::sidesOfNoneOpen_data()
{
    QTest::addColumn<QByteArray>("content"); // of "gui", from line 2
    QTest::addColumn<Coord2D>("frameSize");
    QTest::addColumn<Coord2D>("elementSize");
    QTest::addColumn<QString>("change"); // after "kept inside the frame: ", empty for none
    const QByteArray element = "<element type=\"text\"><name>e</name><position x=\"10\" y=\"10\"/>";
    const QByteArray framed = "\n" + element + "<size x=\"20\" y=\"20\"/></element>\n</frame>";
    // Inside a frame of 200 x 200 a side of 0 fits, so position and size stay as written and no
    // note is expected.
    for (const Coord2D &size : {Coord2D(0, 0), Coord2D(0, 28), Coord2D(28, 0)}) {
        const QByteArray sizeElement =
            QStringLiteral("<size x=\"%1\" y=\"%2\"/>").arg(size.x()).arg(size.y()).toLatin1();
        QTest::addRow("element %d x %d", size.x(), size.y())
            << "<frame><size x=\"200\" y=\"200\"/>\n" + element + sizeElement + "</element>\n</frame>"
            << Coord2D(200, 200) << size << "";
    }
    QTest::newRow("frame 0 x 0") << "<frame><size x=\"0\" y=\"0\"/>" + framed << Coord2D(0, 0) << Coord2D(0, 0)
                                 << "position 10, 10 became 0, 0 and size 20 x 20 became 0 x 0";
    // The axes are treated apart. The width of 0 cuts x and the element's width to 0, while the
    // height of 20 fits into 28 and only y moves, from 10 to 28 - 20 = 8.
    QTest::newRow("frame 0 x 28") << "<frame><size x=\"0\" y=\"28\"/>" + framed << Coord2D(0, 28) << Coord2D(0, 20)
                                  << "position 10, 10 became 0, 8 and size 20 x 20 became 0 x 20";
    QTest::newRow("frame 28 x 0") << "<frame><size x=\"28\" y=\"0\"/>" + framed << Coord2D(28, 0) << Coord2D(20, 0)
                                  << "position 10, 10 became 8, 0 and size 20 x 20 became 20 x 0";
    // The same rule applies when the frame's size comes from attributes. With a height of 50 the
    // element keeps y 10 and height 20, since 30 is within 50.
    QTest::newRow("frame attributes 0 x 50") << "<frame width=\"0\" height=\"50\">" + framed << Coord2D(0, 50)
                                             << Coord2D(0, 20)
                                             << "position 10, 10 became 0, 10 and size 20 x 20 became 0 x 20";
}

// A side of 0 is that of no size, which files of earlier versions hold as
// "0 x 0": such a frame or element opens as one without a size element, the
// frame keeping its elements inside as ever, and is saved and read again
// with the same size.
void TestGUIReader::sidesOfNoneOpen()
{
    QFETCH(QByteArray, content);
    QFETCH(Coord2D, frameSize);
    QFETCH(Coord2D, elementSize);
    QFETCH(QString, change);
    const QStringList expected =
        change.isEmpty() ? QStringList() : QStringList{"Element 1 \"e\" at line 3 kept inside the frame: " + change};
    const GUIPointer gui = loadNoting(LxTest::panelFile(content), expected);
    // Without a panel the checks below would use a null pointer, so the test stops here and prints
    // the reader's own reason.
    QVERIFY2(gui, qPrintable(guiLoadError()));
    QCOMPARE(guiLoadFittedElements(), expected);
    QCOMPARE(gui->frame()->size(), frameSize);
    QCOMPARE(gui->frame()->elements().at(0)->size(), elementSize);

    const QString path = folder_.filePath(QStringLiteral("panel.xml"));
    QString reason;
    QVERIFY2(saveGUIFile(gui.get(), path, &reason), qPrintable(reason));
    // loadGUIFile() is called directly, because load() would write its text over the file that was
    // just saved.
    const GUIPointer again(loadGUIFile(path));
    QVERIFY2(again, qPrintable(guiLoadError()));
    // The corrected position and size were saved, so the second read finds nothing left to fit. A
    // note here would mean that a panel changes again each time it is opened.
    QVERIFY(guiLoadFittedElements().isEmpty());
    QCOMPARE(again->frame()->size(), frameSize);
    QCOMPARE(again->frame()->elements().at(0)->size(), elementSize);
}

void TestGUIReader::valuesKeepTheirRangeWhateverTheOrder_data()
{
    QTest::addColumn<QByteArray>("content"); // of "gui", from line 2
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("change"); // after "Element 1 \"e\" at ", empty for none
    struct Case
    {
        const char *name;
        int written;
        int value;
        const char *bounds; // one property element a line
    };
    // A new element ranges from 0 to 1, so 150 fits only once the file's maximum is known: taken
    // in file order with the value first, it would be cut to 1. The case with a lone maximum keeps
    // the element's own minimum of 0.
    const Case cases[] = {{"inside", 150, 150, "<minimum>0</minimum>\n<maximum>200</maximum>"},
                          {"below", -5, 10, "<minimum>10</minimum>\n<maximum>200</maximum>"},
                          {"above", 250, 200, "<minimum>0</minimum>\n<maximum>200</maximum>"},
                          {"below negative bounds", -400, -300, "<maximum>-150</maximum>\n<minimum>-300</minimum>"},
                          {"beside a lone maximum", 150, 150, "<maximum>200</maximum>"}};
    for (const char *type : {"slider", "roller", "spinbox", "filling-color-bar"}) {
        for (const Case &c : cases) {
            const QByteArray value = "<value>" + QByteArray::number(c.written) + "</value>";
            const int bounds = QByteArray(c.bounds).count('\n') + 1;
            for (bool valueFirst : {true, false}) {
                const QByteArray properties =
                    valueFirst ? value + "\n" + c.bounds : c.bounds + QByteArray("\n") + value;
                // No note is expected where the value stays as written; otherwise the note names
                // the line of the value, never that of the bound that limited it.
                const QString change = c.written == c.value
                                           ? QString()
                                           : rangeChange(valueFirst ? 4 : 4 + bounds, "value", c.written, c.value);
                QTest::addRow("%s %s, value %s", type, c.name, valueFirst ? "first" : "last")
                    << oneElement(type, properties) << c.value << change;
            }
        }
    }
}

// The order of an element's properties in the file changes nothing that it
// opens with: a value inside the file's range is kept, one outside is
// changed by the element's own rule and named with its line.
void TestGUIReader::valuesKeepTheirRangeWhateverTheOrder()
{
    QFETCH(QByteArray, content);
    QFETCH(int, value);
    QFETCH(QString, change);
    const QStringList expected = change.isEmpty() ? QStringList() : QStringList{"Element 1 \"e\" at " + change};
    const GUIPointer gui = loadNoting(LxTest::panelFile(content), expected);
    QVERIFY2(gui, qPrintable(guiLoadError()));
    QCOMPARE(gui->frame()->elements().at(0)->property("value").toInt(), value);
    // An empty list also shows that neither bound was reported, since the bounds in these rows do
    // not cross and are taken as written.
    QCOMPARE(guiLoadLimitedValues(), expected);
}

void TestGUIReader::zeroOfEitherSignIsNoChange_data()
{
    QTest::addColumn<QByteArray>("content"); // of "gui", from line 2
    QTest::newRow("needle at -0") << oneElement("needle", "<initialValue>-0</initialValue>");
    // Too small for a double, this rounds to a zero that keeps its minus sign, so it has to behave
    // like the "-0" of the row above.
    QTest::newRow("needle at -1e-400") << oneElement("needle", "<initialValue>-1e-400</initialValue>");
    // The later element wins here as well. Going from the 5 to zero is what the file asks for and
    // must not be named as a change.
    QTest::newRow("needle at -0 after 5")
        << oneElement("needle", "<initialValue>5</initialValue>\n<initialValue>-0</initialValue>");
    QTest::newRow("plot minimum at -0") << oneElement("plot", "<yMinimum>-0</yMinimum>");
}

// An element need not keep the sign of a zero: 0 is what the file says,
// and the reader names no change.
void TestGUIReader::zeroOfEitherSignIsNoChange()
{
    QFETCH(QByteArray, content);
    const GUIPointer gui = load(LxTest::panelFile(content));
    QVERIFY2(gui, qPrintable(guiLoadError()));
    // As doubles, -0.0 and 0.0 are equal, although their signs and printed forms differ. A
    // comparison by text would name a change here.
    QCOMPARE(guiLoadLimitedValues(), QStringList());
}

void TestGUIReader::crossedBoundsMeetAtTheMaximum_data()
{
    QTest::addColumn<QByteArray>("content");  // of "gui", from line 2
    QTest::addColumn<QList<int>>("range");    // minimum, maximum and value as read
    QTest::addColumn<QStringList>("changes"); // after "Element 1 \"e\" at "
    struct Case
    {
        const char *name;
        QList<QPair<const char *, int>> written; // one property a line, from line 4
        QList<int> range;
    };
    // A new element's range is 0 .. 1, its value 0.
    const Case cases[] = {
        {"crossed", {{"minimum", 50}, {"maximum", 10}, {"value", 30}}, {10, 10, 10}},
        {"crossed below the element's minimum", {{"minimum", 50}, {"maximum", -10}, {"value", 30}}, {-10, -10, -10}},
        {"crossed, value below both", {{"minimum", 50}, {"maximum", 10}, {"value", 5}}, {10, 10, 10}},
        {"met", {{"minimum", 20}, {"maximum", 20}, {"value", 30}}, {20, 20, 20}},
        {"lone minimum above the element's maximum", {{"minimum", 5}, {"value", 3}}, {1, 1, 1}},
        {"lone maximum below the element's minimum", {{"maximum", -5}, {"value", -3}}, {0, 0, 0}}};
    const char *names[] = {"minimum", "maximum", "value"};
    for (const char *type : {"slider", "roller", "spinbox", "filling-color-bar"}) {
        for (const Case &c : cases) {
            for (bool reversed : {false, true}) {
                // The cases are const, so a copy is reversed. Both orders expect the same range;
                // only the line numbers in the notes differ.
                QList<QPair<const char *, int>> written = c.written;
                if (reversed)
                    std::reverse(written.begin(), written.end());
                QByteArrayList properties;
                for (const auto &[name, number] : written)
                    properties << QStringLiteral("<%1>%2</%1>").arg(name).arg(number).toLatin1();
                // Bounds before the value, as the element takes them.
                QStringList changes;
                for (int i = 0; i < 3; ++i) {
                    for (int line = 0; line < written.size(); ++line) {
                        const auto &[name, number] = written.at(line);
                        // Only a number that the file writes and the element does not keep gives a
                        // note. A bound that comes from the element itself has no line and is not
                        // in the list. qstrcmp() compares the text of the names, not their
                        // addresses.
                        if (qstrcmp(name, names[i]) == 0 && number != c.range.at(i))
                            changes << rangeChange(4 + line, name, number, c.range.at(i));
                    }
                }
                QTest::addRow("%s %s, %s", type, c.name, reversed ? "lines reversed" : "lines as listed")
                    << oneElement(type, properties.join('\n')) << c.range << changes;
            }
        }
    }
}

// Bounds that cross, in the file or with the element's own, are kept apart
// as the property table keeps them: a minimum above the maximum becomes the
// maximum, a maximum alone below the element's minimum the minimum; the
// value is then kept inside. Each change is named with its line, and saving
// writes the range that the element holds.
void TestGUIReader::crossedBoundsMeetAtTheMaximum()
{
    QFETCH(QByteArray, content);
    QFETCH(QList<int>, range);
    QFETCH(QStringList, changes);
    QStringList expected;
    for (const QString &change : changes)
        expected << "Element 1 \"e\" at " + change;
    const GUIPointer gui = loadNoting(LxTest::panelFile(content), expected);
    QVERIFY2(gui, qPrintable(guiLoadError()));
    // The lists are compared in order, so the notes on the bounds must come before the one on the
    // value.
    QCOMPARE(guiLoadLimitedValues(), expected);
    const Element *element = gui->frame()->elements().at(0);
    const QList<int> read = {element->property("minimum").toInt(), element->property("maximum").toInt(),
                             element->property("value").toInt()};
    QCOMPARE(read, range);

    const QString path = folder_.filePath(QStringLiteral("saved.xml"));
    QString reason;
    QVERIFY2(saveGUIFile(gui.get(), path, &reason), qPrintable(reason));
    QDomDocument saved;
    // The saved file is parsed as plain XML instead of being loaded again. The reader would
    // correct crossed bounds once more and so hide a writer that had put out the numbers of the
    // original file.
    QVERIFY(saved.setContent(OrvTest::readFile(path)));
    const QDomElement properties = saved.documentElement().firstChildElement("frame").firstChildElement("element");
    const QList<int> written = {properties.firstChildElement("minimum").text().toInt(),
                                properties.firstChildElement("maximum").text().toInt(),
                                properties.firstChildElement("value").text().toInt()};
    QCOMPARE(written, range);
}

void TestGUIReader::deserializeObject()
{
    // The path only names the panel; this test neither reads nor writes a file there. Ports and
    // elements are restored straight into this GUI.
    GUI gui(folder_.filePath(QStringLiteral("p.xml")));
    gui.frame()->setSize(Coord2D(200, 100));
    Port *existing = Port::createPort("integer-output", "first", nullptr);
    gui.outputPortsList()->addPort(existing);
    QDomDocument document;
    QVERIFY(document.setContent(QByteArray("<all>"
                                           "<port name=\"first\" type=\"real-output\"/>"
                                           "<element type=\"slider\"><name>s</name><value>1</value></element>"
                                           "<element type=\"hologram\"/>"
                                           "<frame/>"
                                           "</all>")));
    // The four children are walked as siblings in the order of the text: port, slider, hologram
    // and frame.
    const QDomElement port = document.documentElement().firstChildElement();
    const QDomElement slider = port.nextSiblingElement();
    const QDomElement unknown = slider.nextSiblingElement();

    // The leading :: is needed, as this test method has the same name and would otherwise hide the
    // free function.
    QObject *restored = ::deserializeObject(port, &gui);
    QVERIFY(restored);
    // At the end of its direction's list, with its name even when taken.
    QCOMPARE(gui.outputPortsList()->ports(), QList<Port *>({existing, qobject_cast<Port *>(restored)}));
    QCOMPARE(qobject_cast<Port *>(restored)->name(), QStringLiteral("first"));

    QObject *element = ::deserializeObject(slider, &gui);
    QVERIFY(element);
    // The object returned is the one that the frame now holds, so the caller has nothing more to
    // add, and nothing to delete while the frame lists it.
    QCOMPARE(gui.frame()->elements(), QList<Element *>({qobject_cast<Element *>(element)}));
    QCOMPARE(element->property("name").toString(), QStringLiteral("s"));

    // An element of an unregistered type and a tag that is neither port nor element both give
    // null. The counts below show that they also leave the GUI as it was, with one element and two
    // ports.
    QVERIFY(!::deserializeObject(unknown, &gui));
    QVERIFY(!::deserializeObject(unknown.nextSiblingElement(), &gui));
    QCOMPARE(gui.frame()->elements().size(), 1);
    QCOMPARE(gui.inputPortsList()->ports().size() + gui.outputPortsList()->ports().size(), 2);
    // A property that does not exist gives an invalid QVariant, whatever the XML element holds.
    QVERIFY(!readPropertyValue(slider.firstChildElement(), QMetaProperty()).isValid());
}

void TestGUIReader::limitsRefuseFiles_data()
{
    QTest::addColumn<QByteArray>("content"); // of "gui", from line 2
    QTest::addColumn<QString>("message");

    QTest::newRow("nested 30,000 deep") << "<frame>" + QByteArray("<a>").repeated(30000)
                                        << QStringLiteral("Node at line 2 is nested deeper than 32 elements");
    QTest::newRow("frame attributes") << QByteArray("<frame width=\"40000\" height=\"40000\"/>")
                                      << QStringLiteral("Size at line 2 is 40000 x 40000, larger than 16384 x 16384");
    // One side of 16385 is enough to refuse the size. 16384 itself is allowed, as
    // panelAtEveryLimitLoads() shows.
    QTest::newRow("frame size") << QByteArray("<frame>\n<size x=\"16384\" y=\"16385\"/>\n</frame>")
                                << QStringLiteral("Size at line 3 is 16384 x 16385, larger than 16384 x 16384");
    // Each side has its own limit: 20000 x 1 is a small area and is refused all the same.
    QTest::newRow("element size") << QByteArray("<frame>\n<element type=\"text\">\n<size x=\"20000\" y=\"1\"/>\n"
                                                "</element>\n</frame>")
                                  << QStringLiteral("Size at line 4 is 20000 x 1, larger than 16384 x 16384");
    QTest::newRow("scroll window") << QByteArray("<frame>\n<element type=\"plot\">\n"
                                                 "<scrollWindow>300000000</scrollWindow>\n</element>\n</frame>")
                                   << QStringLiteral("Property \"scrollWindow\" at line 4 is 300000000, larger than 1000000");
    // The largest 32-bit int as a length. Adding anything to it in 32 bits would overflow, so the
    // row also guards the way the port sizes are summed.
    QTest::newRow("string port") << QByteArray("<inputs>\n<port name=\"s\" type=\"string-input\" size=\"2147483647\"/>"
                                               "\n</inputs>")
                                 << QStringLiteral("Port \"s\" at line 3 makes the input ports larger than 16777212 bytes");
    // The limit is 16 MiB less the 4 bytes of one word, 16777216 - 4 = 16777212, and this port is
    // one byte longer.
    QTest::newRow("string port one byte past a frame")
        << QByteArray("<inputs>\n<port name=\"s\" type=\"string-input\" size=\"16777213\"/>\n</inputs>")
        << QStringLiteral("Port \"s\" at line 3 makes the input ports larger than 16777212 bytes");
    // Each port alone is below the limit; together they make 20000000 bytes. The message names the
    // port at which the sum passes the limit, not the first one.
    QTest::newRow("ports together") << QByteArray("<inputs>\n<port name=\"s\" type=\"string-input\" size=\"10000000\"/>\n"
                                                  "<port name=\"t\" type=\"string-input\" size=\"10000000\"/>\n</inputs>")
                                    << QStringLiteral("Port \"t\" at line 4 makes the input ports larger than 16777212 bytes");
    // Negative sides refuse the file, while a side of 0 opens, as sidesOfNoneOpen() checks.
    QTest::newRow("frame attributes of a negative width")
        << QByteArray("<frame width=\"-1\" height=\"50\"/>")
        << QStringLiteral("Size at line 2 is -1 x 50, smaller than 0 x 0");
    QTest::newRow("frame size of a negative height")
        << QByteArray("<frame>\n<size x=\"300\" y=\"-28\"/>\n</frame>")
        << QStringLiteral("Size at line 3 is 300 x -28, smaller than 0 x 0");
    QTest::newRow("element size of a negative width")
        << QByteArray("<frame><size x=\"200\" y=\"200\"/>\n<element type=\"text\">\n<size x=\"-5\" y=\"0\"/>\n"
                      "</element>\n</frame>")
        << QStringLiteral("Size at line 4 is -5 x 0, smaller than 0 x 0");
    QTest::newRow("2,001 elements") << "<frame>\n" + QByteArray("<element type=\"text\"/>\n").repeated(2001) + "</frame>"
                                    << QStringLiteral("Element at line 2003 is more than the 2000 elements a frame may hold");
}

// A value that would take memory or painting no real panel needs refuses
// the whole file with a located message; the next load clears it.
void TestGUIReader::limitsRefuseFiles()
{
    expectRefusal();
}

void TestGUIReader::unreadableNumbersRefuseFiles_data()
{
    QTest::addColumn<QByteArray>("content"); // of "gui", from line 2
    QTest::addColumn<QString>("message");
    // These rows come from a list shared through UnreadableNumbers.h, each with its own content
    // and message. The rows below add the cases that are specific to this reader.
    for (const LxTest::UnreadableNumber &number : LxTest::unreadableNumbers())
        QTest::newRow(number.name) << number.content << number.refusal;
    using LxTest::elementWith;
    const QString notWhole = QStringLiteral("not a whole number from -2147483648 to 2147483647");
    QTest::newRow("hexadecimal") << elementWith("slider", "<value>0x10</value>")
                                 << "Property \"value\" at line 4 is \"0x10\", " + notWhole;
    // An empty element is no number. It is refused here, while an empty boolean property reads as
    // false.
    QTest::newRow("empty whole number") << elementWith("slider", "<value/>")
                                        << "Property \"value\" at line 4 is \"\", " + notWhole;
    // The decimal sign is a point; a comma makes the whole text unreadable instead of ending the
    // number at 1.
    QTest::newRow("real with a comma") << elementWith("needle", "<initialValue>1,5</initialValue>")
                                       << QStringLiteral("Property \"initialValue\" at line 4 is \"1,5\", not a number "
                                                         "that a double can hold");
    // Compare the component 300 in propertyValues_data(): a number out of range gives an invalid
    // colour, but a text that is no number refuses the file.
    QTest::newRow("colour component") << elementWith("panel", "<activeColor red=\"1\" green=\"2\" blue=\"3\" alpha=\"x\"/>")
                                      << "Attribute \"alpha\" of \"activeColor\" at line 4 is \"x\", " + notWhole;
    QTest::newRow("frame attribute") << QByteArray("<frame width=\"wide\" height=\"50\"/>")
                                     << "Attribute \"width\" of \"frame\" at line 2 is \"wide\", " + notWhole;
    // The leading 12 is not taken on its own. A readable size of 0 or -3 falls back to 16 bytes,
    // but this text refuses the file.
    QTest::newRow("text port length") << QByteArray("<inputs>\n<port name=\"s\" type=\"string-input\" size=\"12k\"/>"
                                                    "\n</inputs>")
                                      << "Attribute \"size\" of \"port\" at line 3 is \"12k\", " + notWhole;
}

// Read as 0 or left out, such a number would change the panel on its next
// save: the whole file is refused and says where.
void TestGUIReader::unreadableNumbersRefuseFiles()
{
    expectRefusal();
}

void TestGUIReader::underflowingRealsReadAsTheNearestDouble_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("1e-400") << QByteArray("1e-400") << 0.0;
    QTest::newRow("-1e-400") << QByteArray("-1e-400") << -0.0;
    // The smallest subnormal is about 4.9e-324 and half of it about 2.5e-324. So 2e-324 is nearer
    // to 0, while the 3e-324 of the last row rounds up to the subnormal.
    QTest::newRow("below half the smallest subnormal") << QByteArray("2e-324") << 0.0;
    // Without an exponent the same holds: 400 zeros after the point and then a 1 make 1e-401.
    QTest::newRow("fixed notation") << "0." + QByteArray(400, '0') + "1" << 0.0;
    QTest::newRow("smallest subnormal") << QByteArray("3e-324") << std::numeric_limits<double>::denorm_min();
}

// A real too small for a double is read as its nearest double, as any other
// number is, not refused.
void TestGUIReader::underflowingRealsReadAsTheNearestDouble()
{
    QFETCH(QByteArray, text);
    QFETCH(double, value);
    const QByteArray property = "<yMinimum>" + text + "</yMinimum>";
    const GUIPointer gui = load(LxTest::panelFile(LxTest::elementWith("plot", property.constData())));
    QVERIFY2(gui, qPrintable(guiLoadError()));
    const double read = gui->frame()->elements().first()->property("yMinimum").toDouble();
    QCOMPARE(read, value);
    // QCOMPARE takes 0.0 and -0.0 as equal, so the sign is checked on its own; -1e-400 has to come
    // out as -0.0.
    QCOMPARE(std::signbit(read), std::signbit(value));
}

void TestGUIReader::panelAtEveryLimitLoads()
{
    // The counterpart of limitsRefuseFiles(): port bytes, both sizes and the scroll window stand
    // exactly at the highest value allowed. The text port of 16777211 bytes and the single byte of
    // the boolean add up to 16777212.
    const GUIPointer gui = load(LxTest::panelFile(
        "<inputs><port name=\"s\" type=\"string-input\" size=\"16777211\"/>"
        "<port name=\"b\" type=\"boolean-input\"/></inputs>"
        "<frame><size x=\"16384\" y=\"16384\"/>"
        "<element type=\"plot\"><size x=\"16384\" y=\"16384\"/><scrollWindow>1000000</scrollWindow></element>"
        "</frame>"));
    QVERIFY2(gui, qPrintable(guiLoadError()));
    // With the word beside them, one frame of 16 MiB.
    QCOMPARE(gui->inputPortsList()->totalByteSize(), 16777212);
    QCOMPARE(gui->frame()->size(), Coord2D(16384, 16384));
    QCOMPARE(gui->frame()->elements().first()->property("scrollWindow").toInt(), 1000000);
}

void TestGUIReader::oversizedFileIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    // The limit is 64 x 1024 x 1024 = 67108864 bytes, and the file is one byte longer. A regular
    // file has a known size, which the message gives; for a device or a FIFO it can only say that
    // there was more than allowed.
    QTest::newRow("sparse file") << "sparse file"
                                 << "the file holds 67108865 bytes, more than the 67108864 bytes allowed";
    QTest::newRow("/dev/zero") << "/dev/zero" << "the file holds more than the 67108864 bytes allowed";
    QTest::newRow("endless FIFO") << "endless FIFO" << "the file holds more than the 67108864 bytes allowed";
}

// A regular file is refused before a byte is read (a sparse file of that size
// costs nothing), a stream once it has given more.
void TestGUIReader::oversizedFileIsRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QString path = folder_.filePath(QStringLiteral("huge.xml"));
    // The rows share this path. A file left by the row before would be in the way when the FIFO is
    // created under the same name.
    QFile::remove(path);
    // Declared outside the branches so that the FIFO is still there while the reader reads from
    // it; in the other rows it stays null.
    QScopedPointer<OrvTest::EndlessFifo> fifo;
    if (kind == QLatin1String("sparse file")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // resize() sets the length without writing any data. The file object goes out of scope
        // with this branch, so the file is closed before the reader opens it.
        QVERIFY(file.resize(64 * 1024 * 1024 + 1));
    } else if (kind == QLatin1String("/dev/zero")) {
        path = kind;
    } else {
        fifo.reset(new OrvTest::EndlessFifo(path));
        QVERIFY(fifo->isValid());
    }
    // Called directly, since load() writes a text of its own to panel.xml and could not be pointed
    // at a device or a FIFO.
    QVERIFY(!loadGUIFile(path));
    QCOMPARE(guiLoadError(), reason);
}

ORV_TEST_MAIN(TestGUIReader)
#include "tst_guireader.moc"
