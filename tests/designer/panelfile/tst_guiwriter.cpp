/*
 * Saves panels and checks the bytes that land on disk. Panels are built in memory or loaded from
 * hand-written XML, then go through saveGUIFile; where single tags matter, a GUIWriter is called
 * directly and its DOM elements are examined. A save that is refused or fails has to return false
 * and leave what was at the path untouched. Nearly all files share one temporary folder, so tests
 * are kept apart by file name only. The element types have to be set up before any test creates an
 * element.
 */
#include "panelfile/GUIReader.h"
#include "panelfile/GUIWriter.h"

#include "appinfo/Version.h"
#include "files/BoundedRead.h"

#include "Common/ImagePath.h"
#include "Common/SetupTypes.h"
#include "Elements/Element.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"

#include "ChildProcess.h"
#include "NonRegularFiles.h"
#include "PanelFiles.h"
#include "PanelFixtures.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <sys/resource.h>

// Qt Test runs the private slots in the order declared. A slot ending in _data fills a table
// first, and the slot of the same name then runs once per row with a fresh call.
class TestGUIWriter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layoutOfASmallPanel();
    void attributesInAFixedOrder();
    void portAttributes_data();
    void portAttributes();
    void emptyValuesAreLeftOut();
    void versionIsTheApplicationsOwn();
    void serializeObject();
    void savingOverAnExistingFile();
    void savingIntoAMissingFolderFails();
    void savingOverALinkToAPipeIsRefused();
    void failedWriteKeepsOldFile();
    void fileTooLargeToReadIsNotWritten();
    void textsThatXmlCannotHoldAreNotWritten_data();
    void textsThatXmlCannotHoldAreNotWritten();

private:
    // Only composes the name; no file is created until a test writes or saves there.
    QString path(const QString &name) const { return folder_.filePath(name); }

    // Deleted with its content when the test object goes. A file left by one test is still there
    // for the next, so a test that reuses a name has to write its own starting content.
    QTemporaryDir folder_;
};

// A failure in here makes Qt Test skip the other slots, so none of them has to check the folder
// again.
void TestGUIWriter::initTestCase()
{
    QVERIFY(folder_.isValid());
    // The expected texts spell out version 1.6, so they have to be changed together with the
    // version written on the gui tag.
    QCoreApplication::setApplicationVersion(versionString());
    SetupGUITypes();
}

// One element per line, two blanks per level, texts on their tag's line,
// empty elements in the short form, sections written also when empty.
void TestGUIWriter::layoutOfASmallPanel()
{
    // The port is given only a type and a name, yet "3 1" is expected as its scicosDesc: that
    // attribute is derived from the port when it is written.
    GUI gui(path("small.xml"));
    LxTest::addPort(gui.inputPortsList(), "integer-input", "count");
    gui.frame()->setName(QStringLiteral("Main & more"));
    gui.frame()->setSize(Coord2D(320, 200));
    // The size, position and texts are set after the element has joined the frame; the name and
    // text hold characters that XML has to escape.
    Element *link = Element::createElement("link");
    gui.frame()->addElement(link);
    link->setProperty("name", QStringLiteral("help"));
    link->setProperty("position", QVariant::fromValue(Coord2D(10, 20)));
    link->setProperty("size", QVariant::fromValue(Coord2D(100, 30)));
    link->setProperty("text", QStringLiteral("<Manual>"));
    QVERIFY(saveGUIFile(&gui, path("small.xml")));

    // The whole file is compared, blanks and final line break included. The fullScreen tag is
    // expected although nothing here sets it, because false is a value and not an empty one.
    QCOMPARE(QString::fromUtf8(OrvTest::readFile(path("small.xml"))),
             QStringLiteral("<gui version=\"1.6\">\n"
                            "  <inputs>\n"
                            "    <port name=\"count\" type=\"integer-input\" scicosDesc=\"3 1\"/>\n"
                            "  </inputs>\n"
                            "  <outputs/>\n"
                            "  <frame>\n"
                            "    <name>Main &amp; more</name>\n"
                            "    <size x=\"320\" y=\"200\"/>\n"
                            "    <fullScreen>false</fullScreen>\n"
                            "    <element type=\"link\">\n"
                            "      <name>help</name>\n"
                            "      <position x=\"10\" y=\"20\"/>\n"
                            "      <size x=\"100\" y=\"30\"/>\n"
                            "      <text>&lt;Manual&gt;</text>\n"
                            "    </element>\n"
                            "  </frame>\n"
                            "</gui>\n"));
}

// Attributes come in one order whatever the order of the file read and the
// hash seed of the process: saving again writes the same bytes.
void TestGUIWriter::attributesInAFixedOrder()
{
    // Every attribute list here is exactly the reverse of the order expected below, for example y
    // before x and alpha before red. A writer that kept the order it read would fail.
    const QByteArray handWritten = LxTest::panelFile(
        "<inputs><port scicosDesc=\"8 8\" size=\"8\" type=\"string-input\" name=\"s\"/></inputs>"
        "<frame><size y=\"100\" x=\"200\"/>"
        "<element type=\"panel\"><name>p</name><activeColor alpha=\"255\" blue=\"3\" green=\"2\" red=\"1\"/></element>"
        "<element type=\"image\"><name>i</name><activeImagePath defaultFolder=\"true\">a.png</activeImagePath></element>"
        "</frame>");
    QVERIFY(OrvTest::writeFile(path("order.xml"), handWritten));
    std::unique_ptr<GUI> gui(loadGUIFile(path("order.xml")));
    QVERIFY(gui);
    QByteArray first;
    // Qt's DOM classes keep attributes in a hash, whose order may depend on the seed. Two
    // different seeds show that the written order does not come from there.
    for (int seed : {0, 1}) {
        qSetGlobalQHashSeed(seed);
        // Saves over the file the panel came from. The panel stays in memory and is not read
        // again, so both rounds start from the same objects.
        QVERIFY(saveGUIFile(gui.get(), path("order.xml")));
        const QByteArray saved = OrvTest::readFile(path("order.xml"));
        if (first.isNull())
            first = saved;
        // The first round compares the bytes with themselves; the second is the one that can fail.
        QCOMPARE(saved, first);
    }
    // With -1 Qt picks a random seed again, so the tests that follow do not run on the fixed one.
    qSetGlobalQHashSeed(-1);
    // Only these tags are searched for, since the rest of the layout has its own test. The text
    // that is missing serves as the failure message.
    for (const char *line : {"<port name=\"s\" type=\"string-input\" size=\"8\" scicosDesc=\"8 8\"/>",
                             "<size x=\"200\" y=\"100\"/>", "<activeColor red=\"1\" green=\"2\" blue=\"3\" alpha=\"255\"/>",
                             "<activeImagePath defaultFolder=\"true\">a.png</activeImagePath>"})
        QVERIFY2(first.contains(line), line);
}

void TestGUIWriter::portAttributes_data()
{
    // The type decides the first number of scicosDesc: 3 for integer, 5 for boolean, 1 for real, 8
    // for text. The second is the length of a text port and 1 for the others, so a text port of 32
    // gives "8 32".
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("size"); // null: no attribute
    QTest::addColumn<QString>("scicosDesc");
    QTest::newRow("integer input") << "integer-input" << -1 << QString() << "3 1";
    QTest::newRow("boolean output") << "boolean-output" << -1 << QString() << "5 1";
    QTest::newRow("real output") << "real-output" << -1 << QString() << "1 1";
    QTest::newRow("text of 32") << "string-input" << 32 << "32" << "8 32";
    QTest::newRow("text of 1") << "string-input" << 1 << "1" << "8 1";
    // A length of -1 leaves the port at its own default, and that default of 16 is written out in
    // both attributes instead of being left out.
    QTest::newRow("text of default length") << "string-input" << -1 << "16" << "8 16";
}

void TestGUIWriter::portAttributes()
{
    QFETCH(QString, type);
    QFETCH(int, length);
    QFETCH(QString, size);
    QFETCH(QString, scicosDesc);
    GUI gui(path("p.xml"));
    // The ending of the type picks the list: "integer-input" goes to the inputs, "boolean-output"
    // to the outputs.
    Port *port = LxTest::addPort(type.endsWith("input") ? gui.inputPortsList() : gui.outputPortsList(), type,
                                 "p", length);
    // The writer starts from an empty document and the port's tag is returned by itself, so no
    // file or surrounding panel is needed.
    GUIWriter writer{QDomDocument()};
    const QDomElement element = writer.writePort(port);
    QCOMPARE(element.tagName(), QStringLiteral("port"));
    QCOMPARE(element.attribute("name"), QStringLiteral("p"));
    QCOMPARE(element.attribute("type"), type);
    // attribute() gives an empty string for a missing attribute as well as for an empty one. Only
    // hasAttribute() tells that size was left out and not written as size="".
    QCOMPARE(element.hasAttribute("size"), !size.isNull());
    QCOMPARE(element.attribute("size"), size.isNull() ? QString() : size);
    QCOMPARE(element.attribute("scicosDesc"), scicosDesc);
    QVERIFY(!element.hasChildNodes());
}

// Empty texts, invalid colours and unbound references are not written, so
// a reader leaves those properties at their construction values.
void TestGUIWriter::emptyValuesAreLeftOut()
{
    GUI gui(path("p.xml"));
    gui.frame()->setSize(Coord2D(100, 100));
    Element *text = Element::createElement("text");
    gui.frame()->addElement(text);
    // Three values that must leave no tag, with one valid colour among them to show that colours
    // are written when they hold something.
    text->setProperty("textColor", QColor());
    text->setProperty("backgroundColor", QColor(1, 2, 3));
    text->setProperty("initialText", QString());
    // No port of this panel is called "missing". The reference has a name but nothing to refer to,
    // and that counts as unbound.
    text->setProperty("inputPort", QVariant::fromValue(InputPortRef("missing")));
    GUIWriter writer{QDomDocument()};
    const QDomElement element = writer.writeElement(text);
    QStringList tags;
    // The tags are collected in document order, so the comparison below fixes their sequence as
    // well as which ones are present. The element was given no name, and no name tag is expected
    // either.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        tags << child.tagName();
    // A new element has no size (0 x 0): none is written, as none was read.
    QCOMPARE(tags, QStringList({"position", "font", "backgroundColor", "horizontalAlignment", "verticalAlignment"}));
    // An enumeration is written by the name of its value, not by its number.
    QCOMPARE(element.firstChildElement("horizontalAlignment").text(), QStringLiteral("Left"));
}

void TestGUIWriter::versionIsTheApplicationsOwn()
{
    // The file says 1.5 and the saved one must say 1.6: the version that was read is not carried
    // along with the panel.
    QVERIFY(OrvTest::writeFile(path("old.xml"), LxTest::panelFile("<frame/>", "1.5")));
    std::unique_ptr<GUI> gui(loadGUIFile(path("old.xml")));
    QVERIFY(gui);
    QVERIFY(saveGUIFile(gui.get(), path("old.xml")));
    QVERIFY(OrvTest::readFile(path("old.xml")).startsWith("<gui version=\"1.6\">\n"));
}

void TestGUIWriter::serializeObject()
{
    GUI gui(path("p.xml"));
    gui.frame()->setSize(Coord2D(100, 100));
    Port *port = LxTest::addPort(gui.outputPortsList(), "real-output", "flow");
    // The order matters: the buzzer is added second and is fetched below as elements().at(1).
    for (const char *type : {"slider", "buzzer"})
        gui.frame()->addElement(Element::createElement(type));
    GUIWriter writer{QDomDocument()};

    // One call serves frames, ports and elements, and a frame brings its elements along. The panel
    // itself and a null pointer give a null element instead.
    const QDomElement frame = writer.serializeObject(gui.frame());
    QCOMPARE(frame.tagName(), QStringLiteral("frame"));
    QCOMPARE(frame.elementsByTagName("element").size(), 2);
    QCOMPARE(writer.serializeObject(port).attribute("name"), QStringLiteral("flow"));
    QCOMPARE(writer.serializeObject(gui.frame()->elements().at(1)).attribute("type"), QStringLiteral("buzzer"));
    QVERIFY(writer.serializeObject(&gui).isNull());
    QVERIFY(writer.serializeObject(nullptr).isNull());
    // Unattached, in the writer's document.
    QVERIFY(frame.parentNode().isNull());
    // Qt compares DOM nodes by identity and not by content, so this holds only if the tag was
    // created in the writer's own document.
    QCOMPARE(frame.ownerDocument(), writer.document());
}

void TestGUIWriter::savingOverAnExistingFile()
{
    // The old content is far longer than an empty panel. Had the save overwritten it in place
    // without shortening the file, a tail of Z would remain after the closing tag.
    QVERIFY(OrvTest::writeFile(path("over.xml"), QByteArray(10000, 'Z')));
    GUI gui(path("over.xml"));
    QVERIFY(saveGUIFile(&gui, path("over.xml")));
    const QByteArray saved = OrvTest::readFile(path("over.xml"));
    QVERIFY(saved.startsWith("<gui"));
    QVERIFY(saved.endsWith("</gui>\n"));
    QVERIFY(!saved.contains('Z'));
}

void TestGUIWriter::savingIntoAMissingFolderFails()
{
    GUI gui(path("p.xml"));
    QVERIFY(!saveGUIFile(&gui, path("no/such/folder/p.xml")));
    // Not even the first missing folder of the path may be created on the way to the failure.
    QVERIFY(!QDir(path("no")).exists());
}

// A panel path that links to a named pipe is refused, naming what it is; the
// pipe stays.
void TestGUIWriter::savingOverALinkToAPipeIsRefused()
{
    QVERIFY(OrvTest::NonRegular::make(QStringLiteral("named pipe"), path("pipe")));
    QVERIFY(QFile::link(path("pipe"), path("piped.xml")));
    // Taken before the save and compared after it, so a pipe that was removed and made anew would
    // be noticed.
    const QString identity = OrvTest::NonRegular::identity(path("pipe"));
    GUI gui(path("piped.xml"));
    QString reason;
    QVERIFY(!saveGUIFile(&gui, path("piped.xml"), &reason));
    QCOMPARE(reason, QStringLiteral("it is a named pipe, not a regular file"));
    QCOMPARE(OrvTest::NonRegular::identity(path("pipe")), identity);
    // isSymLink() looks at the link itself. A save that moved a new file onto the path would have
    // replaced the link and left the pipe alone, which the identity check would not show.
    QVERIFY(QFileInfo(path("piped.xml")).isSymLink());
}

void TestGUIWriter::failedWriteKeepsOldFile()
{
    // A folder of its own, because the listing at the end has to hold this one file and nothing
    // from other tests.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("kept.xml"));
    const QByteArray old = LxTest::panelFile("<frame/>");
    QVERIFY(OrvTest::writeFile(file, old));

    // A file size limit makes the write fail, as a full disk would.
    const OrvTest::ChildResult result = OrvTest::runInChild([&file] {
        // Limits and signal settings apply to a whole process, and a lowered hard limit cannot
        // normally be raised again. The save therefore runs in a child.
        GUI gui(file);
        // Each port takes more than 50 bytes, so a hundred of them come to over 5000 bytes, well
        // past the limit of 512.
        for (int i = 0; i < 100; ++i)
            LxTest::addPort(gui.inputPortsList(), "integer-input", QStringLiteral("port%1").arg(i));
        // By default this signal ends the process at the first write past the limit. When it is
        // ignored, the write returns an error and the save gets to handle it.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit = {512, 512};
        setrlimit(RLIMIT_FSIZE, &limit);
        // The code is inverted: 0 means that the save failed, as it should. _Exit ends the child
        // without running destructors or exit handlers.
        std::_Exit(saveGUIFile(&gui, file) ? 1 : 0);
    });
    QVERIFY(result.exited);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(OrvTest::readFile(file), old);
    // A half-written or temporary file left beside the old one would show up here.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"kept.xml"});
}

// The reader refuses files above its size limit: such a panel is not
// written, and the file there stays.
void TestGUIWriter::fileTooLargeToReadIsNotWritten()
{
    const QByteArray old = LxTest::panelFile("<frame/>");
    QVERIFY(OrvTest::writeFile(path("large.xml"), old));
    GUI gui(path("large.xml"));
    // The name alone has as many characters as a file may have bytes, so the tags around it push
    // the panel over the limit.
    LxTest::addPort(gui.inputPortsList(), "integer-input", QString(int(BoundedRead::MaxFileBytes), 'x'));
    QString reason;
    QVERIFY(!saveGUIFile(&gui, path("large.xml"), &reason));
    // The limit is fixed at 64 * 1024 * 1024 = 67108864, but the size reported depends on the
    // layout around the name, so any number is accepted there.
    QVERIFY2(QRegularExpression("^The file would hold \\d+ bytes, more than the 67108864 bytes allowed$")
                 .match(reason)
                 .hasMatch(),
             qPrintable(reason));
    QCOMPARE(OrvTest::readFile(path("large.xml")), old);
}

void TestGUIWriter::textsThatXmlCannotHoldAreNotWritten_data()
{
    QTest::addColumn<QString>("where"); // "frame", "element N" or "input N", from 1
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason"); // empty: saved, and opened again alike
    // Together the two halves form one character: 0x10000 + (0x3D << 10) + 0x200 = U+1F600. Either
    // one alone, or both in the wrong order, is not a character.
    const QChar high(0xD83D);
    const QChar low(0xDE00);
    QTest::newRow("U+FFFE in a label") << "element 1" << "initialText" << QStringLiteral("a\uFFFEb")
                                       << "Property \"initialText\" of element 1 \"title\" holds U+FFFE, which XML "
                                          "cannot hold";
    QTest::newRow("U+FFFF in the frame's name") << "frame" << "name" << QStringLiteral("F\uFFFF")
                                                << "Property \"name\" of the frame holds U+FFFF, which XML cannot hold";
    QTest::newRow("lone high surrogate in a port name")
        << "input 1" << "name" << QString("a") + high
        << "Property \"name\" of input port 1 holds a lone surrogate (U+D83D), which XML cannot hold";
    QTest::newRow("lone low surrogate in an image")
        << "element 2" << "activeImagePath" << QString(low) + ".png"
        << "Property \"activeImagePath\" of element 2 \"lamp\" holds a lone surrogate (U+DE00), which XML cannot "
           "hold";
    // Both halves are misplaced here, but the reason names U+DE00, the one that comes first in the
    // text.
    QTest::newRow("surrogates in reverse order") << "element 1" << "initialText" << QString(low) + high
                                                 << "Property \"initialText\" of element 1 \"title\" holds a lone "
                                                    "surrogate (U+DE00), which XML cannot hold";
    // The accepted row: a proper pair, followed by U+FFFD, the last character XML allows before
    // the two refused above.
    QTest::newRow("surrogate pair") << "element 1" << "initialText" << QString(high) + low + "\uFFFD" << QString();
}

// A text that the file could not hold as it is is refused with its element,
// property and reason: nothing is written, and the file there stays.
void TestGUIWriter::textsThatXmlCannotHoldAreNotWritten()
{
    QFETCH(QString, where);
    QFETCH(QString, property);
    QFETCH(QString, text);
    QFETCH(QString, reason);
    const QString file = path(QStringLiteral("texts.xml"));
    const QByteArray old = LxTest::panelFile("<frame/>");
    QVERIFY(OrvTest::writeFile(file, old));
    GUI gui(file);
    LxTest::addPort(gui.inputPortsList(), "integer-input", QStringLiteral("level"));
    for (const char *type : {"text", "image"})
        gui.frame()->addElement(Element::createElement(QLatin1String(type)));
    // The reasons quote these element names next to the number, while a port is named by its
    // number alone.
    gui.frame()->elements().at(0)->setName(QStringLiteral("title"));
    gui.frame()->elements().at(1)->setName(QStringLiteral("lamp"));
    // "element 2" gives 2 - 1 = 1. "frame" has no second word, which gives 0 - 1 = -1, but the
    // frame's branch below does not use the index.
    const int index = where.section(' ', 1).toInt() - 1;
    QObject *object = where == "frame"             ? static_cast<QObject *>(gui.frame())
                      : where.startsWith("element") ? static_cast<QObject *>(gui.frame()->elements().at(index))
                                                    : static_cast<QObject *>(gui.inputPortsList()->ports().at(index));
    const QVariant value = property == "activeImagePath" ? QVariant::fromValue(ImagePath(text, ImagePath::XMLFolder))
                                                         : QVariant(text);
    // setProperty() returns false for a property the class does not declare, so a misspelt name in
    // the table fails here and does not pass as a text that could be saved.
    QVERIFY(object->setProperty(qPrintable(property), value));

    QString why;
    // One column decides both results: an empty reason means that the save succeeds and leaves why
    // empty.
    QCOMPARE(saveGUIFile(&gui, file, &why), reason.isEmpty());
    QCOMPARE(why, reason);
    if (!reason.isEmpty()) {
        QCOMPARE(OrvTest::readFile(file), old);
        return;
    }
    // Reached only by rows that were saved. The check reads initialText of the first element, so a
    // new row of that kind has to use "element 1" and "initialText".
    const std::unique_ptr<GUI> read(loadGUIFile(file));
    QVERIFY2(read, qPrintable(guiLoadError()));
    QCOMPARE(read->frame()->elements().at(0)->property("initialText").toString(), text);
}

// The moc output is included below because the Q_OBJECT class is declared in a .cpp file and not
// in a header.
ORV_TEST_MAIN(TestGUIWriter)
#include "tst_guiwriter.moc"
