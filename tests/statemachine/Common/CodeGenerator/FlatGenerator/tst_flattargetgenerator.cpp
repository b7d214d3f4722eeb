/*
 * Runs FlatTargetGenerator on small machines and checks the file names, the generated text, the
 * error record and what is left on disk. The failure tests build a FlatMachine, generate into a
 * fresh temporary folder, expect false, then compare lastError() and list the folder. An error
 * record carries a kind plus a state id or a transition id, and -1 stands for an id that does not
 * apply. The folder checks look for the names of index 3, so a test that relies on them has to
 * create its generator with "3".
 */
#include "FlatMachine.h"

#include "ChildProcess.h"
#include "StdStrings.h"
#include "TestEnvironment.h"

#include "Common/DataStructures/StateMachineData.h"

#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

using OrvTest::FlatMachine;
using OrvTest::readGenerated;

class TestFlatTargetGenerator : public QObject
{
    Q_OBJECT
private slots:
    void fileNames_data();
    void fileNames();
    void namesFollowTheIndex();
    void withoutInstances_data();
    void withoutInstances();
    void withoutDataModel();
    void fileThatCannotBeOpened_data();
    void fileThatCannotBeOpened();
    void fileThatCannotBeWritten();
    void preGenerationCheck_data();
    void preGenerationCheck();
    void untranslatableCode_data();
    void untranslatableCode();
    void stateCodeErrors_data();
    void stateCodeErrors();
    void checksumBanner();
};

namespace {

// The expected messages are byte strings that contain paths, so a path goes through Qt's file name
// encoding first. Comparing against plain UTF-8 could differ where the locale uses another
// encoding.
std::string encoded(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

// Holds for index 3 only: with another index existingFiles() would return an empty list whatever
// was written. Inside the test class the same name means the member function, so the tests reach
// this array through existingFiles().
const char *const fileNames[] = {"orvane_3_utils.h", "orvane_3.h", "orvane_3_inout.h", "orvane_3.c"};

QStringList existingFiles(const QTemporaryDir &dir)
{
    QStringList found;
    for (const char *name : fileNames) {
        // isFile() is false for a folder, so the folder that fileThatCannotBeOpened() puts in
        // place of a file is not counted as output.
        if (QFileInfo(dir.filePath(QLatin1String(name))).isFile())
            found << QLatin1String(name);
    }
    return found;
}

} // namespace

void TestFlatTargetGenerator::fileNames_data()
{
    // The base column is the expected path without its ending; fileNames() appends the four
    // endings to it.
    QTest::addColumn<std::string>("index");
    QTest::addColumn<std::string>("folder");
    QTest::addColumn<std::string>("base");

    // An empty folder adds no separator, as "/orvane_3" would point to the root of the file
    // system.
    QTest::newRow("current directory") << std::string("3") << std::string() << std::string("orvane_3");
    QTest::newRow("folder") << std::string("3") << std::string("out") << std::string("out/orvane_3");
    // All trailing slashes are cut and one is put back: "out//" becomes "out", then
    // "out/orvane_3".
    QTest::newRow("trailing slashes") << std::string("3") << std::string("out//") << std::string("out/orvane_3");
    // A folder made of slashes alone is not shortened, but the separator is still added: "//" plus
    // "/" gives three slashes before the name.
    QTest::newRow("only slashes") << std::string("3") << std::string("//") << std::string("///orvane_3");
    QTest::newRow("backslash is no separator")
        << std::string("3") << std::string("C:\\out\\") << std::string("C:\\out\\/orvane_3");
    QTest::newRow("index 12") << std::string("12") << std::string("/tmp/x/") << std::string("/tmp/x/orvane_12");
}

void TestFlatTargetGenerator::fileNames()
{
    QFETCH(std::string, index);
    QFETCH(std::string, folder);
    QFETCH(std::string, base);

    FlatTargetGenerator generator(index);
    std::string header, source, utils, inout;
    // All four results are pointers to std::string, so the compiler accepts them in any order. The
    // order is header, source, utils, inout.
    generator.makeFileNames(&header, &source, &utils, &inout, folder);
    QCOMPARE(header, base + ".h");
    QCOMPARE(source, base + ".c");
    QCOMPARE(utils, base + "_utils.h");
    QCOMPARE(inout, base + "_inout.h");
    QCOMPARE(generator.name(), "orvane_" + index);
}

// The index 12 and the instance count 3 differ on purpose: 12 has to show up in type, member,
// array and function names, and 3 only as the array size.
void TestFlatTargetGenerator::namesFollowTheIndex()
{
    // In the tree text the letter gives the sort of state, i for the initial one and j for a
    // junction, and the number is the id that transition() refers to.
    FlatMachine m("i1 r2");
    // The arguments are id, source, destination and priority, then an empty guard and the action.
    // As this is the initial transition, its action ends up in orvane_init_12().
    m.transition(1, 1, 2, 1, "", "Var(x) = 1");
    m.model()->localVariables_.add(1, 2, "x");
    QTemporaryDir dir;
    FlatTargetGenerator generator("12");
    QVERIFY(m.generate(generator, dir.path(), 3));

    const QString source = readGenerated(dir.filePath(QStringLiteral("orvane_12.c")), dir.path());
    QVERIFY(source.contains(QStringLiteral("\tloc_vars_data_12 lvars12;\n\tstate_data_12 cur_state;\n}orvane_block_12;\n")));
    QVERIFY(source.contains(QStringLiteral("static orvane_block_12 orvane_12[3];\n")));
    // Var(x) turns into a member of the instance chosen by block_id, so each of the three
    // instances gets its own start value.
    QVERIFY(source.contains(QStringLiteral("void orvane_init_12(int block_id)\n{\n\t/*Initial transition action*/\n"
                                           "\torvane_12[block_id].lvars12.x=1;\n")));
    for (const char *name : {"orvane_12.h", "orvane_12_utils.h", "orvane_12_inout.h"})
        QVERIFY(QFile::exists(dir.filePath(QLatin1String(name))));
}

void TestFlatTargetGenerator::withoutInstances_data()
{
    QTest::addColumn<int>("instances");
    QTest::newRow("none") << 0;
    QTest::newRow("negative") << -2;
}

// The machine is a valid one, so the instance count alone causes the failure.
void TestFlatTargetGenerator::withoutInstances()
{
    QFETCH(int, instances);

    FlatMachine m("i1 r2");
    m.transition(1, 1, 2, 1);
    QTemporaryDir dir;
    FlatTargetGenerator generator("3");
    QVERIFY(!m.generate(generator, dir.path(), instances));
    QCOMPARE(generator.lastError().message, std::string("Cannot generate a state machine without instances"));
    QCOMPARE(generator.lastError().kind, int(OrvError::General));
    // Stricter than existingFiles(): a file or folder of whatever name counts, so the refusal must
    // not leave even a partial output under another name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void TestFlatTargetGenerator::withoutDataModel()
{
    FlatMachine m("i1 r2");
    m.transition(1, 1, 2, 1);
    QTemporaryDir dir;
    FlatTargetGenerator generator("3");
    // Calls the generator directly instead of going through FlatMachine::generate(), so that null
    // can be passed for both pointers while the state machine itself stays valid.
    QVERIFY(!generator.generate(m.top()->stateMachine(), nullptr, nullptr, 1, encoded(dir.path()), false, false,
                                false, std::string()));
    QCOMPARE(generator.lastError().message, std::string("Data Model is empty cannot generate the code"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void TestFlatTargetGenerator::fileThatCannotBeOpened_data()
{
    QTest::addColumn<QString>("blocked");
    QTest::addColumn<QString>("message"); // %1 is the blocked path

    // The old utils header is read first, for its customization section.
    QTest::newRow("utils header") << "orvane_3_utils.h"
                                  << "Cannot keep the customization section of file %1 (it cannot be read: not a "
                                     "regular file)";
    // The other three files fail when they are opened, with a message naming the sort of file. The
    // utils header fails earlier, while it is read, and so has a different text.
    QTest::newRow("machine header") << "orvane_3.h" << "Cannot open the header file: %1 (it is a folder, not a regular file)";
    QTest::newRow("inout header") << "orvane_3_inout.h"
                                  << "Cannot open the inout header file: %1 (it is a folder, not a regular file)";
    QTest::newRow("source") << "orvane_3.c" << "Cannot open the source file: %1 (it is a folder, not a regular file)";
}

// A folder in place of one file: that file fails and no other is written.
void TestFlatTargetGenerator::fileThatCannotBeOpened()
{
    QFETCH(QString, blocked);
    QFETCH(QString, message);

    FlatMachine m("i1 r2");
    m.transition(1, 1, 2, 1);
    QTemporaryDir dir;
    // Creating the child x makes a folder with the blocked file's name and keeps it from being
    // empty, so removing it as an empty folder would not clear the way.
    QVERIFY(QDir(dir.path()).mkpath(blocked + QStringLiteral("/x")));
    FlatTargetGenerator generator("3");
    QVERIFY(!m.generate(generator, dir.path()));

    // The %1 of the row is filled here because the temporary path is known only at run time.
    QCOMPARE(generator.lastError().message, encoded(message.arg(dir.filePath(blocked))));
    QCOMPARE(generator.lastError().kind, int(OrvError::General));
    QCOMPARE(existingFiles(dir), QStringList());
}

// A write cut short (a file size limit, as a full disk would) is a failure,
// not a success, and leaves no file.
void TestFlatTargetGenerator::fileThatCannotBeWritten()
{
    QTemporaryDir dir;
    // The size limit and the signal setting apply to the whole process. In the test process itself
    // they would also hit its own log and the tests that follow, so they are set in a child.
    const OrvTest::ChildResult result = OrvTest::runInChild([&dir] {
        FlatMachine m("i1 r2");
        m.transition(1, 1, 2, 1);
        FlatTargetGenerator generator("3");
        // By default SIGXFSZ ends the process at the write that passes the limit. Once ignored,
        // the write fails with an error instead, which the generator can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit are both 256 bytes for one file, so the test needs at least one
        // generated file longer than that.
        const rlimit limit = {256, 256};
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool generated = m.generate(generator, dir.path());
        // The generator lives in the child, so its message travels to the parent as standard error
        // text.
        std::fprintf(stderr, "%s", generator.lastError().message.c_str());
        // std::_Exit() does not flush stdio buffers, so the flush has to come before it.
        std::fflush(stderr);
        // The code is inverted: 0 means that the generation failed as wanted, 1 that it wrongly
        // succeeded. _Exit() also skips exit handlers and destructors, which belong to the
        // parent's run of the test.
        std::_Exit(generated ? 1 : 0);
    });
    QVERIFY(result.exited);
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.standardError.startsWith("Cannot write " + QFile::encodeName(dir.path())),
             result.standardError.constData());
    // QDir::Hidden includes names starting with a dot, so a hidden temporary file left by a broken
    // write would be noticed too.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestFlatTargetGenerator::preGenerationCheck_data()
{
    QTest::addColumn<QString>("tree");
    // A flat list read in groups of four by preGenerationCheck().
    QTest::addColumn<QList<int>>("transitions"); // id, source, destination, priority
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("stateId");
    QTest::addColumn<int>("transitionId");

    QTest::newRow("initial transition into a junction")
        << "i1 j2 r3" << QList<int>{1, 1, 2, 1, 2, 2, 3, 1} << int(OrvError::Transition) << -1 << 1;
    // Transitions 1 to 4 run 1 to 2, 2 to 3, 3 to 4 and 4 to 2. Only number 3 joins two junctions,
    // so the record has to name 3.
    QTest::newRow("junction into a junction")
        << "i1 r2 j3 j4" << QList<int>{1, 1, 2, 1, 2, 2, 3, 1, 3, 3, 4, 1, 4, 4, 2, 1} << int(OrvError::Transition)
        << -1 << 3;
    // Transitions 2 and 3 both leave state 2 with priority 1. The conflict belongs to no single
    // transition, so the record names the state.
    QTest::newRow("equal priorities")
        << "i1 r2 r3" << QList<int>{1, 1, 2, 1, 2, 2, 3, 1, 3, 2, 3, 1} << int(OrvError::State) << 2 << -1;
}

// Machines whose code would stop reacting or depend on memory addresses are
// refused before anything is written.
void TestFlatTargetGenerator::preGenerationCheck()
{
    QFETCH(QString, tree);
    QFETCH(QList<int>, transitions);
    QFETCH(int, kind);
    QFETCH(int, stateId);
    QFETCH(int, transitionId);

    FlatMachine m(tree.toStdString());
    // The bound i + 3 keeps all four reads inside the list: 8 numbers give i = 0 and i = 4, hence
    // two transitions, and an incomplete last group would be ignored.
    for (int i = 0; i + 3 < transitions.size(); i += 4)
        m.transition(transitions[i], transitions[i + 1], transitions[i + 2], transitions[i + 3]);
    QTemporaryDir dir;
    FlatTargetGenerator generator("3");
    QVERIFY(!m.generate(generator, dir.path()));

    QVERIFY(!generator.lastError().message.empty());
    QCOMPARE(generator.lastError().kind, kind);
    QCOMPARE(generator.lastError().stateId, stateId);
    QCOMPARE(generator.lastError().transitionId, transitionId);
    QCOMPARE(existingFiles(dir), QStringList());
}

void TestFlatTargetGenerator::untranslatableCode_data()
{
    QTest::addColumn<int>("where"); // 0 guard, 1 action, 2 initial action, 3 entry, 4 exit, 5 while
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("stateId");
    QTest::addColumn<int>("transitionId");

    // Guard and action errors name the transition, entry, exit and while errors name the state.
    // The ids differ between rows, so a record pointing at the wrong owner is noticed.
    QTest::newRow("guard") << 0 << int(OrvError::Transition) << -1 << 2;
    QTest::newRow("transition action") << 1 << int(OrvError::Transition) << -1 << 2;
    QTest::newRow("initial action") << 2 << int(OrvError::Transition) << -1 << 1;
    QTest::newRow("entry action") << 3 << int(OrvError::State) << 3 << -1;
    QTest::newRow("exit action") << 4 << int(OrvError::State) << 2 << -1;
    QTest::newRow("while action") << 5 << int(OrvError::State) << 3 << -1;
}

// Code that does not translate fails the generation at its state or
// transition rather than reaching the target compiler untranslated.
void TestFlatTargetGenerator::untranslatableCode()
{
    QFETCH(int, where);
    QFETCH(int, kind);
    QFETCH(int, stateId);
    QFETCH(int, transitionId);

    // "nowhere" is neither a number nor the name of an output, as the only output is y, so the
    // access cannot be resolved.
    const std::string bad = "Out(nowhere) = 1";
    FlatMachine m("i1 r2 r3");
    m.model()->outputs_.add(1, 2, "y");
    TransitionData *initial = m.transition(1, 1, 2, 1);
    TransitionData *t = m.transition(2, 2, 3, 1);
    // Each row spoils one place and leaves the rest valid, so the reported id can only come from
    // that place.
    switch (where) {
    case 0: t->setGuard("In(nowhere) > 1"); break;
    case 1: t->setAction(bad); break;
    case 2: initial->setAction(bad); break;
    case 3: m.state(3)->setEntryAction(bad); break;
    case 4: m.state(2)->setExitAction(bad); break;
    case 5: m.state(3)->setWhileAction(bad); break;
    }
    QTemporaryDir dir;
    FlatTargetGenerator generator("3");
    QVERIFY(!m.generate(generator, dir.path()));

    const OrvError &error = generator.lastError();
    // Only the sort of message is checked here. The ids below are what the flat generator adds to
    // a translation failure.
    QVERIFY2(error.message.find("Malformed") != std::string::npos, error.message.c_str());
    QCOMPARE(error.kind, kind);
    QCOMPARE(error.stateId, stateId);
    QCOMPARE(error.transitionId, transitionId);
    // A machine that fails leaves none of its files behind.
    QCOMPARE(existingFiles(dir), QStringList());
}

void TestFlatTargetGenerator::stateCodeErrors_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<std::string>("message");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("stateId");
    QTest::addColumn<int>("transitionId");

    // There is no state or transition to blame, so both ids stay -1 and the kind is General.
    QTest::newRow("no initial state") << 0 << std::string("Cannot find initial state") << int(OrvError::General)
                                      << -1 << -1;
    // Having no transition and having two share one message, both blamed on the initial state with
    // id 1.
    QTest::newRow("initial state without transition")
        << 1 << std::string("Initial state can have only one transition") << int(OrvError::State) << 1 << -1;
    QTest::newRow("initial state with two transitions")
        << 2 << std::string("Initial state can have only one transition") << int(OrvError::State) << 1 << -1;
    QTest::newRow("initial transition without destination")
        << 3 << std::string("Initial state has no destination") << int(OrvError::State) << 1 << -1;
    QTest::newRow("transition without destination")
        << 4 << std::string("Transition 2 has no destination state") << int(OrvError::Transition) << -1 << 2;
}

void TestFlatTargetGenerator::stateCodeErrors()
{
    QFETCH(int, fault);
    QFETCH(std::string, message);
    QFETCH(int, kind);
    QFETCH(int, stateId);
    QFETCH(int, transitionId);

    // Fault 0 leaves out the initial state; the other faults keep it.
    FlatMachine m(fault == 0 ? "r2 r3" : "i1 r2 r3");
    // Faults 0 and 1 get no transition 1: in the first there is no state 1 to start from, in the
    // second its absence is the fault.
    if (fault != 0 && fault != 1)
        m.transition(1, 1, 2, 1);
    m.transition(2, 2, 3, 1);
    // Priority 2 differs from the priority 1 of transition 1, so the equal priority check has no
    // cause to answer first.
    if (fault == 2)
        m.transition(3, 1, 3, 2);
    // The transition is made in full and then cut from its destination, so it still belongs to
    // state 1. The arguments are the transition id and the id of the destination state.
    if (fault == 3)
        QVERIFY(m.level(-1)->disconnectDestination(1, 2));
    if (fault == 4)
        QVERIFY(m.level(-1)->disconnectDestination(2, 3));
    QTemporaryDir dir;
    FlatTargetGenerator generator("3");
    QVERIFY(!m.generate(generator, dir.path()));

    QCOMPARE(generator.lastError().message, message);
    QCOMPARE(generator.lastError().kind, kind);
    QCOMPARE(generator.lastError().stateId, stateId);
    QCOMPARE(generator.lastError().transitionId, transitionId);
    // A machine that fails leaves none of its files behind.
    QCOMPARE(existingFiles(dir), QStringList());
}

void TestFlatTargetGenerator::checksumBanner()
{
    // The banner holds the MD5 digest of the text as 32 upper-case hex digits inside one block
    // comment. The call is qualified because the test method has the same name.
    QCOMPARE(FlatTargetGenerator::checksumBanner("abc"),
             QStringLiteral("/* ########## 900150983CD24FB0D6963F7D28E17F72 ########## */"));
    QCOMPARE(FlatTargetGenerator::checksumBanner(""),
             QStringLiteral("/* ########## D41D8CD98F00B204E9800998ECF8427E ########## */"));
}

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after
// it, or its meta-object code would be missing at link time.
ORV_TEST_MAIN(TestFlatTargetGenerator)
#include "tst_flattargetgenerator.moc"
