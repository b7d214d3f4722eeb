// Generated simulation libraries built with g++, loaded and stepped.

#include "Common/CodeGenerator/SimulationCodeGenerator.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/LocalDataModel.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "Common/Xml/XmlDataManager.h"

#include "LoadedSimulationLibrary.h"
#include "MachineBuilder.h"
#include "SharedLibraryBuild.h"
#include "TestEnvironment.h"

#include <QTemporaryDir>

#include <cstring>
#include <memory>

namespace {

using OrvTest::MachineBuilder;

// The values go into DataModel::add as the element type, and the tests depend on the byte widths
// that follow: one byte for Int8 and Uint8, four for Int32 and eight for Real.
enum TypeCode { Int8 = 0, Int32 = 2, Uint8 = 3, Real = 6 };


// An action that appends code to the trace output, at the local cursor n.
std::string log(int code)
{
    return "Out(trace)(Var(n)) = " + std::to_string(code) + "; Var(n)++;";
}

// The trace output and the local cursor of the machines that log.
void addTrace(DataModel &model)
{
    model.outputs_.add(32, Uint8, "trace");
    model.localVariables_.add(1, Uint8, "n");
}

// Returns the codes logged since the cursor was zero, oldest first. The first local byte is the
// count, so with n = 4 the first four output bytes are returned; the output size caps the loop,
// and an empty local block gives an empty list. The casts to unsigned char keep a code of 128 or
// more from turning negative.
QVector<int> trace(const OrvTest::LoadedSimulationLibrary &library)
{
    const QByteArray output = library.output();
    const QByteArray local = library.localVariables();
    QVector<int> codes;
    if (local.isEmpty())
        return codes;
    for (int i = 0; i < static_cast<unsigned char>(local[0]) && i < output.size(); ++i)
        codes.append(static_cast<unsigned char>(output[i]));
    return codes;
}

// Ids or codes as "1 2 3", readable in a failure.
QString text(const QVector<int> &values)
{
    QStringList list;
    for (int value : values)
        list.append(QString::number(value));
    return list.join(QLatin1Char(' '));
}

// Appends the value's bytes in host order with no padding, so a buffer matches the packed input
// block only when values are put in the order in which the inputs were added to the model. T must
// be trivially copyable.
template <typename T>
void put(QByteArray &bytes, T value)
{
    bytes.append(reinterpret_cast<const char *>(&value), sizeof value);
}

// Copies with memcpy because the packed block gives no alignment: a double may start at offset 4.
// The caller must keep offset plus sizeof(T) within the array, since nothing here checks it.
template <typename T>
T take(const QByteArray &bytes, int offset)
{
    T value;
    std::memcpy(&value, bytes.constData() + offset, sizeof value);
    return value;
}

} // namespace

// Each test describes a machine, through MachineBuilder or an XML document, and passes it to
// buildAndLoad, which turns it into a loaded shared library. The test then calls init once to take
// the initial transitions, dispatches one step at a time, and compares active states, transitions
// taken, outputs and events with expected text. Model changes have to come before buildAndLoad,
// because the code is generated there.
class TestSimulationLibrary : public QObject
{
    Q_OBJECT
private slots:
    void actionOrder();
    void transitionKinds();
    void regionsAndEvents();
    void inputSizeMismatch();
    void sparseStateIds();
    void literalsAndLineJoins();
    void documents_data();
    void documents();

private:
    // Generates the machine's library into a new folder, builds it without
    // a warning and loads it.
    bool buildAndLoad(TopStateData *machine, OrvTest::LoadedSimulationLibrary &library);

    // Holds each build's folder until the test object is destroyed, so the generated sources and
    // the library file outlive the test function that loaded them. QTemporaryDir can't be copied,
    // hence the shared pointers.
    QList<QSharedPointer<QTemporaryDir>> folders_;
};

// Reports failure through the return value and a qWarning rather than with QVERIFY, which would
// only return from this helper and let the calling test go on with an unloaded library. Callers
// must wrap the call in QVERIFY.
bool TestSimulationLibrary::buildAndLoad(TopStateData *machine, OrvTest::LoadedSimulationLibrary &library)
{
    auto folder = QSharedPointer<QTemporaryDir>::create();
    folders_.append(folder);
    if (!folder->isValid()) {
        qWarning("no temporary folder");
        return false;
    }
    SimulationCodeGenerator generator(machine);
    if (!generator.generate(folder->path())) {
        qWarning("generation failed: %s", generator.lastError().message.c_str());
        return false;
    }
    // Only the .cpp files go to the compiler; other generated files are skipped. Names are
    // resolved against the folder, so the build doesn't depend on the current directory.
    QStringList sources;
    for (const QString &file : generator.generatedFiles()) {
        if (file.endsWith(QLatin1String(".cpp")))
            sources.append(QDir(folder->path()).absoluteFilePath(file));
    }
    // The machine's name becomes part of the file name, so it has to be usable as one.
    const QString path = folder->filePath(QStringLiteral("lib%1.so").arg(QString::fromStdString(machine->name())));
    const OrvTest::SharedLibraryBuild build = OrvTest::buildSharedLibrary(sources, path);
    if (!build.compilerFound) {
        qWarning("g++ not found");
        return false;
    }
    // Any compiler output counts as a failure, even when the library was built, so a mere warning
    // in generated code fails the test.
    if (!build.built || !build.diagnostics.isEmpty()) {
        qWarning("g++ reported:\n%s", build.diagnostics.constData());
        return false;
    }
    if (!library.load(path)) {
        qWarning("load failed: %s", qPrintable(library.errorString()));
        return false;
    }
    return true;
}

// Initial transitions, entry, while and exit actions and a transition action,
// in the order the machine runs them.
void TestSimulationLibrary::actionOrder()
{
    // In the description each node is a letter followed by its id, and braces enclose the children
    // of the node before them. Here state 4 lies inside super state 2, and state 5 is beside it.
    MachineBuilder m("i1 o2{i3 r4} r5", "OrderMachine");
    DataModel &model = *m.top()->dataModel();
    model.inputs_.add(1, Uint8, "go");
    addTrace(model);
    // The arguments are the parent's id (-1 for the top level), the transition's id, the source,
    // the target, the priority, the condition, the action and, where used, the event.
    m.addTransition(-1, 1, 1, 2, -1, "", log(1));
    m.addTransition(2, 3, 3, 4, -1, "", log(2));
    m.addTransition(-1, 6, 2, 5, -1, "In(go) > 0", log(16));
    m.state(2)->setEntryAction(log(10));
    m.state(2)->setWhileAction(log(13));
    m.state(2)->setExitAction(log(15));
    m.state(4)->setEntryAction(log(11));
    m.state(4)->setWhileAction(log(12));
    m.state(4)->setExitAction(log(14));
    m.state(5)->setEntryAction(log(17));

    OrvTest::LoadedSimulationLibrary library;
    QVERIFY(buildAndLoad(m.top(), library));

    // A step before init succeeds but does nothing: no state becomes active and nothing is logged.
    QVERIFY(library.dispatch(QByteArray(1, 0)));
    QCOMPARE(text(library.states()), QString());
    QCOMPARE(text(trace(library)), QString());

    library.init();
    // Going inwards, each initial transition's action runs before the entry action of its target:
    // 1 then 10 for state 2, 2 then 11 for state 4.
    QCOMPARE(text(trace(library)), QStringLiteral("1 10 2 11"));
    QCOMPARE(text(library.states()), QStringLiteral("2 4"));
    QCOMPARE(text(library.transitions()), QStringLiteral("1 3"));

    QVERIFY(library.dispatch(QByteArray(1, 0)));
    // With no transition enabled the while actions run, outer state first. The transition list
    // covers one step only, so it's empty again here.
    QCOMPARE(text(trace(library)), QStringLiteral("1 10 2 11 13 12"));
    QCOMPARE(text(library.transitions()), QString());

    QVERIFY(library.dispatch(QByteArray(1, 1)));
    // Leaving runs the inner exit (14) before the outer one (15), then the transition's action
    // (16) and the target's entry (17). No while code appears in a step that leaves both states.
    QCOMPARE(text(trace(library)), QStringLiteral("1 10 2 11 13 12 14 15 16 17"));
    QCOMPARE(text(library.states()), QStringLiteral("5"));
    QCOMPARE(text(library.transitions()), QStringLiteral("6"));
    QCOMPARE(library.input(), QByteArray(1, 1));
    QCOMPARE(library.lastError(), QString());
}

// Priorities, the key that tests transitions into the own children last, a
// junction, a transition into a child and one to the parent.
void TestSimulationLibrary::transitionKinds()
{
    MachineBuilder m("i1 r2 r3 r4 o5{i6 r7 r8} j9", "PathMachine");
    DataModel &model = *m.top()->dataModel();
    model.inputs_.add(1, Int32, "x");
    model.inputs_.add(1, Real, "gain");
    model.outputs_.add(1, Int32, "last");
    model.outputs_.add(1, Real, "scaled");
    m.addTransition(-1, 1, 1, 2);
    // Transitions 10, 11 and 12 share one condition and differ in priority (2, 0 and 1), so x = 1
    // shows that the lowest number wins: 11 is taken, to state 4.
    m.addTransition(-1, 10, 2, 3, 2, "In(x) == 1", "Out(last) = 10");
    m.addTransition(-1, 11, 2, 4, 0, "In(x) == 1", "Out(last) = 11");
    m.addTransition(-1, 12, 2, 5, 1, "In(x) == 1", "Out(last) = 12");
    m.addTransition(-1, 13, 2, 9, 3, "In(x) == 2", "Out(last) = 13;");
    m.addTransition(-1, 14, 9, 3, 0, "In(gain) > 1.5", "Out(scaled) = In(gain) * 2");
    m.addTransition(-1, 15, 9, 5, 1, "", "Out(last) = Out(last) + 2");
    m.addTransition(5, 16, 6, 7);
    // Leads from super state 5 into its own child 8. The condition excludes 7 so that x = 7 is
    // left to transition 22, from child 8 back to the parent. At x = 6 both this one and 21 are
    // enabled, and 21 wins despite its higher priority number.
    m.addTransition(5, 20, 5, 8, 0, "In(x) >= 5 && In(x) != 7", "Out(last) = 20");
    m.addTransition(-1, 21, 5, 2, 1, "In(x) == 6", "Out(last) = 21");
    m.addTransition(5, 22, 8, 5, -1, "In(x) == 7", "Out(last) = 22");
    m.addTransition(-1, 17, 4, 2, 0, "In(x) == 0");
    m.addTransition(-1, 18, 3, 2, 0, "In(x) == 0");

    OrvTest::LoadedSimulationLibrary library;
    QVERIFY(buildAndLoad(m.top(), library));
    // The values are put in the order x, gain, as the inputs were added. The lambda returns the
    // result so that QVERIFY runs in the test itself and can end it.
    auto step = [&](qint32 x, double gain) {
        QByteArray input;
        put(input, x);
        put(input, gain);
        return library.dispatch(input);
    };
    auto last = [&] { return take<qint32>(library.output(), 0); };

    library.init();
    QCOMPARE(text(library.states()), QStringLiteral("2"));
    QCOMPARE(text(library.transitions()), QStringLiteral("1"));
    // Four bytes of Int32 plus eight of Real, without padding; a C struct aligned to eight would
    // have 16. The later read of scaled at offset 4 relies on this.
    QCOMPARE(library.output().size(), 12);
    QCOMPARE(library.input().size(), 12);

    QVERIFY(step(1, 0));
    QCOMPARE(text(library.states()), QStringLiteral("4"));
    QCOMPARE(text(library.transitions()), QStringLiteral("11"));
    QCOMPARE(last(), 11);

    QVERIFY(step(0, 0));
    QCOMPARE(text(library.states()), QStringLiteral("2"));

    // Through the junction's lower branch into the super state: three ids.
    QVERIFY(step(2, 1.0));
    QCOMPARE(text(library.states()), QStringLiteral("5 7"));
    QCOMPARE(text(library.transitions()), QStringLiteral("13 15 16"));
    // 13 set last to 13 and 15 added 2, so 15 proves that the actions along the path ran in order,
    // each seeing the result of the one before.
    QCOMPARE(last(), 15);

    QVERIFY(step(5, 0));
    QCOMPARE(text(library.states()), QStringLiteral("5 8"));
    QCOMPARE(text(library.transitions()), QStringLiteral("20"));

    QVERIFY(step(7, 0));
    QCOMPARE(text(library.states()), QStringLiteral("5 7"));
    // Ids are listed in ascending order, not in the order taken: 22 went to the parent first, and
    // 16 then entered child 7.
    QCOMPARE(text(library.transitions()), QStringLiteral("16 22"));
    QCOMPARE(last(), 22);

    // Both leave the super state's level enabled: the sibling goes first.
    QVERIFY(step(6, 0));
    QCOMPARE(text(library.states()), QStringLiteral("2"));
    QCOMPARE(text(library.transitions()), QStringLiteral("21"));

    QVERIFY(step(2, 2.5));
    QCOMPARE(text(library.states()), QStringLiteral("3"));
    QCOMPARE(text(library.transitions()), QStringLiteral("13 14"));
    QCOMPARE(take<double>(library.output(), 4), 5.0);
}

// AND regions in priority order, events in and out, a super state's own
// local variable, and a region left and entered again while its sibling
// region stays active.
void TestSimulationLibrary::regionsAndEvents()
{
    MachineBuilder m("i1 a2{o3{i5 r6 r7} r4} r8", "RegionMachine");
    DataModel &model = *m.top()->dataModel();
    addTrace(model);
    // Each event takes one bit in the order added: go is 1, stop 2 and again 4. Output events are
    // numbered the same way, done 1 and tick 2.
    model.inputEvents_.add(1, Uint8, "go");
    model.inputEvents_.add(1, Uint8, "stop");
    model.inputEvents_.add(1, Uint8, "again");
    model.outputEvents_.add(1, Uint8, "done");
    model.outputEvents_.add(1, Uint8, "tick");
    m.superState(2)->localDataModel()->variables.add(1, Uint8, "k");
    // Region 4 has the lower number and so goes before region 3 on entry, in while actions and on
    // exit, although its id is higher.
    m.state(3)->setPriority(1);
    m.state(4)->setPriority(0);
    m.addTransition(-1, 1, 1, 2);
    m.addTransition(3, 5, 5, 6);
    m.addTransition(-1, 9, 2, 8, -1, "", log(40), "stop");
    m.addTransition(3, 7, 6, 7, 0, "", "Event(done)", "go");
    // A transition from region 3 to itself: the region is left and entered anew, so its initial
    // transition 5 runs again and state 6 replaces state 7.
    m.addTransition(2, 8, 3, 3, 0, "", log(50), "again");
    // Logs the value through k instead of a constant, so a 10 in the trace shows that the super
    // state's own variable can be written and read by its code.
    m.state(2)->setEntryAction("k = 10; Out(trace)(Var(n)) = k; Var(n)++;");
    m.state(2)->setWhileAction(log(11));
    m.state(4)->setEntryAction(log(20));
    m.state(4)->setWhileAction(log(21) + " Event(tick);");
    m.state(4)->setExitAction(log(22));
    m.state(3)->setEntryAction(log(30));
    m.state(3)->setWhileAction(log(32));
    m.state(3)->setExitAction(log(34));
    m.state(6)->setEntryAction(log(31));
    m.state(6)->setWhileAction(log(33));
    m.state(6)->setExitAction(log(35));

    OrvTest::LoadedSimulationLibrary library;
    QVERIFY(buildAndLoad(m.top(), library));
    QCOMPARE(library.input(), QByteArray());

    library.init();
    QCOMPARE(text(trace(library)), QStringLiteral("10 20 30 31"));
    QCOMPARE(text(library.states()), QStringLiteral("2 3 4 6"));
    QCOMPARE(library.eventsOut(), 0u);

    QVERIFY(library.dispatch(QByteArray(), 0));
    QCOMPARE(text(trace(library).mid(4)), QStringLiteral("11 21 32 33"));
    QCOMPARE(library.eventsOut(), 2u);

    QVERIFY(library.dispatch(QByteArray(), 1));
    QCOMPARE(library.eventsIn(), 1);
    // Done (1) from transition 7 and tick (2) from region 4's while action are combined in one
    // mask. The next step gives 2, so output events don't carry over.
    QCOMPARE(library.eventsOut(), 3u);
    QCOMPARE(text(library.states()), QStringLiteral("2 3 4 7"));
    QCOMPARE(text(library.transitions()), QStringLiteral("7"));

    QVERIFY(library.dispatch(QByteArray(), 0));
    QCOMPARE(library.eventsOut(), 2u);

    // The region entered last is first in its parent's list: leaving it must
    // keep the other region.
    const int before = trace(library).size();
    QVERIFY(library.dispatch(QByteArray(), 4));
    // Region 3 logs its exit, the transition, its entry and that of state 6, and no while code in
    // this step. Region 4 only logs its while code 21, with no exit or entry, so it stayed active
    // throughout. State 7 has no exit action, hence 34 comes first.
    QCOMPARE(text(trace(library).mid(before)), QStringLiteral("34 50 30 31 11 21"));
    QCOMPARE(text(library.states()), QStringLiteral("2 3 4 6"));
    QCOMPARE(text(library.transitions()), QStringLiteral("5 8"));
    const int afterAgain = trace(library).size();
    QVERIFY(library.dispatch(QByteArray(), 0));
    QCOMPARE(text(trace(library).mid(afterAgain)), QStringLiteral("11 21 32 33"));

    // go and stop together: the outer state handles the step first.
    const int beforeStop = trace(library).size();
    QVERIFY(library.dispatch(QByteArray(), 3));
    // Regions are left in priority order, 22 before 35 and 34, and within region 3 the child goes
    // first. No done event is raised, so the inner transition on go didn't run.
    QCOMPARE(text(trace(library).mid(beforeStop)), QStringLiteral("22 35 34 40"));
    QCOMPARE(text(library.states()), QStringLiteral("8"));
    QCOMPARE(library.eventsOut(), 0u);
}

// The input block is six bytes, four for x and two for pair. A rejected dispatch must leave
// states, transitions and stored input as they were, and the next accepted one clears the error.
void TestSimulationLibrary::inputSizeMismatch()
{
    MachineBuilder m("i1 r2 r3", "SizeMachine");
    DataModel &model = *m.top()->dataModel();
    model.inputs_.add(1, Int32, "x");
    model.inputs_.add(2, Int8, "pair");
    m.addTransition(-1, 1, 1, 2);
    m.addTransition(-1, 2, 2, 3, -1, "In(x) == 3");

    OrvTest::LoadedSimulationLibrary library;
    QVERIFY(buildAndLoad(m.top(), library));
    library.init();

    QByteArray input;
    put<qint32>(input, 3);
    input.append(2, 0);
    // Five bytes still hold the whole of x = 3, so a step that was wrongly accepted would move the
    // machine to state 3 and show up in the checks below.
    QVERIFY(!library.dispatch(input.left(5)));
    QCOMPARE(library.lastError(), QStringLiteral("Input size mismatch"));
    QVERIFY(!library.dispatch(input + "x"));
    // A null pointer is refused even though the size given, 6, is the right one.
    QVERIFY(!library.dispatch(nullptr, 6, 0));
    QCOMPARE(library.lastError(), QStringLiteral("Input size mismatch"));
    QCOMPARE(text(library.states()), QStringLiteral("2"));
    // Still the transition taken by init: a refused step doesn't even clear the list, as an
    // accepted one would.
    QCOMPARE(text(library.transitions()), QStringLiteral("1"));
    QCOMPARE(library.input(), QByteArray(6, 0));

    QVERIFY(library.dispatch(input));
    QCOMPARE(library.lastError(), QString());
    QCOMPARE(text(library.states()), QStringLiteral("3"));
}

// Ids far apart keep the nodes in a map; active states still come out in
// ascending order.
void TestSimulationLibrary::sparseStateIds()
{
    MachineBuilder m("i1 r2 o3000000{i4 r2000000000 r5}", "SparseMachine");
    DataModel &model = *m.top()->dataModel();
    model.inputs_.add(1, Uint8, "go");
    model.outputs_.add(1, Uint8, "a");
    model.outputs_.add(1, Uint8, "b");
    m.addTransition(-1, 1, 1, 2);
    m.addTransition(-1, 2, 2, 3000000, 0, "In(go) == 1", "Out(a) = 1; Out(b) = 2;");
    m.addTransition(3000000, 3, 4, 2000000000);
    // The action spans lines, with a tab and a trailing newline, and must pass through generation
    // intact: a goes from 1 to 2 and b to 0, giving the bytes 02 00.
    m.addTransition(3000000, 4, 2000000000, 5, 0, "In(go) == 2", "Out(a) = Out(a) + 1;\n\tOut(b) = 0;\n");

    OrvTest::LoadedSimulationLibrary library;
    QVERIFY(buildAndLoad(m.top(), library));
    library.init();
    QCOMPARE(text(library.states()), QStringLiteral("2"));

    QVERIFY(library.dispatch(QByteArray(1, 1)));
    QCOMPARE(text(library.states()), QStringLiteral("3000000 2000000000"));
    QCOMPARE(text(library.transitions()), QStringLiteral("2 3"));
    QCOMPARE(library.output(), QByteArray::fromHex("0102"));

    QVERIFY(library.dispatch(QByteArray(1, 2)));
    // The order is purely numeric, so child 5 comes before its parent 3000000, while the child
    // 2000000000 came after it.
    QCOMPARE(text(library.states()), QStringLiteral("5 3000000"));
    QCOMPARE(text(library.transitions()), QStringLiteral("4"));
    QCOMPARE(library.output(), QByteArray::fromHex("0200"));
}

// Literals and comments keep access words, unknown names and words holding
// In as the user wrote them; a backslash at a line's end joins the lines.
// Code that is empty once its line joins are removed is no code, a line join
// with nothing after it joins to nothing, and trigraphs are read as C99
// reads them (the one of a backslash joins lines).
void TestSimulationLibrary::literalsAndLineJoins()
{
    MachineBuilder m("i1 r2 r3 r4 r5 r6", "LiteralMachine");
    DataModel &model = *m.top()->dataModel();
    model.inputs_.add(1, Uint8, "go");
    model.outputs_.add(1, Uint8, "a");
    model.outputs_.add(1, Uint8, "b");
    // The first literal has 24 characters, so sizeof gives 25 (hex 19); replacing an access word
    // inside it would change that. The backslash pulls "Out(a) = 1;" into the comment, so a keeps
    // 25. The second literal joins to "abcd", which makes b 5.
    m.addTransition(-1, 1, 1, 2, -1, "",
                    "Out(a) = sizeof \"Out(b) In(nothing) Index\"; // Index \\\nOut(a) = 1;\n"
                    "Out(b) = sizeof \"ab\\\ncd\";");
    // "In(go)" is 6 characters plus the terminator, so the first comparison holds only if the
    // literal is left alone. "Event(x)" likewise gives 9.
    m.addTransition(-1, 2, 2, 3, -1, "sizeof \"In(go)\" == 7 && In(go) == 1", "Out(b) = sizeof \"Event(x)\";");
    // These three actions reduce to nothing or to a comment. The last ends in a line join, which
    // would draw a following source line into the comment if it were copied as it stands.
    m.state(3)->setEntryAction("\\\n");
    m.state(3)->setWhileAction(" \t\\\n  ");
    m.state(3)->setExitAction("// left \\\n");
    m.addTransition(-1, 3, 3, 4, -1, "In(go) == 0 // zero ?\?/\n&& 0",
                    "Out(a) = 1; // one ?\?/\nOut(a) = 2;\nOut(b) = sizeof \"?\?=?\?(?\?)?\?/?\?/\" ?\?! 64;");
    // A condition with nothing but blanks and a line join counts as none, so the transition is
    // taken whatever go is.
    m.addTransition(-1, 4, 4, 5, -1, "  \\\n  ", "Out(a) = 5;");
    // A line join with nothing after it joins to nothing.
    m.state(5)->setEntryAction("Out(b) = 6; \\");
    m.addTransition(-1, 5, 5, 6, -1, "In(go) == 2 ?\?/", "Out(a) = 7 ?\?/");

    OrvTest::LoadedSimulationLibrary library;
    QVERIFY(buildAndLoad(m.top(), library));
    library.init();
    QCOMPARE(library.output(), QByteArray::fromHex("1905"));

    QVERIFY(library.dispatch(QByteArray(1, 1)));
    QCOMPARE(text(library.states()), QStringLiteral("3"));
    QCOMPARE(library.output(), QByteArray::fromHex("1909"));

    QVERIFY(library.dispatch(QByteArray(1, 0)));
    QCOMPARE(text(library.states()), QStringLiteral("4"));
    QCOMPARE(library.output(), QByteArray::fromHex("0145"));
    QVERIFY(library.dispatch(QByteArray(1, 1)));
    QCOMPARE(text(library.states()), QStringLiteral("5"));
    QCOMPARE(library.output(), QByteArray::fromHex("0506"));
    QVERIFY(library.dispatch(QByteArray(1, 2)));
    QCOMPARE(text(library.states()), QStringLiteral("6"));
    QCOMPARE(library.output(), QByteArray::fromHex("0706"));
}

// Each row is a document and a script whose lines have four fields split by "|". Multi-byte values
// are written in memory order, lowest byte first: 01000000 is the integer 1, 000000000000e03f the
// double 0.5, and f401 is 500. Hex digits must be lower case, because the outputs are compared as
// text with toHex().
void TestSimulationLibrary::documents_data()
{
    QTest::addColumn<QString>("path");
    // After init, then one line per step: "input events | states | transitions
    // | output events-out", byte texts in hex (blanks ignored).
    QTest::addColumn<QStringList>("script");

    QTest::newRow("blinker") << QFINDTESTDATA("data/blinker.xml")
                             << QStringList{
                                    "| 2 | 1 | 00 00000000 0000000000000000 0",
                                    "010200 0 | 2 | | 00 00000000 0000000000000000 0",
                                    "010200 0 | 2 | | 00 00000000 0000000000000000 0",
                                    "010200 0 | 3 | 10 | 01 01000000 0000000000000000 0",
                                    "010200 0 | 3 | | 01 01000000 000000000000e03f 0",
                                    "010200 0 | 3 | | 01 01000000 000000000000f03f 0",
                                    "010200 0 | 2 | 11 | 00 01000000 000000000000f03f 1",
                                    "010200 1 | 2 | | 00 01000000 000000000000f03f 0",
                                };
    // Events open 1, close 2, halt 4; inputs obstacle and position.
    QTest::newRow("door controller example")
        << QFINDTESTDATA("../../../../examples/door-controller.xml")
        << QStringList{
               "| 2 | 1 | 00 0",
               "00f401 1 | 3 11 | 2 20 | 01 0",
               "00f401 2 | 3 12 | 21 | ff 0",
               "000000 0 | 2 | 5 6 | 00 0",
               "00f401 1 | 3 11 | 2 20 | 01 0",
               "00e803 0 | 4 | 5 7 | 00 0",
           };
}

// Machines read from documents behave as their documents say.
void TestSimulationLibrary::documents()
{
    QFETCH(QString, path);
    QFETCH(QStringList, script);

    std::string error;
    // Declared before the library, so the machine is destroyed after it. A null result means the
    // load failed, and the error text becomes the failure message.
    std::unique_ptr<TopStateData> machine(XmlDataManager::load(&error, QFile::encodeName(path).toStdString()));
    QVERIFY2(machine, error.c_str());
    OrvTest::LoadedSimulationLibrary library;
    QVERIFY(buildAndLoad(machine.get(), library));

    for (int i = 0; i < script.size(); ++i) {
        const QStringList fields = script[i].split(QLatin1Char('|'));
        QCOMPARE(fields.size(), 4);
        // An empty string splits into one empty part, so without SkipEmptyParts the init line
        // would look like a step. A step needs both tokens, the input bytes and the event mask.
        const QStringList step = fields[0].simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (step.isEmpty())
            library.init();
        else
            QVERIFY(library.dispatch(QByteArray::fromHex(step[0].toLatin1()), step[1].toInt()));
        const QString where = QStringLiteral("line %1").arg(i);
        QVERIFY2(text(library.states()) == fields[1].simplified(), qPrintable(where + " states " + text(library.states())));
        QVERIFY2(text(library.transitions()) == fields[2].simplified(),
                 qPrintable(where + " transitions " + text(library.transitions())));
        // The last token is the decimal mask of output events; those before it are joined into one
        // hex string, so blanks between outputs serve only readability.
        QStringList result = fields[3].simplified().split(QLatin1Char(' '));
        const QString eventsOut = result.takeLast();
        QVERIFY2(library.output().toHex() == result.join(QString()).toLatin1(),
                 qPrintable(where + " output " + library.output().toHex()));
        QCOMPARE(library.eventsOut(), eventsOut.toUInt());
    }
}

// The class has Q_OBJECT and is defined in a .cpp file, so its moc output has to be included
// below, after the class definition.
ORV_TEST_MAIN(TestSimulationLibrary)
#include "tst_simulationlibrary.moc"
