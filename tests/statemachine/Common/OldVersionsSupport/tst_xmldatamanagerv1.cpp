/*
 * Checks how documents of the older, flat machine format are read, both through the old reader on
 * its own and through the current loader, which reports such a document as converted. Before each
 * run init() reads a good base document and resets the machine name that the whole process shares.
 * The table tests edit the text of that base document, write it to a temporary file and expect
 * either a loaded machine or one exact error message. The round trip saves a converted machine in
 * the current format and loads it again. The last test calls the font reading directly on a small
 * document in memory.
 */
#include "Common/AttributeList.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/ExternalFiles.h"
#include "Common/DataStructures/LocalDataModel.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "Common/EditorPreferences.h"
#include "Common/OldVersionsSupport/XmlDataManagerV1.h"
#include "Common/Xml/XmlDataManager.h"

#include "StdStrings.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "XmlDocuments.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

// Start tags as they stand in data/base-v1.xml. The rows use them as search text for their edits,
// so they have to match that file character by character, blanks included; a change there needs
// the same change here.
const char *const closedLine = "<State name=\"Closed\" id=\"2\" entryAction=\"\" exitAction=\"\" whileAction=\"\" type=\"regular\">";
const char *const transition2Line = "<Transition id=\"2\" events=\"\" guard=\"In(open) == 1\" action=\"Out(flow) = 1.5;\" "
                                    "priority=\"1\" srcStateId=\"2\" dstStateId=\"3\">";

} // namespace

// The slots run in the order of their declaration, and each one ending in _data fills the table
// for the slot of the same name.
class TestXmlDataManagerV1 : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void convertsFlatMachine();
    void loadsThroughCurrentReader();
    void brokenDocument_data();
    void brokenDocument();
    void failedConversion();
    void fontNode_data();
    void fontNode();

private:
    QString write(const QByteArray &text);

    // Lives as long as the test object, so the runs share one folder, which is removed with its
    // files when the object goes.
    QTemporaryDir folder_;
    // Text of the unedited base document; the tests build edited copies and leave it as it is.
    QByteArray base_;
};

// Qt Test calls this before every test function and every table row. The reset of machineName_
// matters because the preferences are a single shared instance: loadsThroughCurrentReader() leaves
// "Valve" there, and the later checks for "Before" would fail without it.
void TestXmlDataManagerV1::init()
{
    QVERIFY(folder_.isValid());
    base_ = OrvTest::readFile(QFINDTESTDATA("data/base-v1.xml"));
    // Stops the run here when the data file gives no text, rather than letting each row fail on
    // edits that find nothing.
    QVERIFY(!base_.isEmpty());
    EditorPreferences::instance()->machineName_ = QStringLiteral("Before");
}

// Puts text into old.xml, over what an earlier call left there, and returns the path. A null
// string stands for a failed write; the callers pass the result straight on to the loader.
QString TestXmlDataManagerV1::write(const QByteArray &text)
{
    const QString path = folder_.filePath(QStringLiteral("old.xml"));
    return OrvTest::writeFile(path, text) ? path : QString();
}

// Calls the old reader directly, without the current loader around it, and checks what a flat
// document turns into in the current data structures.
void TestXmlDataManagerV1::convertsFlatMachine()
{
    XmlDataManagerV1 reader;
    // load() hands over a raw pointer that the caller owns. The unique_ptr frees the machine even
    // when a failing check returns from the function early.
    std::unique_ptr<TopStateData> top(reader.load(OrvTest::pathText(write(base_))));
    QVERIFY2(top, reader.error().c_str());
    QVERIFY(reader.error().empty());
    // The old reader leaves the preferences alone.
    QCOMPARE(EditorPreferences::instance()->machineName_, QStringLiteral("Before"));

    QCOMPARE(top->name(), std::string("Valve"));
    QCOMPARE(top->type(), int(StateData::SuperOr));
    // The top state has no id of its own, unlike the states inside the levels.
    QVERIFY(!top->id().isValid());
    // External files and local variables are there but empty after an old load, so code that
    // follows these pointers needs no special case for converted machines.
    QVERIFY(top->externalFiles()->headerFiles.empty());
    QVERIFY(top->externalFiles()->sourceFiles.empty());
    QCOMPARE(top->localDataModel()->variables.size(), 0);
    QCOMPARE(top->dataModel()->outputs_.at(0).alias, std::string("flow"));
    // The base document declares this output with type="REAL", which the model keeps as the number
    // 6.
    QCOMPARE(top->dataModel()->outputs_.at(0).type, 6);

    StateMachineData *level = top->stateMachine();
    std::vector<StateData *> states;
    // The checks below rely on the order in which getStates() fills the vector: the initial state
    // at 0, Closed with id 2 at 1, and the state with id 3 at 2.
    level->getStates(states);
    QCOMPARE(int(states.size()), 3);
    // States of a flat machine come out without a valid priority, whereas transitions do carry
    // one, as the 1 of transition 2 below shows.
    for (const StateData *state : states)
        QVERIFY(!state->priority().isValid());
    QCOMPARE(states[0]->type(), int(StateData::Initial));
    QCOMPARE(states[1]->name(), std::string("Closed"));
    QCOMPARE(states[1]->hmi().x, 100.0);

    const TransitionData *t2 = level->findTransition(TransitionId(2));
    QVERIFY(t2);
    // Compares pointers, not names: srcStateId="2" and dstStateId="3" must have been resolved to
    // the very state objects that the level holds.
    QCOMPARE(t2->source(), states[1]);
    QCOMPARE(t2->destination(), states[2]);
    QCOMPARE(t2->guard(), std::string("In(open) == 1"));
    QCOMPARE(t2->action(), std::string("Out(flow) = 1.5;"));
    QCOMPARE(t2->priority().value(), 1);
    QCOMPARE(t2->hmi().startPoint, QPointF(150, 150.5));
    // The link has to exist from both sides, the transition knowing its states and the states
    // knowing the transition. The cast is there because the containers hold non-const pointers;
    // looking one up changes nothing.
    QVERIFY(states[1]->outgoing().count(const_cast<TransitionData *>(t2)));
    QVERIFY(states[2]->incoming().count(const_cast<TransitionData *>(t2)));
}

// Takes an old document through the whole life of a machine: load with conversion, save, load as a
// current document, save again. The second save must say the same as the first.
void TestXmlDataManagerV1::loadsThroughCurrentReader()
{
    const QString path = write(base_);
    std::string error;
    // Starts as false, so the true expected below can come from load() alone.
    bool converted = false;
    std::unique_ptr<TopStateData> top(XmlDataManager::load(&error, OrvTest::pathText(path), &converted));
    QVERIFY2(top, error.c_str());
    QVERIFY(converted);
    // The converted machine keeps its name when it is saved.
    QCOMPARE(EditorPreferences::instance()->machineName_, QStringLiteral("Valve"));

    const QString savedPath = folder_.filePath(QStringLiteral("new.xml"));
    QVERIFY(XmlDataManager::save(&error, top.get(), OrvTest::pathText(savedPath)));
    const QByteArray saved = OrvTest::readFile(savedPath);
    QDomDocument document;
    QVERIFY(document.setContent(saved));
    // Saving writes the current version number, whatever version the machine was loaded from. This
    // is what makes the next load skip the conversion.
    QCOMPARE(document.documentElement().attribute(QStringLiteral("version")), QStringLiteral("2.1"));
    QCOMPARE(document.documentElement().attribute(QStringLiteral("name")), QStringLiteral("Valve"));

    std::unique_ptr<TopStateData> again(XmlDataManager::load(&error, OrvTest::pathText(savedPath), &converted));
    QVERIFY2(again, error.c_str());
    // The flag was still true from the first load, so this also shows that load() sets it back for
    // a document in the current format.
    QVERIFY(!converted);
    QCOMPARE(again->stateMachine()->findTransition(TransitionId(3))->guard(), std::string("In(open) == 0"));
    const QString againPath = folder_.filePath(QStringLiteral("again.xml"));
    QVERIFY(XmlDataManager::save(&error, again.get(), OrvTest::pathText(againPath)));
    // Both texts are brought to a canonical form first, so the comparison is about content. A
    // value lost or altered between reading and writing would make the second save differ.
    QCOMPARE(OrvTest::canonicalXml(OrvTest::readFile(againPath)), OrvTest::canonicalXml(saved));
}

// Several rows carry two faults at once. They pin down the order of the reader's checks, since
// only the first fault found is reported.
void TestXmlDataManagerV1::brokenDocument_data()
{
    // As in the reader test of the current format: edits apply one after the
    // other, {L} is the line of edit lineEdit, {ANY} ends a prefix and an empty
    // message means the document loads.
    OrvTest::addBrokenDocumentColumns();
    const auto row = OrvTest::addBrokenDocumentRow;
    const QString closed = QLatin1String(closedLine);
    const QString t2 = QLatin1String(transition2Line);
    // A pair with the same text on both sides changes nothing but still counts as an edit, which
    // gives lineEdit a place to point at. Here edit 0 is the state's line, edit 1 its Hmi line and
    // edit 2 the first one that a row appends.
    const QStringList closedHmi = QStringList{closed, closed, "<Hmi ", "<Hmi "};
    const QStringList t2Hmi = QStringList{t2, t2, "<Hmi ", "<Hmi "};

    // A comment ahead of the root is refused here with or without an XML declaration, while the
    // current reader accepts one. A document that simply lacks the declaration loads.
    row("comment after declaration", {"<Orvane ", "<!-- c -->\n<Orvane "}, "\"Orvane\" root node not found");
    row("no declaration", {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", ""}, "");
    row("comment without declaration", {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", "<!-- c -->\n"},
        "\"Orvane\" root node not found");
    row("root in other case", {"<Orvane ", "<ORVANE ", "</Orvane>", "</ORVANE>"}, "\"Orvane\" root node not found");
    // Both attributes are gone, and the name is the one reported. An empty name, as in the next
    // row, is no fault.
    row("no name nor version", {"name=\"Valve\" version=\"1.0\"", ""}, "Orvane attribute \"name\" not found");
    row("empty name", {"name=\"Valve\"", "name=\"\""}, "");
    row("no version", {" version=\"1.0\">", ">"}, "Orvane attribute \"version\" not found");
    row("version 1..0", {"version=\"1.0\">", "version=\"1..0\">"}, "Orvane attribute \"version\" bad format: 1..0");
    // The old reader has the same upper limit as the current one, version 2.1, and no lower one
    // down to 0.5, which loads.
    row("version 2.2", {"version=\"1.0\">", "version=\"2.2\">"},
        "Cannot read the file, file version (2.2) is not compatible with the current software version 2.1");
    row("version 0.5", {"version=\"1.0\">", "version=\"0.5\">"}, "");
    row("no data model, states nor transitions",
        {"<DataModel>", "<Lost>", "</DataModel>", "</Lost>", "<States>", "<Lost>", "</States>", "</Lost>"},
        "\"DataModel\" node not found");
    row("no Input, bad Output", {"<Input>", "<Lost>", "</Input>", "</Lost>", "type=\"REAL\"", "type=\"real\""},
        "\"DataModel/Input\" node not found");
    // Positions must differ within one group of entries; the added entry claims position 0, which
    // the base document already uses.
    row("entries twice at one position", {"<Input>", "<Input>\n   <Attribute alias=\"b\" type=\"INT8\" multiplicity=\"1\" position=\"0\"/>"},
        "\"DataModel/Input/Attribute\" \"position\" attribute duplicated");
    row("no States", {"<States>", "<Lost>", "</States>", "</Lost>"}, "\"States\" node not found");
    row("no Transitions", {"<Transitions>", "<Lost>", "</Transitions>", "</Lost>"}, "\"Transitions\" node not found");
    // The edit puts an empty element in front and turns the old one into Lost, which hides its
    // content while the document stays well-formed. A machine without states or transitions is
    // valid.
    row("empty States and Transitions", {"<States>", "<States/><Lost>", "</States>", "</Lost>", "<Transitions>", "<Transitions/><Lost>", "</Transitions>", "</Lost>"}, "");
    // The old reader looks for States directly below the root, so wrapping the lists in a
    // StateMachine element, as the current format does, hides them from it.
    row("current body", {"<States>", "<StateMachine><States>", "</Transitions>", "</Transitions></StateMachine>"},
        "\"States\" node not found");

    // The flat format knows neither super states nor history and junction states. "Regular" shows
    // that the comparison is case-sensitive.
    const char *const refusedTypes[] = {"super_or", "history", "junction", "Regular"};
    for (const char *type : refusedTypes) {
        // Filled in by hand because the row name is put together at run time; Qt Test keeps its
        // own copy of it. The values follow the order of the columns: edits, lineEdit, message.
        QTest::newRow(qPrintable(QStringLiteral("state type %1").arg(type)))
            << QStringList{QStringLiteral("type=\"regular\""), QStringLiteral("type=\"%1\"").arg(type)} << 0
            << QStringLiteral("States/State node at line {L} attribute  \"type\" is not valid");
    }
    // What the flat format does not know does not stop the load: an extra priority attribute and a
    // nested level both pass.
    row("state with priority", {closed, QString(closed).replace("type=", "priority=\"3\" type=")}, "");
    row("state with nested level", {closed, closed + "<StateMachine/>"}, "");
    row("state without whileAction and type", {closed, QString(closed).remove(" whileAction=\"\" type=\"regular\"")},
        "States/State node at line {L} attribute  \"whileAction\" not found");
    row("state without name", {closed, QString(closed).remove("name=\"Closed\" ")},
        "States/State node at line {L} attribute  \"name\" not found");
    // The type is checked before the id, so a state with both faults is reported for its type.
    row("refused type and bad id", {closed, QString(closed).replace("id=\"2\"", "id=\"x\"").replace("regular", "junction")},
        "States/State node at line {L} attribute  \"type\" is not valid");
    row("state id negative", {closed, QString(closed).replace("id=\"2\"", "id=\"-1\"")},
        "States/State node at line {L} attribute  \"id\" is not valid");
    row("state without Hmi", {closed, closed, "<Hmi ", "<Lost ", "</Hmi>", "</Lost>"},
        "States/State/Hmi node at line {L} not found");
    row("state id twice", {"name=\"Opened\" id=\"3\"", "name=\"Opened\" id=\"2\""},
        "States/State node at line {L} state with  id 2 duplicated");
    // The duplicate id goes unreported because of the missing width: a state is read whole, its
    // Hmi included, before its id is compared with the others.
    row("state id twice, Hmi without width", {"name=\"Opened\" id=\"3\"", "name=\"Opened\" id=\"2\"", "<Hmi width=\"144\" ", "<Hmi "},
        "States/State/Hmi node at line {L} attribute \"width\" not found", 1);
    row("Point without y", closedHmi + QStringList{" y=\"50\"", ""}, "Point node attribute \"y\" at line {L} not found", 2);
    // Reals read as in the current format: finite numbers only.
    row("Hmi width nan", closedHmi + QStringList{"width=\"144\"", "width=\"nan\""},
        "States/State/Hmi node at line {L} attribute \"width\" is not valid", 1);
    row("Point x -inf", closedHmi + QStringList{"x=\"100\"", "x=\"-inf\""},
        "Point node attribute \"x\" at line {L} is not valid", 2);
    // Any finite number will do, with no check of the range: a negative radius and a zero
    // coordinate load.
    row("Hmi radius -0.5, Point x 0",
        closedHmi + QStringList{"radius=\"8\"", "radius=\"-0.5\"", "x=\"100\"", "x=\"0\""}, "");

    // The old format insists on the events attribute; the current reader loads a transition
    // without it.
    row("transition without events", {t2, QString(t2).remove(" events=\"\"")},
        "Transitions/Transition node at line {L} attribute \"events\" not found");
    row("transition without priority and srcStateId", {t2, QString(t2).remove(" priority=\"1\"").remove(" srcStateId=\"2\"")},
        "Transitions/Transition node at line {L} attribute \"priority\" not found");
    // Both ends are bad and the destination is reported, so it is parsed before the source.
    row("transition ends no numbers", {t2, QString(t2).replace("srcStateId=\"2\"", "srcStateId=\"a\"").replace("dstStateId=\"3\"", "dstStateId=\"b\"")},
        "Transitions/Transition node at line {L} attribute \"dstStateId\" is not valid");
    // The lowest priority accepted is -1, so -5 is refused although it is a number.
    row("transition priority below -1", {t2, QString(t2).replace("priority=\"1\"", "priority=\"-5\"")},
        "Transitions/Transition node at line {L} attribute \"priority\" is not valid");
    row("transition without Hmi", {t2, t2, "<Hmi ", "<Lost ", "</Hmi>", "</Lost>"},
        "Transitions/Transition/Hmi node at line {L} not found");
    row("visible 2", t2Hmi + QStringList{"visible=\"1\"", "visible=\"2\""},
        "Transitions/Transition/Hmi node attribute \"visible\" at line {L} not valid", 1);
    // ControlPoint is looked for before StartPoint, whose absence is therefore not reported.
    row("no StartPoint nor ControlPoint", t2Hmi + QStringList{"<ControlPoint>", "<Lost>", "</ControlPoint>", "</Lost>", "<StartPoint>", "<Lost>", "</StartPoint>", "</Lost>"},
        "Transitions/Transition/Hmi/ControlPoint node at line {L} not found", 1);
    row("transition id twice", {"<Transition id=\"3\"", "<Transition id=\"2\""},
        "Transitions/Transition node at line {L} transition with id 2 duplicated");
    row("end names no state", {t2, QString(t2).replace("dstStateId=\"3\"", "dstStateId=\"7\"")},
        "Transitions/Transition node at line {L} transition with id 2 attribute \"dstStateId\" names state 7, which is not in its level");
    // An end of -1 means that the transition is attached to no state there; with both ends loose
    // it still loads.
    row("loose transition", {t2, QString(t2).replace("srcStateId=\"2\" dstStateId=\"3\"", "srcStateId=\"-1\" dstStateId=\"-1\"")}, "");
}

// Applies the row's edits to the base text and loads the result with a fresh old reader. An empty
// message asks for a machine, any other one for a null result with that error.
void TestXmlDataManagerV1::brokenDocument()
{
    QFETCH(QStringList, edits);
    QFETCH(int, lineEdit);
    QFETCH(QString, message);

    const OrvTest::EditedDocument document = OrvTest::editDocument(base_, edits);
    // Fails the row when its edits could not be applied, since an unchanged document would say
    // nothing about the fault meant.
    QVERIFY2(document.problem.isEmpty(), qPrintable(document.problem));
    XmlDataManagerV1 reader;
    std::unique_ptr<TopStateData> top(reader.load(OrvTest::pathText(write(document.text))));
    // Stands before the branch because it holds either way: the old reader touches the preferences
    // neither when it loads nor when it fails.
    QCOMPARE(EditorPreferences::instance()->machineName_, QStringLiteral("Before"));

    if (message.isEmpty()) {
        QVERIFY2(top, reader.error().c_str());
        return;
    }
    QVERIFY(!top);
    OrvTest::compareLoadError(QString::fromStdString(reader.error()), message, document, lineEdit);
}

// A failure inside the conversion comes back through the current loader with its message
// unchanged. The converted flag is true all the same, so it tells which reader was used and not
// whether the load succeeded.
void TestXmlDataManagerV1::failedConversion()
{
    const OrvTest::EditedDocument broken = OrvTest::editDocument(base_, {"<Transitions>", "<Lost>", "</Transitions>", "</Lost>"});
    std::string error;
    bool converted = false;
    QVERIFY(!XmlDataManager::load(&error, OrvTest::pathText(write(broken.text)), &converted));
    QVERIFY(converted);
    QCOMPARE(error, std::string("\"Transitions\" node not found"));
    QCOMPARE(EditorPreferences::instance()->machineName_, QStringLiteral("Before"));
}

void TestXmlDataManagerV1::fontNode_data()
{
    // The columns family and size hold what the caller's variables contain afterwards. Rows that
    // expect a message therefore list "Old" and 5, the values set before the call.
    QTest::addColumn<QString>("element");
    QTest::addColumn<std::string>("family");
    QTest::addColumn<int>("size");
    QTest::addColumn<std::string>("message");

    QTest::newRow("Arial 10") << "<Font family=\"Arial\" size=\"10\"/>" << std::string("Arial") << 10 << std::string();
    QTest::newRow("empty family, size 0") << "<Font family=\"\" size=\"0\"/>" << std::string() << 0 << std::string();
    // The size only has to be a whole number; zero and negative values are passed on as they are.
    QTest::newRow("negative size") << "<Font family=\"A\" size=\"-3\"/>" << std::string("A") << -3 << std::string();
    QTest::newRow("size ten") << "<Font family=\"A\" size=\"ten\"/>" << std::string("Old") << 5
                              << std::string("Font node attribute \"size\" at line 2 is not valid");
    QTest::newRow("size 10.5") << "<Font family=\"A\" size=\"10.5\"/>" << std::string("Old") << 5
                               << std::string("Font node attribute \"size\" at line 2 is not valid");
    QTest::newRow("size empty") << "<Font family=\"A\" size=\"\"/>" << std::string("Old") << 5
                                << std::string("Font node attribute \"size\" at line 2 is not valid");
    QTest::newRow("no size") << "<Font family=\"A\"/>" << std::string("Old") << 5
                             << std::string("Font node attribute \"size\" at line 2 not found");
    // With both attributes at fault the missing family is reported, so it is checked first.
    QTest::newRow("no family, bad size") << "<Font size=\"x\"/>" << std::string("Old") << 5
                                         << std::string("Font node attribute \"family\" at line 2 not found");
}

void TestXmlDataManagerV1::fontNode()
{
    QFETCH(QString, element);
    QFETCH(std::string, family);
    QFETCH(int, size);
    QFETCH(std::string, message);

    QDomDocument document;
    QVERIFY(document.setContent(QStringLiteral("<Hmi>\n") + element + QStringLiteral("\n</Hmi>")));
    std::string error;
    XmlDataManager reader(&document, &error);
    // A failed read leaves the record as it was.
    std::string readFamily = "Old";
    int readSize = 5;
    // The return value must agree with the message: true exactly when no error is expected.
    // firstChildElement() steps over the line break, which is a text node.
    QCOMPARE(reader.readFont(document.documentElement().firstChildElement(), readFamily, readSize), message.empty());
    QCOMPARE(error, message);
    QCOMPARE(readFamily, family);
    QCOMPARE(readSize, size);
}

// The class is declared in a .cpp file, so its generated meta-object code has to be included
// below, after the class.
ORV_TEST_MAIN(TestXmlDataManagerV1)
#include "tst_xmldatamanagerv1.moc"
