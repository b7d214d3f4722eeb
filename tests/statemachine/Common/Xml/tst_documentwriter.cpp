/*
 * Saves state machine models through XmlDataManager::save() and checks the XML that comes out,
 * along with the errors reported when the document cannot be written. Most tests build a model by
 * hand or with MachineBuilder, hand it to saveAndParse() and compare child order and attribute
 * values in the parsed tree. Tests on exact bytes or on failures call save() themselves, because
 * they need the raw file or the error text. The root element takes its name from the shared
 * EditorPreferences object, so init() sets that name before a test starts.
 */
#include "Common/AttributeList.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/ExternalFiles.h"
#include "Common/DataStructures/LocalDataModel.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "Common/EditorPreferences.h"
#include "Common/Xml/RealText.h"
#include "Common/Xml/XmlDataManager.h"

#include "ChildProcess.h"
#include "MachineBuilder.h"
#include "NonRegularFiles.h"
#include "StdStrings.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/resource.h>

namespace {

// The tag names of the child elements of element, in order.
QStringList childTags(const QDomElement &element)
{
    // A null element has no children and gives an empty list, so a missing parent shows up as a
    // failed comparison in the caller, not as a crash.
    QStringList tags;
    // Stepping from element to element skips text and comments, so white space between tags cannot
    // change the result.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        tags << child.tagName();
    return tags;
}

// The values of attribute of the children of element.
QStringList childAttributes(const QDomElement &element, const QString &attribute)
{
    // A child without the attribute adds an empty string. The list therefore keeps one entry per
    // child, and its positions can be compared with those of another attribute.
    QStringList values;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        values << child.attribute(attribute);
    return values;
}

} // namespace

class TestDocumentWriter : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void emptyMachine();
    void levelsInIdOrder();
    void superStateLayout();
    void transitionValues();
    void reals_data();
    void reals();
    void dataEntries();
    void rootNameFromPreferences();
    void externalFilesAsStored();
    void missingFolder();
    void linkToAPipeIsRefused();
    void failedWriteKeepsOldDocument();

private:
    // Saves top and parses the result; fails the test when either fails.
    QDomDocument saveAndParse(const TopStateData *top);

    // Lives as long as the test object and is shared by the tests, so files of earlier tests may
    // still lie in it. A test that checks the folder's whole content needs a folder of its own.
    QTemporaryDir folder_;
};

void TestDocumentWriter::init()
{
    QVERIFY(folder_.isValid());
    // rootNameFromPreferences() changes this name for the whole process. Without the reset, a test
    // that runs after it would find the changed name in its root element.
    EditorPreferences::instance()->machineName_ = QStringLiteral("StateMachine");
}

QDomDocument TestDocumentWriter::saveAndParse(const TopStateData *top)
{
    // The same file is overwritten by the next call; what a test keeps is the parsed tree in
    // memory.
    const QString path = folder_.filePath(QStringLiteral("saved.xml"));
    std::string error;
    QDomDocument document;
    if (!XmlDataManager::save(&error, top, OrvTest::pathText(path))) {
        // qFail() marks the running test as failed but does not leave the test function, which
        // goes on with the empty document returned here. Lookups in it give null elements and
        // empty strings. QFAIL cannot stand here, since its bare return does not fit a function
        // that returns a value.
        QTest::qFail(error.c_str(), __FILE__, __LINE__);
        return document;
    }
    if (!document.setContent(OrvTest::readFile(path)))
        QTest::qFail("saved document does not parse", __FILE__, __LINE__);
    return document;
}

void TestDocumentWriter::emptyMachine()
{
    // The model's name differs from the one in the preferences, so the root line expected below
    // also shows which of the two is written.
    const TopStateData top("Other");
    const QString path = folder_.filePath(QStringLiteral("empty.xml"));
    // The text set beforehand proves that a successful save leaves the error string alone.
    std::string error = "untouched";
    QVERIFY(XmlDataManager::save(&error, &top, OrvTest::pathText(path)));
    QCOMPARE(error, std::string("untouched"));

    const QByteArray bytes = OrvTest::readFile(path);
    QVERIFY(bytes.endsWith('\n'));
    QVERIFY(!bytes.contains('\r'));
    // Eighteen lines that each end in '\n' split into nineteen pieces, the last of them empty.
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast(); // after the last line end
    QCOMPARE(lines.size(), 18);
    // Fixes the format byte for byte: one space of indent per level, the order of the attributes,
    // and empty lists written as self-closing elements instead of being left out.
    const QList<QByteArray> expected = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
        "<Orvane name=\"StateMachine\" version=\"2.1\">",
        " <ExternalResources>",
        "  <HeaderFiles/>",
        "  <SourceFiles/>",
        " </ExternalResources>",
        " <DataModel>",
        "  <Input/>",
        "  <Output/>",
        "  <LocalVariables/>",
        "  <EventsIn/>",
        "  <EventsOut/>",
        " </DataModel>",
        " <StateMachine>",
        "  <States/>",
        "  <Transitions/>",
        " </StateMachine>",
        "</Orvane>",
    };
    QCOMPARE(lines, expected);
}

// States and transitions are added out of order, and the file must list both by rising id, so that
// it does not depend on the order of editing.
void TestDocumentWriter::levelsInIdOrder()
{
    OrvTest::MachineBuilder machine("r5 r2 r9");
    machine.addTransition(-1, 7, 5, 2);
    machine.addTransition(-1, 3, 9, 5);
    // A transition with no state at either end is still written, with -1 for both.
    machine.addTransition(-1, 4, -1, -1);
    const QDomDocument document = saveAndParse(machine.top());
    const QDomElement level = document.documentElement().firstChildElement(QStringLiteral("StateMachine"));
    QCOMPARE(childAttributes(level.firstChildElement(QStringLiteral("States")), QStringLiteral("id")),
             (QStringList{"2", "5", "9"}));
    const QDomElement transitions = level.firstChildElement(QStringLiteral("Transitions"));
    QCOMPARE(childAttributes(transitions, QStringLiteral("id")), (QStringList{"3", "4", "7"}));
    // Follows the sorted ids 3, 4 and 7: transition 3 starts at state 9, transition 4 at none and
    // transition 7 at state 5.
    QCOMPARE(childAttributes(transitions, QStringLiteral("srcStateId")), (QStringList{"9", "-1", "5"}));
    QCOMPARE(childAttributes(transitions, QStringLiteral("dstStateId")), (QStringList{"5", "-1", "2"}));
    QCOMPARE(childAttributes(level.firstChildElement(QStringLiteral("States")), QStringLiteral("priority")),
             (QStringList{"-1", "-1", "-1"}));
}

// The text builds state 1, which holds state 2, which holds state 3, with junction 4 beside state
// 1. The checks walk down that nesting, where a super state repeats the StateMachine and States
// elements inside itself.
void TestDocumentWriter::superStateLayout()
{
    OrvTest::MachineBuilder machine("a1{o2{r3}} j4");
    // Goes into the inner super state, so finding it there shows that local data is written with
    // its own state and not with the outer one.
    machine.superState(2)->localDataModel()->variables.add(1, 2, "ticks");
    machine.superState(1)->superHmi().width = 600;
    const QDomDocument document = saveAndParse(machine.top());

    const QDomElement andState =
        document.documentElement().firstChildElement(QStringLiteral("StateMachine")).firstChildElement(QStringLiteral("States")).firstChildElement();
    QCOMPARE(andState.attribute(QStringLiteral("type")), QStringLiteral("super_and"));
    // The nested machine comes before the state's own data and layout, and both kinds of super
    // state use this order.
    QCOMPARE(childTags(andState), (QStringList{"StateMachine", "LocalDataModel", "HmiSuperState", "Hmi"}));
    QCOMPARE(andState.firstChildElement(QStringLiteral("HmiSuperState")).attribute(QStringLiteral("width")),
             QStringLiteral("600"));
    const QDomElement orState =
        andState.firstChildElement(QStringLiteral("StateMachine")).firstChildElement(QStringLiteral("States")).firstChildElement();
    QCOMPARE(orState.attribute(QStringLiteral("type")), QStringLiteral("super_or"));
    QCOMPARE(childTags(orState), (QStringList{"StateMachine", "LocalDataModel", "HmiSuperState", "Hmi"}));
    const QDomElement variable =
        orState.firstChildElement(QStringLiteral("LocalDataModel")).firstChildElement(QStringLiteral("Variables")).firstChildElement();
    QCOMPARE(variable.attribute(QStringLiteral("alias")), QStringLiteral("ticks"));
    QCOMPARE(variable.attribute(QStringLiteral("type")), QStringLiteral("INT32"));
    const QDomElement regular =
        orState.firstChildElement(QStringLiteral("StateMachine")).firstChildElement(QStringLiteral("States")).firstChildElement();
    // A regular state has neither a nested machine nor local data, and no empty elements stand in
    // for them.
    QCOMPARE(childTags(regular), QStringList{"Hmi"});
    QCOMPARE(childTags(regular.firstChildElement()), (QStringList{"Position", "Font"}));
    // Id 4 follows id 1 on the top level, so the junction is the next sibling of the outer super
    // state.
    const QDomElement junction = andState.nextSiblingElement();
    QCOMPARE(junction.attribute(QStringLiteral("type")), QStringLiteral("junction"));
    QCOMPARE(childTags(junction), QStringList{"Hmi"});
}

// The six points get twelve different coordinates, so two points swapped by the writer, or an x
// swapped with a y, cannot go unnoticed.
void TestDocumentWriter::transitionValues()
{
    OrvTest::MachineBuilder machine("i1 r2");
    TransitionData *transition = machine.addTransition(-1, 1, 1, 2);
    transition->setPriority(TransitionPriority(2));
    TransitionHmi &hmi = transition->hmi();
    hmi.startPoint = QPointF(1, 2);
    hmi.controlPoint = QPointF(3, 4);
    hmi.endPoint = QPointF(5, 6);
    hmi.priorityPoint = QPointF(7, 8);
    hmi.actionPoint = QPointF(9, 10);
    hmi.guardPoint = QPointF(11, 12);
    hmi.fontFamily = "Serif";
    hmi.fontSize = 7;
    hmi.visible = true;
    const QDomDocument document = saveAndParse(machine.top());

    const QDomElement element = document.documentElement()
                                    .firstChildElement(QStringLiteral("StateMachine"))
                                    .firstChildElement(QStringLiteral("Transitions"))
                                    .firstChildElement();
    QCOMPARE(element.attribute(QStringLiteral("priority")), QStringLiteral("2"));
    const QDomElement hmiElement = element.firstChildElement(QStringLiteral("Hmi"));
    QCOMPARE(hmiElement.attribute(QStringLiteral("visible")), QStringLiteral("1"));
    // This comparison must stay ahead of the loop below, which relies on a Font element being
    // there.
    QCOMPARE(childTags(hmiElement),
             (QStringList{"ActionPoint", "ControlPoint", "EndPoint", "GuardPoint", "PriorityPoint", "StartPoint", "Font"}));
    QStringList points;
    // Stops at Font, the last child. Without a Font the loop would not end, because the sibling of
    // a null element is again null and its tag name is empty.
    for (QDomElement e = hmiElement.firstChildElement(); e.tagName() != QLatin1String("Font"); e = e.nextSiblingElement()) {
        const QDomElement point = e.firstChildElement(QStringLiteral("Point"));
        points << point.attribute(QStringLiteral("x")) + QLatin1Char(',') + point.attribute(QStringLiteral("y"));
    }
    // The order is that of the element names, not of the assignments above: the action point 9,10
    // comes first and the start point 1,2 last.
    QCOMPARE(points, (QStringList{"9,10", "3,4", "5,6", "11,12", "7,8", "1,2"}));
    const QDomElement font = hmiElement.firstChildElement(QStringLiteral("Font"));
    QCOMPARE(font.attribute(QStringLiteral("family")), QStringLiteral("Serif"));
    QCOMPARE(font.attribute(QStringLiteral("size")), QStringLiteral("7"));
}

// The expected texts are those of sixteen significant digits with trailing zeros dropped, and with
// an exponent once the number is very small or needs more than sixteen digits before the point.
void TestDocumentWriter::reals_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 144.0 << "144";
    QTest::newRow("half") << 80.5 << "80.5";
    QTest::newRow("tenth") << 0.1 << "0.1";
    QTest::newRow("third") << 1.0 / 3.0 << "0.3333333333333333";
    // Tells sixteen digits from fifteen, which would round the last digit up to 7.
    QTest::newRow("two thirds") << 2.0 / 3.0 << "0.6666666666666666";
    // The sign of a negative zero is kept, although -0.0 == 0.0 holds.
    QTest::newRow("negative zero") << -0.0 << "-0";
    QTest::newRow("negative") << -12.25 << "-12.25";
    QTest::newRow("small") << 0.00001 << "1e-05";
    QTest::newRow("large") << 1e16 << "1e+16";
    // Sixteen digits before the point still fit without an exponent; 1e16 in the row above has
    // seventeen and gets one.
    QTest::newRow("just below exponent") << 1234567890123456.0 << "1234567890123456";
    // The difference from 0.3 lies in the seventeenth digit, so it is rounded away.
    QTest::newRow("seventeen digits") << 0.30000000000000004 << "0.3";
}

// Checks realText() alone and then the same value as a state's width in a saved document, so a
// writer that formats numbers in another way fails even if the function is right.
void TestDocumentWriter::reals()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(realText(value), text);

    OrvTest::MachineBuilder machine("r1");
    machine.state(1)->hmi().width = value;
    const QDomDocument document = saveAndParse(machine.top());
    const QDomElement hmi = document.documentElement()
                                .firstChildElement(QStringLiteral("StateMachine"))
                                .firstChildElement(QStringLiteral("States"))
                                .firstChildElement()
                                .firstChildElement(QStringLiteral("Hmi"));
    QCOMPARE(hmi.attribute(QStringLiteral("width")), text);
}

// The numbers passed to add() are the multiplicity and a type code. In the file the code becomes a
// name, such as 0 to INT8, 6 to REAL and 3 to UINT8.
void TestDocumentWriter::dataEntries()
{
    TopStateData top("M");
    top.dataModel()->outputs_.add(1, 0, "a");
    top.dataModel()->outputs_.add(4, 6, "b");
    // Code 9 has no type name. The entry is still written, as "undefined", and the save succeeds.
    top.dataModel()->outputs_.add(1, 9, "c");
    top.dataModel()->inputEvents_.add(1, 3, "go");
    const QDomDocument document = saveAndParse(&top);
    const QDomElement model = document.documentElement().firstChildElement(QStringLiteral("DataModel"));
    QCOMPARE(childTags(model), (QStringList{"Input", "Output", "LocalVariables", "EventsIn", "EventsOut"}));
    const QDomElement outputs = model.firstChildElement(QStringLiteral("Output"));
    QCOMPARE(childAttributes(outputs, QStringLiteral("alias")), (QStringList{"a", "b", "c"}));
    QCOMPARE(childAttributes(outputs, QStringLiteral("type")), (QStringList{"INT8", "REAL", "undefined"}));
    QCOMPARE(childAttributes(outputs, QStringLiteral("multiplicity")), (QStringList{"1", "4", "1"}));
    // The position is the entry's index in its list, counted from 0 in the order of adding.
    QCOMPARE(childAttributes(outputs, QStringLiteral("position")), (QStringList{"0", "1", "2"}));
    QCOMPARE(childAttributes(model.firstChildElement(QStringLiteral("EventsIn")), QStringLiteral("type")),
             QStringList{"UINT8"});
}

void TestDocumentWriter::rootNameFromPreferences()
{
    const TopStateData top("Other");
    EditorPreferences::instance()->machineName_ = QStringLiteral("Pump");
    QCOMPARE(saveAndParse(&top).documentElement().attribute(QStringLiteral("name")), QStringLiteral("Pump"));

    // The name is a model text: what Latin-1 cannot hold becomes '?'.
    EditorPreferences::instance()->machineName_ = QString::fromUtf8("K\xc3\xbchler\xe2\x82\xac");
    // U+00FC fits into Latin-1 and survives, while the euro sign, U+20AC, does not and becomes the
    // question mark.
    QCOMPARE(saveAndParse(&top).documentElement().attribute(QStringLiteral("name")),
             QString::fromUtf8("K\xc3\xbchler?"));
}

void TestDocumentWriter::externalFilesAsStored()
{
    TopStateData top("M");
    auto *files = new ExternalFiles;
    ExternalFile header;
    // The two paths differ here, so the check on the file attribute shows that the relative one is
    // written, unchanged.
    header.relativePath = QStringLiteral("../inc/a.h");
    header.absolutePath = QStringLiteral("/elsewhere/inc/a.h");
    header.onSimulation = true;
    files->headerFiles.push_back(header);
    ExternalFile source;
    // A file whose relative path is really an absolute one keeps it; the writer does not turn it
    // into a path relative to the document.
    source.relativePath = QStringLiteral("/opt/src/b.c");
    source.absolutePath = QStringLiteral("/opt/src/b.c");
    source.onGeneration = true;
    files->sourceFiles.push_back(source);
    top.setExternalFiles(files);

    const QDomElement resources =
        saveAndParse(&top).documentElement().firstChildElement(QStringLiteral("ExternalResources"));
    QCOMPARE(childTags(resources), (QStringList{"HeaderFiles", "SourceFiles"}));
    const QDomElement h = resources.firstChildElement(QStringLiteral("HeaderFiles")).firstChildElement();
    QCOMPARE(h.attribute(QStringLiteral("file")), QStringLiteral("../inc/a.h"));
    QCOMPARE(h.attribute(QStringLiteral("onSimulation")), QStringLiteral("1"));
    QCOMPARE(h.attribute(QStringLiteral("onGeneration")), QStringLiteral("0"));
    const QDomElement s = resources.firstChildElement(QStringLiteral("SourceFiles")).firstChildElement();
    QCOMPARE(s.attribute(QStringLiteral("file")), QStringLiteral("/opt/src/b.c"));
    QCOMPARE(s.attribute(QStringLiteral("onSimulation")), QStringLiteral("0"));
    QCOMPARE(s.attribute(QStringLiteral("onGeneration")), QStringLiteral("1"));
}

void TestDocumentWriter::missingFolder()
{
    const TopStateData top("M");
    const QString path = folder_.filePath(QStringLiteral("no/such/folder/m.xml"));
    std::string error;
    QVERIFY(!XmlDataManager::save(&error, &top, OrvTest::pathText(path)));
    // What follows the prefix is the reason for the failure, whose wording may differ between
    // systems, so the test asks only that there is some text.
    const std::string prefix = "Error while open file " + OrvTest::pathText(path) + ": ";
    QVERIFY2(error.compare(0, prefix.size(), prefix) == 0 && error.size() > prefix.size(), error.c_str());
    // A failed save must not create the folders that were missing, not even the first of them.
    QVERIFY(!QDir(folder_.filePath(QStringLiteral("no"))).exists());
}

// A document path that links to a named pipe is refused, naming what it is;
// the pipe stays.
void TestDocumentWriter::linkToAPipeIsRefused()
{
    const QString pipe = folder_.filePath(QStringLiteral("pipe"));
    const QString path = folder_.filePath(QStringLiteral("m.xml"));
    QVERIFY(OrvTest::NonRegular::make(QStringLiteral("named pipe"), pipe));
    QVERIFY(QFile::link(pipe, path));
    // Taken before the save, so that a pipe removed and made anew under the same name would be
    // noticed afterwards.
    const QString identity = OrvTest::NonRegular::identity(pipe);
    const TopStateData top("M");
    std::string error;
    // Nothing reads from the pipe. An ordinary blocking open for writing would wait for a reader
    // and hang the test, so the kind of file has to be found out before that.
    QVERIFY(!XmlDataManager::save(&error, &top, OrvTest::pathText(path)));
    QCOMPARE(error, "Error while open file " + OrvTest::pathText(path) + ": it is a named pipe, not a regular file");
    QCOMPARE(OrvTest::NonRegular::identity(pipe), identity);
    // The link must survive too; putting a new regular file in its place would also get round the
    // pipe, but would destroy the link.
    QVERIFY(QFileInfo(path).isSymLink());
}

void TestDocumentWriter::failedWriteKeepsOldDocument()
{
    // A folder of its own, because the last check lists all files in it and folder_ holds those of
    // other tests.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("kept.xml"));
    const QByteArray old = "<Orvane/>\n";
    QVERIFY(OrvTest::writeFile(path, old));

    // A file size limit makes the write fail, as a full disk would.
    const OrvTest::ChildResult result = OrvTest::runInChild([&path] {
        // Six states make the document longer than the 512 bytes allowed below, so the limit is
        // reached during the save.
        OrvTest::MachineBuilder machine("i1 r2 r3 r4 r5 r6");
        // By default this signal ends the process. When it is ignored, the write returns an error
        // instead, which is what save() has to handle.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit = {512, 512};
        // The limit holds for the whole process, and the hard limit is lowered as well, so it
        // cannot simply be lifted again. This is why the save runs in a child.
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        const bool saved = XmlDataManager::save(&error, machine.top(), OrvTest::pathText(path));
        std::fprintf(stderr, "%s", error.c_str());
        // Needed before _Exit(), which does not promise to flush open streams.
        std::fflush(stderr);
        // Here 0 means that the save failed as expected and 1 that it succeeded. _Exit() runs no
        // destructors or exit handlers, so the child cleans up nothing that the parent still uses.
        std::_Exit(saved ? 1 : 0);
    });
    QVERIFY(result.exited);
    QCOMPARE(result.exitCode, 0);
    // The prefix says "writing", not "open", which proves that the failure came after the file had
    // been opened.
    const QByteArray prefix = "Error while writing file " + QFile::encodeName(path) + ": ";
    QVERIFY2(result.standardError.startsWith(prefix), result.standardError.constData());
    QCOMPARE(OrvTest::readFile(path), old);
    // No half-written file is left beside it.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"kept.xml"});
}

ORV_TEST_MAIN(TestDocumentWriter)
#include "tst_documentwriter.moc"
