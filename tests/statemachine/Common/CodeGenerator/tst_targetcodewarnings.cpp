/*
 * Feeds small machines, built from a text tree plus added transitions, to targetCodeWarnings() and
 * compares the returned list, order included, with the expected texts. A table test puts one piece
 * of code at a time on the same state or transition, so that a row differs from the others only in
 * its kind of code, its code and its expected warnings. The last test runs the hierarchical and
 * the flat generator on machines of their own and checks that generation succeeds while warnings()
 * holds the same kind of texts. The machines share one data model setup, which has to be in place
 * before the warnings are computed.
 */
#include "Common/CodeGenerator/FlatGenerator/FlatTargetGenerator.h"
#include "Common/CodeGenerator/HsmTargetGenerator.h"
#include "Common/CodeGenerator/TargetCodeWarnings.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/LocalDataModel.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"

#include "MachineBuilder.h"
#include "StdStrings.h"
#include "TestEnvironment.h"

#include <QTemporaryDir>
#include <QtTest>

// What target code leaves out of a machine is named once per state or
// transition, and each statement that target code does not carry over as
// written once with its kind of code, by both target generators, without
// stopping the generation.
class TestTargetCodeWarnings : public QObject
{
    Q_OBJECT

private slots:
    void namesIgnoredEventsAndOutputEvents();
    // Qt Test runs the private slots as tests and calls a slot ending in _data first, to fill the
    // table for the slot of the same name. Renaming one of the pair without the other cuts the
    // test off from its rows.
    void namesUntranslatedStatements_data();
    void namesUntranslatedStatements();
    void generatorsWarnAndSucceed();
};

namespace {

// Both texts start at the colon, so a test puts the state or transition in front of them. That
// front part has to be a std::string, since two plain C strings cannot be added.
const char *const EventsIgnored = ": its events are ignored in target code";
const char *const OutputEvents = ": output events are not translated in target code";

// Inputs x; input events go, tick; output event done.
void addDataModel(TopStateData *top)
{
    // The names matter: the statements under test reach x through In(x) and y through Out(y),
    // while a name such as bogus is left out of the model on purpose.
    DataModel &model = *top->dataModel();
    model.inputs_.add(1, 2, "x");
    model.outputs_.add(1, 2, "y");
    model.inputEvents_.add(1, 3, "go");
    model.inputEvents_.add(1, 3, "tick");
    model.outputEvents_.add(1, 3, "done");
}

} // namespace

// Mixes code that must be reported with near misses that must not. Transition 3 has an event list
// of blanks only and state 6 has the word Event only in a comment, so neither appears in the
// expected list.
void TestTargetCodeWarnings::namesIgnoredEventsAndOutputEvents()
{
    OrvTest::MachineBuilder m("i1 r2 o3{i4 r5} r6");
    addDataModel(m.top());
    // The blank between Event and its parenthesis must not hide the output event. The setter
    // before it is carried over, so state 2 gives one warning, not two.
    m.state(2)->setWhileAction("Out(y) = 1;\nEvent (done);");
    // Neither an event list of blanks nor a word that merely ends in Event.
    m.state(6)->setEntryAction("Out(y) = 2; /* no Event here */");
    m.addTransition(-1, 1, 1, 2);
    // Has both an input event and an output event, which are separate findings: this one
    // transition gives two warnings.
    m.addTransition(-1, 2, 2, 3, 1, "In(x) > 0", "Event(done);", "go");
    m.addTransition(-1, 3, 3, 6, 1, "", "Out(y) = 3;", " \t");
    m.addTransition(3, 4, 4, 5);
    // Lies inside super state 3, so it is reported only if nested levels are searched as well as
    // the top level.
    m.addTransition(3, 5, 5, 5, 1, "", "", "tick");

    // The order is part of the check: states come before transitions, transitions follow by id
    // across the levels, and within transition 2 the ignored events come before the output events.
    const std::vector<std::string> expected = {
        std::string("State S2") + OutputEvents,
        std::string("Transition 2") + EventsIgnored,
        std::string("Transition 2") + OutputEvents,
        std::string("Transition 5") + EventsIgnored,
    };
    QCOMPARE(targetCodeWarnings(m.top()), expected);
}

void TestTargetCodeWarnings::namesUntranslatedStatements_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<std::string>("code");
    QTest::addColumn<QStringList>("expected");

    // The two-argument form of arg() fills both places in one pass, so a percent sign and digit
    // inside a statement would not be taken for a place to fill. The word action follows the kind
    // here, as in: while action "bogus++;".
    const auto state = [](const char *kind, const char *statement) {
        return QStringList{QStringLiteral("State S5: %1 action \"%2\" cannot be translated into target code")
                               .arg(QLatin1String(kind), QLatin1String(statement))};
    };
    // Unlike the state text, this one adds no word after the kind, because the kind is already the
    // full term, action or guard.
    const auto transition = [](const char *kind, const char *statement) {
        return QStringList{QStringLiteral("Transition 5: %1 \"%2\" cannot be translated into target code")
                               .arg(QLatin1String(kind), QLatin1String(statement))};
    };

    // Removed by the translator.
    QTest::newRow("unknown name incremented") << "while" << std::string("bogus++;") << state("while", "bogus++;");
    // Only the second statement is named, since the first is a plain setter. Incrementing
    // cycleTicks is reported, whereas the row "assignments and calls" assigns 3 to the same
    // variable without a warning.
    QTest::newRow("super state's variable incremented")
        << "entry" << std::string("Out(y) = 1;\ncycleTicks++;") << state("entry", "cycleTicks++;");
    // The code has no closing semicolon but the warning quotes one: a statement of an action is
    // quoted in its ended form. Guards are quoted without it, as the guard rows show.
    QTest::newRow("bare access") << "exit" << std::string("Out(y)") << state("exit", "Out(y);");
    // Turned into something else.
    QTest::newRow("output set inside a value")
        << "while" << std::string("Var(k)(0) = Out(y)++;") << state("while", "Var(k)(0) = Out(y)++;");
    // The call as a whole is quoted, not just the setter inside it, because the reader has to find
    // the statement as it was written.
    QTest::newRow("output set inside a call")
        << "action" << std::string("notify(Out(y) = 2);") << transition("action", "notify(Out(y) = 2);");
    QTest::newRow("comma in a setter's value")
        << "exit" << std::string("Out(y) = 1, 2;") << state("exit", "Out(y) = 1, 2;");
    QTest::newRow("setter without a value") << "entry" << std::string("Out(y) =;") << state("entry", "Out(y) =;");
    QTest::newRow("guard setting an output")
        << "guard" << std::string("(Out(y) = 1) > 0") << transition("guard", "(Out(y) = 1) > 0");
    QTest::newRow("guard assigning a local")
        << "guard" << std::string("Var(k)(0) = In(x)") << transition("guard", "Var(k)(0) = In(x)");
    // A guard is a single expression, so a semicolon between two expressions makes it
    // untranslatable, and the whole guard is named once rather than once per part.
    QTest::newRow("guard of two statements")
        << "guard" << std::string("In(x) > 0; Out(y) > 0") << transition("guard", "In(x) > 0; Out(y) > 0");

    // Carried over as written.
    const QStringList none;
    QTest::newRow("assignments and calls")
        << "action"
        << std::string("Out(y) = In(x) * 2; Var(k)(1) = 0;\nnotify(In(x), Var(k)(0));\ncycleTicks = 3;") << none;
    QTest::newRow("increments with and without blanks")
        << "while" << std::string("Var(k)(0)++;\n--Out(y);\nVar(k)(1) += 2;") << none;
    // Neither table nor limits is in the data model, yet assigning to them passes. An unknown name
    // is therefore not a reason for a warning by itself; incrementing one, as in bogus++, is.
    QTest::newRow("names of the user's own") << "entry" << std::string("table[2] = 1;\nlimits.high = 3;") << none;
    QTest::newRow("comments and blank statements")
        << "exit" << std::string("Out(y) = 1; // y on\n/* nothing else */\n ; ;") << none;
    QTest::newRow("output event") << "entry" << std::string("Event(done);")
                                  << QStringList{QStringLiteral("State S5: output events are not translated in "
                                                                "target code")};
    QTest::newRow("guard") << "guard" << std::string("In(x) > 0 && Var(k)(1) < Out(y)") << none;
    // Counterpart to the guard of two statements: the semicolon inside the comment does not split
    // the guard, and the one at its end is accepted. Incrementing a local variable in a guard is
    // fine too, while assigning one with = is reported.
    QTest::newRow("guard ended by ; with comments")
        << "guard" << std::string("In(x) > 0 /* a; b */ && Var(k)(1)++ < 3; // c") << none;
    QTest::newRow("value dropped") << "exit" << std::string("++Var(k)(0) + 1;") << state("exit", "++Var(k)(0) + 1;");
    // Setting an output in a loop's condition is reported. The for loop further down changes
    // Var(k)(1) in its head and passes, so the difference lies in output against local variable.
    QTest::newRow("output set in a loop's head")
        << "while" << std::string("while (Out(y)++ < 3) notify();") << state("while", "while (Out(y)++ < 3) notify();");
    // The warning quotes the complete if statement, although only the increment under it is lost.
    QTest::newRow("removed under if") << "entry" << std::string("if (In(x)) bogus++;")
                                      << state("entry", "if (In(x)) bogus++;");
    QTest::newRow("value dropped after a comma")
        << "exit" << std::string("Var(k)(0)++, In(x) + 1;") << state("exit", "Var(k)(0)++, In(x) + 1;");
    QTest::newRow("if around an assignment") << "action" << std::string("if (In(x) > 3) Out(y) = 1;") << none;
    QTest::newRow("if reading the output it sets") << "action" << std::string("if (Out(y) > 0) Out(y) = 2;") << none;
    QTest::newRow("control statements writing no output")
        << "while"
        << std::string(
               "if (In(x)) notify();\nelse Var(k)(0) = 1;\nfor (Var(k)(1) = 0; Var(k)(1) < 3; Var(k)(1)++) notify();")
        << none;
    // Commas between whole assignments pass here, in contrast to the setter row with "= 1, 2",
    // where the comma stands in the value of an output.
    QTest::newRow("compound assignments anywhere")
        << "action"
        << std::string("Out(y)+=2; Out(y) -= 1 + In(x); counter <<= 1; table[0] -= 1 + In(x);\n"
                       "Var(k)(0)++, Var(k)(1)--; counter = 1, table[1] = 2; Var(k)(0) += 1, Var(k)(1) = 2;")
        << none;
    // Changing local variables inside the value given to an output passes; it is setting an output
    // inside a value that is reported.
    QTest::newRow("accesses in an element and inside values")
        << "action" << std::string("Var(k)(In(x)) = 1; Out(y) = Var(k)(0)++ + (Var(k)(1) += 2);") << none;
}

// Statements of every kind of code, on a state inside a super state with the
// local variable cycleTicks and on the transition out of it.
void TestTargetCodeWarnings::namesUntranslatedStatements()
{
    QFETCH(QString, kind);
    QFETCH(std::string, code);
    QFETCH(QStringList, expected);

    OrvTest::MachineBuilder m("i1 o2{i3 r5 r6}");
    addDataModel(m.top());
    // The rows index k with 0 and 1. It belongs to the top data model, unlike cycleTicks, which is
    // added to super state 2 below.
    m.top()->dataModel()->localVariables_.add(2, 2, "k");
    auto *locals = new LocalDataModel;
    locals->variables.add(1, 2, "cycleTicks");
    m.superState(2)->setLocalDataModel(locals);
    m.addTransition(-1, 1, 1, 2);
    m.addTransition(2, 3, 3, 5);
    // Starts with a guard that translates, so rows of other kinds get no warning from it. Rows of
    // kind guard replace it.
    TransitionData *transition = m.addTransition(2, 5, 5, 6, 1, "In(x) > 0");
    StateData *state = m.state(5);
    // The kind picks the place for the code. The last branch takes every kind not tested for, so a
    // misspelt kind in a row would land in the transition's action.
    if (kind == QLatin1String("entry"))
        state->setEntryAction(code);
    else if (kind == QLatin1String("exit"))
        state->setExitAction(code);
    else if (kind == QLatin1String("while"))
        state->setWhileAction(code);
    else if (kind == QLatin1String("guard"))
        transition->setGuard(code);
    else
        transition->setAction(code);

    QStringList warnings;
    for (const std::string &warning : targetCodeWarnings(m.top()))
        warnings << QString::fromStdString(warning);
    QCOMPARE(warnings, expected);
}

// The flat generator translates an entry action once per transition into
// its state: the statement is named once all the same.
void TestTargetCodeWarnings::generatorsWarnAndSucceed()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string removed = "action \"bogus++;\" cannot be translated into target code";
    const std::string ignored = std::string("Transition 2") + EventsIgnored;

    // In both machines the transition with the event has id 2, so the same expected text serves
    // both generators.
    OrvTest::MachineBuilder hierarchical("i1 o2{i3 r4}");
    addDataModel(hierarchical.top());
    hierarchical.addTransition(-1, 1, 1, 2);
    hierarchical.addTransition(2, 2, 3, 4, -1, "", "", "go");
    hierarchical.state(4)->setWhileAction("bogus++;");
    HsmTargetGenerator hsm(hierarchical.top(), 1, 1, QStringLiteral("/models/m.xml"));
    QVERIFY2(hsm.generate(dir.path(), false, false, false, false), hsm.lastError().message.c_str());
    // The full list is compared, so a repeated or extra warning fails the test as much as a
    // lacking one.
    QCOMPARE(hsm.warnings(), (std::vector<std::string>{"State S4: while " + removed, ignored}));

    OrvTest::MachineBuilder flat("i1 r2 r3");
    addDataModel(flat.top());
    flat.addTransition(-1, 1, 1, 2);
    flat.addTransition(-1, 2, 2, 3, 1, "", "", "go");
    // Gives state 2 a second way in: transitions 1 and 3 both lead to it, so its entry action is
    // translated twice. The expected list still has a single entry for it.
    flat.addTransition(-1, 3, 3, 2, 1);
    flat.state(2)->setEntryAction("bogus++;");
    FlatTargetGenerator generator("2");
    QVERIFY2(generator.generate(flat.top()->stateMachine(), flat.top()->dataModel(), flat.top()->externalFiles(), 1,
                                QFile::encodeName(dir.path()).toStdString(), false, false, false, "/models/f.xml"),
             generator.lastError().message.c_str());
    QCOMPARE(generator.warnings(), (std::vector<std::string>{"State S2: entry " + removed, ignored}));
}

// The .moc file included below carries the meta-object code for the Q_OBJECT class. It is needed
// because that class is declared in a source file and not in a header.
ORV_TEST_MAIN(TestTargetCodeWarnings)
#include "tst_targetcodewarnings.moc"
