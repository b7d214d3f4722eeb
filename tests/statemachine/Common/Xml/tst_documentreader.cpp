/*
 * Checks how the current loader turns a machine document into its data structures and how it
 * refuses faulty ones. Every load goes through a file in a temporary folder, since the loader
 * takes a path. One test compares a whole machine value by value; the tables edit the text of the
 * same base document, one or more faults a row, and expect an exact message with the line of the
 * fault. Further tables cover real numbers, version numbers and nesting depth. The machine name in
 * the shared preferences is watched as well: a successful load changes it, a failed one must not.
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
#include "Common/Xml/XmlDataManager.h"

#include "MachineDocumentText.h"
#include "StdStrings.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "XmlDocuments.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <iterator>
#include <memory>

namespace {

// The transition with id of level, or null.
TransitionData *transition(StateMachineData *level, int id)
{
    return level->findTransition(TransitionId(id));
}

// The line of base.xml that opens the element whose start tag holds marker.
const char *const idleLine =
    "<State name=\"Idle\" id=\"2\" entryAction=\"Out(speed)(0) = 0;&#xa;Var(count) = 0;\" exitAction=\"\" "
    "whileAction=\"\" priority=\"-1\" type=\"regular\">";
// Written with the entities as they stand in the file, &gt; and &amp;, because it is searched for
// in the raw text and not in parsed values.
const char *const transition2Line =
    "<Transition id=\"2\" events=\"start\" guard=\"In(level) &gt; 0.5 &amp;&amp; In(mode) &lt; 2\" "
    "action=\"Var(count)++;\" priority=\"1\" srcStateId=\"2\" dstStateId=\"3\">";

// line without the attribute name.
QString withoutAttribute(const QString &line, const QString &name)
{
    // The blank in front belongs to the match, so that whole attribute names are found and no
    // double blank stays behind: without name, the tag <State name="Idle" id="2" ...> becomes
    // <State id="2" ...>. The value ends at the next quotation mark.
    QString result = line;
    result.remove(QRegularExpression(QStringLiteral(" %1=\"[^\"]*\"").arg(name)));
    return result;
}

// Swaps the value and keeps the attribute in its place. A line without the attribute comes back
// unchanged. The value is used as a regular expression's replacement text, where a backslash
// before a digit has a meaning of its own.
QString withAttribute(const QString &line, const QString &name, const QString &value)
{
    QString result = line;
    result.replace(QRegularExpression(QStringLiteral(" %1=\"[^\"]*\"").arg(name)),
                   QStringLiteral(" %1=\"%2\"").arg(name, value));
    return result;
}


} // namespace

// Each test that takes a table has a slot ending in _data, which Qt Test runs first to fill it.
class TestDocumentReader : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void readsWholeMachine();
    void brokenDocument_data();
    void brokenDocument();
    void reals_data();
    void reals();
    void versions_data();
    void versions();
    void unreadableFiles();
    void failedLoadKeepsMachineName();
    void nesting_data();
    void nesting();

private:
    // Writes text as a document and loads it.
    TopStateData *loadText(const QByteArray &text, std::string &error, bool *converted = nullptr);

    // Shared by the runs; loadText() writes to the same file in it each time.
    QTemporaryDir folder_;
    // Text of data/base.xml, read anew before every run and edited only in copies.
    QByteArray base_;
};

// Runs before every test function and every table row. "Before" is a name that the base document
// does not use, so a later look at machineName_ shows whether a load changed it.
void TestDocumentReader::init()
{
    QVERIFY(folder_.isValid());
    base_ = OrvTest::readFile(QFINDTESTDATA("data/base.xml"));
    QVERIFY(!base_.isEmpty());
    EditorPreferences::instance()->machineName_ = QStringLiteral("Before");
}

// The caller owns the returned machine. Null stands for a failed load, and also for a failed
// write, in which case error and converted keep their values. converted may be left out.
TopStateData *TestDocumentReader::loadText(const QByteArray &text, std::string &error, bool *converted)
{
    const QString path = folder_.filePath(QStringLiteral("machine.xml"));
    if (!OrvTest::writeFile(path, text))
        return nullptr;
    return XmlDataManager::load(&error, OrvTest::pathText(path), converted);
}

// Each part of the base document is checked once against its expected value, from the external
// files down to a junction inside two nested super states.
void TestDocumentReader::readsWholeMachine()
{
    // Both variables start with the value that must not be the outcome of chance: a successful
    // load leaves the error text alone, and sets converted to false for a current document.
    std::string error = "untouched";
    bool converted = true;
    std::unique_ptr<TopStateData> top(loadText(base_, error, &converted));
    QVERIFY2(top, error.c_str());
    QCOMPARE(error, std::string("untouched"));
    QVERIFY(!converted);

    QCOMPARE(top->name(), std::string("Pump"));
    // The name goes to two places, the machine and the shared preferences.
    QCOMPARE(EditorPreferences::instance()->machineName_, QStringLiteral("Pump"));
    QCOMPARE(top->type(), int(StateData::SuperOr));
    // The top state comes from the root element and has no id; ids start with the states of its
    // level.
    QVERIFY(!top->id().isValid());

    // External files: relative entries are resolved against the document's folder.
    const ExternalFiles *files = top->externalFiles();
    QCOMPARE(int(files->headerFiles.size()), 1);
    QCOMPARE(files->headerFiles[0].relativePath, QStringLiteral("inc/pump.h"));
    QCOMPARE(files->headerFiles[0].absolutePath, QDir(folder_.path()).absoluteFilePath(QStringLiteral("inc/pump.h")));
    QVERIFY(files->headerFiles[0].onSimulation);
    QVERIFY(!files->headerFiles[0].onGeneration);
    QCOMPARE(int(files->sourceFiles.size()), 1);
    // An entry that is already absolute is kept as it is, whatever folder the document lies in.
    QCOMPARE(files->sourceFiles[0].absolutePath, QStringLiteral("/opt/lib/motor.c"));
    QVERIFY(!files->sourceFiles[0].onSimulation); // "yes" is no number
    QVERIFY(files->sourceFiles[0].onGeneration);

    // Entries are ordered by position; a missing alias is empty.
    const AttributeList &inputs = top->dataModel()->inputs_;
    // Positions only set the order and may have gaps: the inputs stand at 2, 5 and 9 in the
    // document and get the indexes 0, 1 and 2.
    QCOMPARE(inputs.size(), 3);
    QCOMPARE(inputs.at(0).alias, std::string("mode"));
    QCOMPARE(inputs.at(1).alias, std::string("level"));
    // The input "level" is declared as REAL, which is type 6 with elements of 8 bytes, the size of
    // a double.
    QCOMPARE(inputs.at(1).type, 6);
    QCOMPARE(inputs.at(1).elementSize, 8);
    QCOMPARE(inputs.at(2).alias, std::string());
    QCOMPARE(inputs.at(2).type, 1); // int16_t
    QCOMPARE(inputs.at(2).multiplicity, 3);
    QCOMPARE(top->dataModel()->outputs_.at(0).multiplicity, 2);
    QCOMPARE(top->dataModel()->inputEvents_.at(0).alias, std::string("start"));
    // The EventsOut element is present but empty. Leaving it out altogether is an error, as the
    // table of broken documents shows.
    QCOMPARE(top->dataModel()->outputEvents_.size(), 0);

    StateMachineData *root = top->stateMachine();
    std::vector<StateData *> states;
    root->getStates(states);
    // Counts the states of the root level alone; the states inside Running and Guarded belong to
    // levels of their own.
    QCOMPARE(int(states.size()), 4);
    StateData *idle = root->findState(StateId(2));
    QVERIFY(idle);
    // The document writes the line break as &#xa;. A raw line break inside an attribute would
    // reach the reader as a blank, by the rules of XML.
    QCOMPARE(idle->entryAction(), std::string("Out(speed)(0) = 0;\nVar(count) = 0;"));
    QCOMPARE(idle->hmi().x, 100.5);
    QCOMPARE(idle->hmi().y, 60.25);
    QCOMPARE(idle->hmi().width, 144.0);
    QCOMPARE(idle->hmi().fontFamily, std::string("Sans"));
    QCOMPARE(idle->hmi().fontSize, 9);
    // The parent of a state in the root level is the top state itself, not null.
    QCOMPARE(idle->parent(), static_cast<SuperStateData *>(top.get()));

    // findState() returns the base type. The cast gives null for a plain state, so the check after
    // it also proves that the document's type led to the right class.
    auto *running = dynamic_cast<SuperStateData *>(root->findState(StateId(3)));
    QVERIFY(running);
    QCOMPARE(running->superHmi().width, 576.0);
    QCOMPARE(running->localDataModel()->variables.size(), 1);
    QCOMPARE(running->localDataModel()->variables.at(0).alias, std::string("ticks"));
    // A transition of a nested level may start at the super state that owns it.
    TransitionData *fromOwner = transition(running->stateMachine(), 3);
    QVERIFY(fromOwner);
    // The source is the super state object itself, although it is not among the states of the
    // nested level. The transition is entered in its outgoing set as well, next to those of the
    // outer level.
    QCOMPARE(fromOwner->source(), static_cast<StateData *>(running));
    QCOMPARE(fromOwner->destination(), running->stateMachine()->findState(StateId(4)));
    QVERIFY(running->outgoing().count(fromOwner));

    auto *guarded = dynamic_cast<SuperStateData *>(root->findState(StateId(5)));
    QVERIFY(guarded);
    QCOMPARE(guarded->type(), int(StateData::SuperAnd));
    // State 7 sits directly inside a super state of the type SuperAnd and brings its priority from
    // the document.
    QCOMPARE(guarded->stateMachine()->findState(StateId(7))->priority().value(), 2);
    auto *right = dynamic_cast<SuperStateData *>(guarded->stateMachine()->findState(StateId(7)));
    QVERIFY(right);
    // Reaches the second nested level, the one inside state 7, to show that reading goes on below
    // the first.
    QCOMPARE(right->stateMachine()->findState(StateId(9))->type(), int(StateData::Junction));

    TransitionData *t2 = transition(root, 2);
    QVERIFY(t2);
    QCOMPARE(t2->events(), std::string("start"));
    // The parser has turned &gt;, &amp; and &lt; back into characters, so the guard is plain
    // expression text.
    QCOMPARE(t2->guard(), std::string("In(level) > 0.5 && In(mode) < 2"));
    QCOMPARE(t2->action(), std::string("Var(count)++;"));
    QCOMPARE(t2->priority().value(), 1);
    QCOMPARE(t2->source(), idle);
    QCOMPARE(t2->destination(), static_cast<StateData *>(running));
    QVERIFY(idle->outgoing().count(t2));
    QVERIFY(running->incoming().count(t2));
    // Each point has coordinates of its own, from 200 to 250 in steps of 10. Two points mixed up
    // by the reader would therefore show, which equal values would hide.
    QCOMPARE(t2->hmi().actionPoint, QPointF(200, 200.5));
    QCOMPARE(t2->hmi().controlPoint, QPointF(210, 210.5));
    QCOMPARE(t2->hmi().endPoint, QPointF(220, 220.5));
    QCOMPARE(t2->hmi().guardPoint, QPointF(230, 230.5));
    QCOMPARE(t2->hmi().priorityPoint, QPointF(240, 240.5));
    QCOMPARE(t2->hmi().startPoint, QPointF(250, 250.5));
    QCOMPARE(t2->hmi().fontFamily, std::string("Serif"));
    QCOMPARE(t2->hmi().fontSize, 8);
    QVERIFY(t2->hmi().visible);

    // A transition whose ends are not attached is kept in its level with null source and
    // destination, so code that follows the ends has to expect null.
    TransitionData *loose = transition(root, 6);
    QVERIFY(loose);
    QVERIFY(!loose->source());
    QVERIFY(!loose->destination());
}

// Rows with two faults fix which one is reported, and so the order of the checks. Moving a check
// in the reader can change the expected message of such a row without making any document load.
void TestDocumentReader::brokenDocument_data()
{
    // edits: pairs applied one after the other (see editDocument); {L} in the
    // message is the line of edit lineEdit; a message ending in {ANY} is a
    // prefix; an empty message means the document loads.
    OrvTest::addBrokenDocumentColumns();
    const auto row = OrvTest::addBrokenDocumentRow;
    const QString idle = QLatin1String(idleLine);
    const QString t2 = QLatin1String(transition2Line);
    // Each of these pairs replaces a text by itself. It alters nothing, but takes a number in the
    // list of edits, so that lineEdit can name its line: 0 for the state, 1 for the Hmi element, 2
    // for the first edit added after them.
    const QStringList atIdle{QStringLiteral("name=\"Idle\""), QStringLiteral("name=\"Idle\"")};
    const QStringList idleHmi = atIdle + QStringList{QStringLiteral("<Hmi "), QStringLiteral("<Hmi ")};
    const QStringList atRunning{QStringLiteral("name=\"Running\""), QStringLiteral("name=\"Running\"")};
    const QStringList atT2{t2, t2};
    const QStringList t2Hmi = atT2 + QStringList{QStringLiteral("<Hmi "), QStringLiteral("<Hmi ")};

    // Root and structure.
    row("not well-formed", {"</Orvane>", ""}, "Xml error at ({ANY}");
    // A comment between the declaration and the root is allowed here, unlike in the old reader.
    row("comment before root", {"<Orvane ", "<!-- note -->\n<Orvane "}, "");
    row("root in other case", {"<Orvane ", "<orvane ", "</Orvane>", "</orvane>"}, "\"Orvane\" root node not found");
    row("no version", {" version=\"2.1\"", ""}, "Orvane attribute \"version\" not found");
    row("no name", {"name=\"Pump\" ", ""}, "Orvane attribute \"name\" not found");
    // Elements are renamed to Lost rather than cut out. The reader then misses them, while the
    // document stays well-formed and its lines keep their numbers.
    row("no data model", {"<DataModel>", "<Lost>", "</DataModel>", "</Lost>"}, "\"State/DataModel\" node not found");
    // The line break and the single blank are part of the search text: they pick the outermost
    // StateMachine by its indentation and pass over those of the super states.
    row("no top level", {"\n <StateMachine>", "\n <Lost>", "\n </StateMachine>", "\n </Lost>"},
        "\"State/StateMachine\" node not found");

    // Data model.
    row("no Input", {"<Input>", "<Lost>", "</Input>", "</Lost>"}, "\"DataModel/Input\" node not found");
    // Output and EventsIn are both missing; the message names Output, which is looked for first.
    row("no Output nor EventsIn", {"<Output>", "<Lost>", "</Output>", "</Lost>", "<EventsIn>", "<Lost>", "</EventsIn>", "</Lost>"},
        "\"DataModel/Output\" node not found");
    row("no EventsOut", {"<EventsOut/>", ""}, "\"DataModel/EventsOut\" node not found");
    row("entry without type", {"alias=\"level\" type=\"REAL\" ", "alias=\"level\" "},
        "\"DataModel/Input/Attribute\" \"type\" attribute not found");
    row("entry without multiplicity", {"alias=\"speed\" type=\"INT16\" multiplicity=\"2\" ", "alias=\"speed\" type=\"INT16\" "},
        "\"DataModel/Output/Attribute\" \"multiplicity\" attribute not found");
    row("entry without position", {"alias=\"count\" type=\"UINT32\" multiplicity=\"1\" position=\"0\"", "alias=\"count\" type=\"UINT32\" multiplicity=\"1\""},
        "\"DataModel/LocalVariables/Attribute\" \"position\" attribute not found");
    row("type in lower case", {"type=\"REAL\"", "type=\"real\""}, "\"DataModel/Input/Attribute\" \"type\" attribute not valid");
    // The type names of the document are the upper-case ones. Neither a lower-case form nor the
    // name of the C type is accepted in their place.
    row("unsigned C type name", {"alias=\"start\" type=\"UINT8\"", "alias=\"start\" type=\"uint8_t\""},
        "\"DataModel/EventsIn/Attribute\" \"type\" attribute not valid");
    row("multiplicity no number", {"multiplicity=\"2\"", "multiplicity=\"two\""},
        "\"DataModel/Output/Attribute\" \"multiplicity\" attribute not valid");
    // A position has to be a whole number; the fraction is refused, not rounded.
    row("position a fraction", {"position=\"2\"", "position=\"1.5\""}, "\"DataModel/Input/Attribute\" \"position\" attribute not valid");
    // Gives the entry at 9 the position 5, which another input already holds. The order of the two
    // would be undefined, so it is an error.
    row("position twice", {"position=\"9\"", "position=\"5\""}, "\"DataModel/Input/Attribute\" \"position\" attribute duplicated");

    // External resources.
    row("no external resources", {"<ExternalResources>", "<Other>", "</ExternalResources>", "</Other>"}, "");
    row("no HeaderFiles", {"<HeaderFiles>", "<Lost>", "</HeaderFiles>", "</Lost>"},
        "\"ExternalResources/HeaderFiles\" node not found");
    // The first header has lost its file attribute too, yet the missing SourceFiles is reported:
    // both lists are looked for before an entry of either is read.
    row("no SourceFiles after a bad header", {"file=\"inc/pump.h\" ", "", "<SourceFiles>", "<Lost>", "</SourceFiles>", "</Lost>"},
        "\"ExternalResources/SourceFiles\" node not found");
    row("header without file", {"file=\"inc/pump.h\" ", ""}, "\"ExternalData/HeaderFiles/Attribute\" \"file\" attribute not found");
    row("header without onSimulation", {" onSimulation=\"1\"", ""},
        "\"ExternalData/HeaderFiles/Attribute\" \"onSimulation\" attribute not found");
    row("source without onGeneration", {" onGeneration=\"1\"", ""},
        "\"ExternalData/SourceFiles/Attribute\" \"onGeneration\" attribute not found");

    // States.
    const char *const stateAttributes[] = {"name", "id", "entryAction", "exitAction", "whileAction", "priority", "type"};
    // One row for each attribute that a state must have, each taken out on its own. An attribute
    // that becomes optional has to leave this list, and a new required one belongs in it.
    for (const char *attribute : stateAttributes) {
        QTest::newRow(qPrintable(QStringLiteral("state without %1").arg(attribute)))
            << QStringList{idle, withoutAttribute(idle, QLatin1String(attribute))} << 0
            << QStringLiteral("States/State node at line {L} attribute  \"%1\" not found").arg(attribute);
    }
    // The name is checked ahead of the id.
    row("state without name and id", {idle, withoutAttribute(withoutAttribute(idle, "name"), "id")},
        "States/State node at line {L} attribute  \"name\" not found");
    row("state type Regular", {idle, withAttribute(idle, "type", "Regular")},
        "States/State node at line {L} attribute  \"type\" in not valid");
    // Ids are whole decimal numbers from zero up. A hexadecimal form, a fraction, an empty text
    // and a negative number are each refused with the same message.
    const char *const badIds[] = {"0x10", "1.5", "", "-2"};
    for (const char *id : badIds) {
        QTest::newRow(qPrintable(QStringLiteral("state id '%1'").arg(id)))
            << QStringList{idle, withAttribute(idle, QStringLiteral("id"), QLatin1String(id))} << 0
            << QStringLiteral("States/State node at line {L} attribute  \"id\" is not valid");
    }
    row("state priority no number", {idle, withAttribute(idle, "priority", "x")},
        "States/State node at line {L} attribute  \"priority\" is not valid");
    // The bound is -1, which the base document itself uses for Idle; -2 is the first value below
    // it.
    row("state priority below -1", {idle, withAttribute(idle, "priority", "-2")},
        "States/State node at line {L} attribute  \"priority\" is not valid");
    row("state without Hmi", atIdle + QStringList{"<Hmi ", "<Lost ", "</Hmi>", "</Lost>"},
        "States/State/Hmi node at line {L} not found");
    // The width is no number and the radius is missing, and the radius is reported: the attributes
    // are checked for presence before a value is parsed.
    row("Hmi without radius, bad width", atIdle + QStringList{"<Hmi width=\"144\" height=\"80\" radius=\"8\">", "<Hmi width=\"w\" height=\"80\">"},
        "States/State/Hmi node at line {L} attribute \"radius\" not found", 1);
    row("Hmi height no number", idleHmi + QStringList{"height=\"80\"", "height=\"h\""},
        "States/State/Hmi node at line {L} attribute \"height\" is not valid", 1);
    row("Hmi without Position", idleHmi + QStringList{"<Position>", "<Lost>", "</Position>", "</Lost>"},
        "States/State/Hmi/Position node at line {L} not found", 1);
    // A Position element alone is not enough. The message names the missing Point but gives the
    // line of the Hmi element, edit 1.
    row("Position without Point", idleHmi + QStringList{"<Point x=\"100.5\" y=\"60.25\"/>", ""},
        "States/State/Hmi/Position/Point node at line {L} not found", 1);
    row("Point without x and y", {"x=\"100.5\" y=\"60.25\"", ""}, "Point node attribute \"x\" at line {L} not found");
    // As with Hmi, a missing attribute is reported before a bad value, here x before y.
    row("Point without x, bad y", {"x=\"100.5\" y=\"60.25\"", "y=\"y\""}, "Point node attribute \"x\" at line {L} not found");
    row("Point y no number", {"y=\"60.25\"", "y=\"abc\""}, "Point node attribute \"y\" at line {L} is not valid");
    row("Hmi without Font", idleHmi + QStringList{"<Font family=\"Sans\" size=\"9\"/>", ""},
        "States/State/Hmi/Font node at line {L} not found", 1);
    // Names line edit 2, the Font element itself, since the fault lies in that element and not in
    // the Hmi around it.
    row("Font without family", idleHmi + QStringList{"<Font family=\"Sans\" ", "<Font "},
        "Font node attribute \"family\" at line {L} not found", 2);
    row("Font without size", idleHmi + QStringList{" size=\"9\"", ""}, "Font node attribute \"size\" at line {L} not found", 2);
    row("Font size a fraction", idleHmi + QStringList{"size=\"9\"", "size=\"9.5\""},
        "Font node attribute \"size\" at line {L} is not valid", 2);
    // An empty family and a size of 0 are taken as they are; the reader asks for the attributes
    // and for a whole number, no more.
    row("Font empty family, size 0", idleHmi + QStringList{"family=\"Sans\" size=\"9\"", "family=\"\" size=\"0\""}, "");

    // Super states.
    row("no HmiSuperState", atRunning + QStringList{"<HmiSuperState width=\"576\" height=\"320\"/>", ""},
        "States/State/HmiSuperState node at line {L} not found");
    // The start tag is edit 1 here, because atRunning holds one pair and not two.
    row("HmiSuperState without width", atRunning + QStringList{"<HmiSuperState width=\"576\" ", "<HmiSuperState "},
        "States/State/HmiSuperState node at line {L} attribute \"width\" not found", 1);
    row("HmiSuperState height no number", atRunning + QStringList{"height=\"320\"", "height=\"big\""},
        "States/State/HmiSuperState node at line {L} attribute \"height\" is not valid", 1);
    row("super state without level", atRunning + QStringList{"<StateMachine>", "<Lost>", "</StateMachine>", "</Lost>"},
        "States/State/StateMachine node at line {L} not found");
    // A nested level must have both lists, like the root level. The message for a missing list
    // carries no line number, in contrast to those for states and transitions.
    row("level without States", atRunning + QStringList{"<States>", "<Lost>", "</States>", "</Lost>"},
        "\"States\" node not found");
    row("level without Transitions", atRunning + QStringList{"<Transitions>", "<Lost>", "</Transitions>", "</Lost>"},
        "\"Transitions\" node not found");
    row("local data model without Variables", atRunning + QStringList{"<Variables>", "<Lost>", "</Variables>", "</Lost>"},
        "\"LocalDataModel/Variables\" node not found");
    row("variable without type", {"alias=\"ticks\" type=\"INT32\" ", "alias=\"ticks\" "},
        "\"DataModel/Variables/Attribute\" \"type\" attribute not found");
    // The local data model may be missing as a whole, but where it is present it must hold its
    // Variables element.
    row("super state without local data model", atRunning + QStringList{"<LocalDataModel>", "<Other>", "</LocalDataModel>", "</Other>"}, "");

    // Transitions.
    const char *const transitionAttributes[] = {"id", "guard", "action", "priority", "dstStateId", "srcStateId"};
    // The attribute events is not in this list because a transition may lack it, as the row after
    // the loop shows.
    for (const char *attribute : transitionAttributes) {
        QTest::newRow(qPrintable(QStringLiteral("transition without %1").arg(attribute)))
            << QStringList{t2, withoutAttribute(t2, QLatin1String(attribute))} << 0
            << QStringLiteral("Transitions/Transition node at line {L} attribute \"%1\" not found").arg(attribute);
    }
    row("transition without events", {t2, withoutAttribute(t2, "events")}, "");
    // The priority is looked for before the source, so it is the one reported.
    row("transition without priority and srcStateId", {t2, withoutAttribute(withoutAttribute(t2, "priority"), "srcStateId")},
        "Transitions/Transition node at line {L} attribute \"priority\" not found");
    row("transition id no number", {t2, withAttribute(t2, "id", "a")},
        "Transitions/Transition node at line {L} attribute \"id\" is not valid");
    row("transition id negative", {t2, withAttribute(t2, "id", "-1")},
        "Transitions/Transition node at line {L} attribute \"id\" is not valid");
    row("transition priority below -1", {t2, withAttribute(t2, "priority", "-2")},
        "Transitions/Transition node at line {L} attribute \"priority\" is not valid");
    // Both ends are no numbers; the destination comes first in the checks.
    row("transition ends no numbers", {t2, withAttribute(withAttribute(t2, "srcStateId", "y"), "dstStateId", "x")},
        "Transitions/Transition node at line {L} attribute \"dstStateId\" is not valid");
    row("transition without Hmi", atT2 + QStringList{"<Hmi ", "<Lost ", "</Hmi>", "</Lost>"},
        "Transitions/Transition/Hmi node at line {L} not found");
    row("transition Hmi without visible", atT2 + QStringList{"<Hmi visible=\"1\">", "<Hmi>"},
        "Transitions/Transition/Hmi node attribute \"visible\" at line {L} not found", 1);
    // The flag is a number and not a word, and numbers other than 0 are not simply taken as true:
    // 2 and -1 are refused like "yes".
    const char *const badVisible[] = {"2", "-1", "yes"};
    for (const char *visible : badVisible) {
        QTest::newRow(qPrintable(QStringLiteral("visible '%1'").arg(visible)))
            << (atT2 + QStringList{QStringLiteral("<Hmi visible=\"1\">"), QStringLiteral("<Hmi visible=\"%1\">").arg(visible)})
            << 1 << QStringLiteral("Transitions/Transition/Hmi node attribute \"visible\" at line {L} not valid");
    }
    // GuardPoint comes before StartPoint in the checks, so the second gap is not reported.
    row("no GuardPoint nor StartPoint", t2Hmi + QStringList{"<GuardPoint>", "<Lost>", "</GuardPoint>", "</Lost>", "<StartPoint>", "<Lost>", "</StartPoint>", "</Lost>"},
        "Transitions/Transition/Hmi/GuardPoint node at line {L} not found", 1);
    row("ControlPoint without Point", t2Hmi + QStringList{"<Point x=\"210\" y=\"210.5\"/>", ""},
        "Transitions/Transition/Hmi/ControlPoint/Point node at line {L} not found", 1);
    row("transition Hmi without Font", t2Hmi + QStringList{"<Font family=\"Serif\" size=\"8\"/>", ""},
        "Transitions/Transition/Hmi/Font node at line {L} not found", 1);
    // The Font element of a transition is read by the same rules and gives the same message as
    // that of a state.
    row("transition Font size no number", t2Hmi + QStringList{"<Font family=\"Serif\" size=\"8\"/>", "<Font family=\"Serif\" size=\"x\"/>"},
        "Font node attribute \"size\" at line {L} is not valid", 2);

    // Ids and ends.
    row("state id used in a nested level", {"name=\"Slow\" id=\"4\"", "name=\"Slow\" id=\"2\""},
        "States/State node at line {L} state with  id 2 duplicated");
    // Slow gets the id 3 of Running, the super state around it. The transitions that named state 4
    // are set to -1 first, so that no end is wrong and the repeated id is the one fault left.
    row("descendant with the super state's id", atRunning + QStringList{"name=\"Slow\" id=\"4\"", "name=\"Slow\" id=\"3\"", "srcStateId=\"3\" dstStateId=\"4\"", "srcStateId=\"-1\" dstStateId=\"-1\"", "dstStateId=\"4\"", "dstStateId=\"-1\""},
        "States/State node at line {L} state with  id 3 duplicated");
    // The id is repeated here as well, but the ends stay and now name 3. Since 3 could mean the
    // super state or the state inside it, the transition is refused, and this is reported ahead of
    // the repeated id.
    row("end names both the super state and an inner state", atRunning + QStringList{"name=\"Slow\" id=\"4\"", "name=\"Slow\" id=\"3\"", "dstStateId=\"4\"", "dstStateId=\"3\"", "dstStateId=\"4\"", "dstStateId=\"3\""},
        "Transitions/Transition node at line {L} transition with id 3 attribute \"srcStateId\" names state 3, which is both its level's super state and one of its states", 2);
    // Transition ids are unique in the whole document and not just in a level. The nested
    // transition 4 takes the id 1 and is read first, so the fault is reported at the root level's
    // transition 1. The second pair changes nothing and marks that line.
    row("transition id used in another level", {"<Transition id=\"4\"", "<Transition id=\"1\"", "srcStateId=\"1\" dstStateId=\"2\"", "srcStateId=\"1\" dstStateId=\"2\""},
        "Transitions/Transition node at line {L} transition with id 1 duplicated", 1);
    row("transition id used in the same level", {"<Transition id=\"5\"", "<Transition id=\"2\""},
        "Transitions/Transition node at line {L} transition with id 2 duplicated");
    // A text to be completed twice: %1 takes the attribute and %2 the state id, while {L} stays
    // for the line.
    const QString notInLevel = "Transitions/Transition node at line {L} transition with id 5 attribute \"%1\" names state %2, which is not in its level";
    row("end names no state", {"srcStateId=\"3\" dstStateId=\"5\"", "srcStateId=\"3\" dstStateId=\"77\""}, notInLevel.arg("dstStateId", "77"));
    // State 4 exists, but inside Running. An end may name a state of the transition's own level or
    // the super state that owns the level, and nothing deeper or further out.
    row("end in another level", {"srcStateId=\"3\" dstStateId=\"5\"", "srcStateId=\"3\" dstStateId=\"4\""}, notInLevel.arg("dstStateId", "4"));
    row("source in another level", {"srcStateId=\"3\" dstStateId=\"5\"", "srcStateId=\"9\" dstStateId=\"5\""}, notInLevel.arg("srcStateId", "9"));
    // Slow becomes a history state and transition 3 is turned round to start there. The next row
    // leaves the transition as it was, ending at Slow, and loads.
    row("source at a history state", {"name=\"Slow\"", "name=\"Slow\"", "type=\"regular\"", "type=\"history\"", "srcStateId=\"3\" dstStateId=\"4\"", "srcStateId=\"4\" dstStateId=\"3\""},
        "Transitions/Transition node at line {L} transition with id 3 attribute \"srcStateId\" names state 4, which is a history state, where transitions only end", 2);
    row("target at a history state", {"name=\"Slow\"", "name=\"Slow\"", "type=\"regular\"", "type=\"history\""}, "");
}

// Runs one row: edit the base text, load it, then compare. With an empty message the row ends once
// the machine has loaded, since its content is not looked at.
void TestDocumentReader::brokenDocument()
{
    QFETCH(QStringList, edits);
    QFETCH(int, lineEdit);
    QFETCH(QString, message);

    const OrvTest::EditedDocument document = OrvTest::editDocument(base_, edits);
    // An edit that could not be applied is a fault of the row itself and is reported as such,
    // before the loader is asked.
    QVERIFY2(document.problem.isEmpty(), qPrintable(document.problem));
    std::string error;
    std::unique_ptr<TopStateData> top(loadText(document.text, error));

    if (message.isEmpty()) {
        QVERIFY2(top, error.c_str());
        return;
    }
    QVERIFY(!top);
    OrvTest::compareLoadError(QString::fromStdString(error), message, document, lineEdit);
    // A failed check inside the helper returns from the helper alone. Without this test the
    // function would go on after a failure already reported.
    if (QTest::currentTestFailed())
        return;
    // A failed load renames nothing.
    QCOMPARE(EditorPreferences::instance()->machineName_, QStringLiteral("Before"));
}

// Every real attribute, at a finite value and at the texts of toDouble that
// are no finite number.
void TestDocumentReader::reals_data()
{
    QTest::addColumn<QStringList>("edits"); // the last one puts "%1" in place of the value
    QTest::addColumn<int>("lineEdit");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("value");
    // Index into the list that reals() reads back from the machine, so that one test function can
    // serve all nine attributes.
    QTest::addColumn<int>("attribute");

    const QStringList idleHmi{"name=\"Idle\"", "name=\"Idle\"", "<Hmi ", "<Hmi "};
    // Holds one pair where the others hold two. The HmiSuperState edit is thus number 1, like the
    // Hmi element in the other lists.
    const QStringList runningHmi{"name=\"Running\"", "name=\"Running\""};
    const QStringList t2Hmi{transition2Line, transition2Line, "<Hmi ", "<Hmi "};
    const QString hmi = QStringLiteral("States/State/Hmi node at line {L} attribute \"%1\" is not valid");
    const QString superHmi =
        QStringLiteral("States/State/HmiSuperState node at line {L} attribute \"%1\" is not valid");
    const QString point = QStringLiteral("Point node attribute \"%1\" at line {L} is not valid");
    // The order of these entries is tied to the array read[] in reals(): entry 0 is the width
    // there, entry 7 the x of the control point. An entry inserted or moved has to be inserted or
    // moved there too.
    const struct
    {
        const char *name;
        QStringList edits;
        int lineEdit;
        QString message;
    } attributes[] = {
        {"width", idleHmi + QStringList{"width=\"144\"", "width=\"%1\""}, 1, hmi.arg("width")},
        {"height", idleHmi + QStringList{"height=\"80\"", "height=\"%1\""}, 1, hmi.arg("height")},
        {"radius", idleHmi + QStringList{"radius=\"8\"", "radius=\"%1\""}, 1, hmi.arg("radius")},
        {"state x", idleHmi + QStringList{"x=\"100.5\"", "x=\"%1\""}, 2, point.arg("x")},
        {"state y", idleHmi + QStringList{"y=\"60.25\"", "y=\"%1\""}, 2, point.arg("y")},
        {"super width", runningHmi + QStringList{"<HmiSuperState width=\"576\"", "<HmiSuperState width=\"%1\""}, 1,
         superHmi.arg("width")},
        {"super height", runningHmi + QStringList{"height=\"320\"", "height=\"%1\""}, 1, superHmi.arg("height")},
        {"transition x", t2Hmi + QStringList{"<Point x=\"210\"", "<Point x=\"%1\""}, 2, point.arg("x")},
        {"transition y", t2Hmi + QStringList{"y=\"210.5\"", "y=\"%1\""}, 2, point.arg("y")},
    };
    // 1e999 overflows to infinity.
    const char *const refused[] = {"nan", "NaN", "-nan", "inf", "-inf", "+inf", "INF", "infinity", "1e999", "-1e999"};
    // Values at the edges that must still pass: a negative zero, a number too small for full
    // precision and the lowest double.
    const char *const finite[] = {"-12.5", "0", "-0", "1e-320", "-1.7976931348623157e308"};
    // Crosses nine attributes with ten refused and five finite texts, which makes 135 rows. A
    // finite value gets an empty message in place of the attribute's own.
    for (int i = 0; i < int(std::size(attributes)); ++i) {
        const auto &a = attributes[i];
        for (const char *value : refused)
            QTest::addRow("%s %s", a.name, value) << a.edits << a.lineEdit << a.message << value << i;
        for (const char *value : finite)
            QTest::addRow("%s %s", a.name, value) << a.edits << a.lineEdit << QString() << value << i;
    }
}

// Loads the document with one real value replaced. A refused value must give the attribute's
// message; a finite one is read back from the machine and compared with what Qt makes of the same
// text.
void TestDocumentReader::reals()
{
    QFETCH(QStringList, edits);
    QFETCH(int, lineEdit);
    QFETCH(QString, message);
    QFETCH(QString, value);
    QFETCH(int, attribute);

    // Puts the value into the last edit, which holds the %1; with "nan", width="%1" becomes
    // width="nan". This has to happen before the edits are applied.
    edits.last() = edits.last().arg(value);
    const OrvTest::EditedDocument document = OrvTest::editDocument(base_, edits);
    QVERIFY2(document.problem.isEmpty(), qPrintable(document.problem));
    std::string error;
    std::unique_ptr<TopStateData> top(loadText(document.text, error));
    if (!message.isEmpty()) {
        QVERIFY(!top);
        OrvTest::compareLoadError(QString::fromStdString(error), message, document, lineEdit);
        return;
    }
    QVERIFY2(top, error.c_str());
    StateMachineData *root = top->stateMachine();
    const StateHmi &idle = root->findState(StateId(2))->hmi();
    // State 3 is a super state in the base document and no row changes its type, so the cast gives
    // an object.
    const SuperStateHmi &running = dynamic_cast<SuperStateData *>(root->findState(StateId(3)))->superHmi();
    const QPointF control = transition(root, 2)->hmi().controlPoint;
    // Listed in the order of the attributes table in reals_data(), whose row index selects the
    // value.
    const double read[] = {idle.width,    idle.height,    idle.radius, idle.x,     idle.y,
                           running.width, running.height, control.x(), control.y()};
    // As text and sign: -0 stays -0.
    QCOMPARE(QByteArray::number(read[attribute], 'g', 17), QByteArray::number(value.toDouble(), 'g', 17));
    // An ordinary comparison takes -0 and 0 for equal, so the sign is compared on its own. The 17
    // digits used above are enough to tell any two doubles apart.
    QCOMPARE(std::signbit(read[attribute]), std::signbit(value.toDouble()));
}

// A version is compared by its major and minor number. Those above 2.1 are refused, those of major
// version 2 up to it are read directly, and lower ones go to the old reader.
void TestDocumentReader::versions_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("converted");
    QTest::addColumn<QString>("message");

    QTest::newRow("2.1") << "2.1" << false << "";
    QTest::newRow("2.0") << "2.0" << false << "";
    QTest::newRow("2") << "2" << false << "";
    // The third number has no say: 2.1.7 loads although it is higher than 2.1.
    QTest::newRow("2.1.7") << "2.1.7" << false << "";
    QTest::newRow("2.2") << "2.2" << false
                         << "Cannot read the file, file version (2.2) is not compatible with the current software version 2.1";
    QTest::newRow("3.0") << "3.0" << false
                         << "Cannot read the file, file version (3.0) is not compatible with the current software version 2.1";
    // The blank is dropped before the number is judged, and the message shows the version without
    // it.
    QTest::newRow("leading blank") << " 2.2" << false
                                   << "Cannot read the file, file version (2.2) is not compatible with the current software version 2.1";
    // A text that is no version is an error of its own and is not taken for an old document, so
    // converted stays false.
    QTest::newRow("empty") << "" << false << "Orvane attribute \"version\" is invalid";
    QTest::newRow("2..1") << "2..1" << false << "Orvane attribute \"version\" is invalid";
    QTest::newRow("x") << "x" << false << "Orvane attribute \"version\" is invalid";
    // A current body under a version-1 number: the old reader finds no States.
    QTest::newRow("1.0") << "1.0" << true << "\"States\" node not found";
    QTest::newRow("1.9") << "1.9" << true << "\"States\" node not found";
    QTest::newRow("0.5") << "0.5" << true << "\"States\" node not found";
}

void TestDocumentReader::versions()
{
    QFETCH(QString, version);
    QFETCH(bool, converted);
    QFETCH(QString, message);

    const OrvTest::EditedDocument document =
        OrvTest::editDocument(base_, {QStringLiteral("version=\"2.1\""), QStringLiteral("version=\"%1\"").arg(version)});
    std::string error;
    // Starts as the opposite of what the row expects, so the comparison holds only if load() has
    // set the flag. That includes the rows whose version is refused.
    bool wasConverted = !converted;
    std::unique_ptr<TopStateData> top(loadText(document.text, error, &wasConverted));
    QCOMPARE(wasConverted, converted);
    if (message.isEmpty()) {
        QVERIFY2(top, error.c_str());
    } else {
        QVERIFY(!top);
        QCOMPARE(QString::fromStdString(error), message);
    }
}

// Two ways of having nothing to read: a path without a file, and a file that opens but is empty.
void TestDocumentReader::unreadableFiles()
{
    // A file that does not open leaves the converted flag alone.
    const std::string missing = OrvTest::pathText(folder_.filePath(QStringLiteral("missing.xml")));
    std::string error;
    // Set to true beforehand, as false could not be told from a flag that the loader had cleared.
    bool converted = true;
    QVERIFY(!XmlDataManager::load(&error, missing, &converted));
    QVERIFY(converted);
    QVERIFY2(QString::fromStdString(error).startsWith(QString::fromStdString("Error while open file " + missing + ": ")),
             error.c_str());
    // Some text must follow the colon, which is the reason for the failure. Its wording depends on
    // the system, so only its presence is checked.
    QVERIFY(error.size() > ("Error while open file " + missing + ": ").size());

    error.clear();
    // An empty file does open, and so the fault comes from the XML parser with its own kind of
    // message.
    QVERIFY(!loadText(QByteArray(), error));
    QVERIFY2(QString::fromStdString(error).startsWith(QLatin1String("Xml error at (")), error.c_str());
}

// The name must reach the preferences only once the whole document has been accepted. Were it set
// as soon as it is read, a failed load would rename the machine still open in the editor.
void TestDocumentReader::failedLoadKeepsMachineName()
{
    // The fault lies after the name: the machine being edited keeps its name.
    const OrvTest::EditedDocument broken = OrvTest::editDocument(base_, {"<EventsOut/>", ""});
    std::string error;
    QVERIFY(!loadText(broken.text, error));
    QCOMPARE(EditorPreferences::instance()->machineName_, QStringLiteral("Before"));

    // The same base text without the edit loads and does change the name, which proves that the
    // check before it was not met by chance.
    std::unique_ptr<TopStateData> top(loadText(base_, error));
    QVERIFY(top);
    QCOMPARE(EditorPreferences::instance()->machineName_, QStringLiteral("Pump"));
}

// Covers the limit from both sides, 100 levels and 101, and then documents far beyond it, for
// which a reader that followed every level or element could run out of stack.
void TestDocumentReader::nesting_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("levels"); // of a machine that loads
    QTest::addColumn<QString>("message");

    // The message is located at the first level too deep.
    const QString tooDeep = QStringLiteral("StateMachine node at line %1 is nested deeper than 100 levels of super states");
    // Level 0 is the machine's own StateMachine element, so the start tag of a level is occurrence
    // number level + 1; level 101 is the 102nd. Each search starts one character after the last
    // hit, so as not to find it again.
    auto lineOfLevel = [](const QByteArray &text, int level) {
        int at = -1;
        for (int i = 0; i <= level; ++i)
            at = text.indexOf("<StateMachine>", at + 1);
        return OrvTest::lineAt(text, at);
    };
    QTest::newRow("100 levels") << OrvTest::nestedMachineDocument(100) << 100 << QString();
    const QByteArray deeper = OrvTest::nestedMachineDocument(101);
    QTest::newRow("101 levels") << deeper << 0 << tooDeep.arg(lineOfLevel(deeper, 101));
    // The expected line is again that of level 101, so reading has to stop at the first level too
    // deep however many follow.
    const QByteArray deepest = OrvTest::nestedMachineDocument(5000);
    QTest::newRow("5,000 levels") << deepest << 0 << tooDeep.arg(lineOfLevel(deepest, 101));

    // Elements nested without end outside any level.
    QByteArray junk = OrvTest::readFile(QFINDTESTDATA("data/base.xml"));
    // Hides 100,000 nested elements inside the data model, where the limit on levels does not
    // apply. They stand together on one line of their own, so the expected line is the same
    // whichever of them exceeds the limit.
    junk.replace("<EventsOut/>", "<EventsOut>\n" + QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000) + "</EventsOut>");
    QTest::newRow("100,000 elements") << junk << 0
                                      << QStringLiteral("Node at line %1 is nested deeper than 800 elements")
                                             .arg(OrvTest::lineAt(junk, junk.indexOf("<a>")));
}

// Loads a nested document and, where it is accepted, walks down to count its levels, so that a
// machine cut short without an error would be noticed.
void TestDocumentReader::nesting()
{
    QFETCH(QByteArray, text);
    QFETCH(int, levels);
    QFETCH(QString, message);

    std::string error;
    std::unique_ptr<TopStateData> top(loadText(text, error));
    if (!message.isEmpty()) {
        QVERIFY(!top);
        QCOMPARE(QString::fromStdString(error), message);
        return;
    }
    QVERIFY2(top, error.c_str());
    const StateMachineData *level = top->stateMachine();
    int depth = 0;
    // In the generated documents the state to follow at a given depth has the id 2 * depth + 2,
    // that is 2, 4, 6 and so on. The walk ends where no such state exists or where it is no super
    // state.
    while (const StateData *inner = level->findState(StateId(2 * depth + 2))) {
        const SuperStateData *super = dynamic_cast<const SuperStateData *>(inner);
        if (!super)
            break;
        level = super->stateMachine();
        // Counts the super states passed, not the levels: the root level alone gives 0, and the
        // document of 100 levels gives 100.
        ++depth;
    }
    QCOMPARE(depth, levels);
}

// The class with Q_OBJECT is defined in this .cpp file, so the generated code is included after
// it.
ORV_TEST_MAIN(TestDocumentReader)
#include "tst_documentreader.moc"
