// Text of the simulation-library generator: fragments, translations, errors
// and the files of a run.

#include "Common/CodeGenerator/SimulationCodeGenerator.h"
#include "Common/CodeGenerator/SimulationErrorException.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/ExternalFiles.h"
#include "Common/DataStructures/LocalDataModel.h"
#include "Common/DataStructures/OrvErrorList.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"

#include "MachineBuilder.h"
#include "NonRegularFiles.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>

namespace {

using OrvTest::MachineBuilder;

// Codes passed as the type of a data model entry. The expected texts of the rows show their C
// types: 2 becomes int32_t, 3 becomes uint8_t and 6 becomes double.
enum TypeCode { Int32 = 2, Uint8 = 3, Real = 6 };


// The machine of the fragments: Idle leaves to Run and Stop.
std::unique_ptr<MachineBuilder> idleMachine()
{
    // The numbers are the state ids. Leaving out 3 and 4 matters to the "node table" row: the
    // highest id, 6, gives a table of 7 slots with gaps.
    auto m = std::make_unique<MachineBuilder>("i1 r2 r5 r6", "Lamp");
    m->state(2)->setName("Idle");
    m->state(5)->setName("Run");
    m->state(6)->setName("Stop");
    DataModel &model = *m->top()->dataModel();
    // The entries have no name, so code reaches them by position: In(0) becomes in_0 and Var(0)
    // becomes lv_0. The errors rows rely on there being one input, which puts In(9) out of range.
    model.inputs_.add(1, Int32, "");
    model.localVariables_.add(1, Int32, "");
    model.inputEvents_.add(1, Uint8, "go");
    m->addTransition(-1, 1, 1, 2);
    // Transition 4 is added before transition 3 but has the later priority, 1 against 0. The
    // expected text tests 3 first, so a generator that followed the order of adding would fail. It
    // has no guard and no event, which gives the condition "true".
    m->addTransition(-1, 4, 2, 6, 1);
    // The action lacks its semicolon on purpose: the expected text has "lv_0 = 1;", so the
    // translation must add it.
    m->addTransition(-1, 3, 2, 5, 0, "In(0) > 0", "Var(0) = 1", "go");
    return m;
}

// Expected bodies of the three execute functions. In a branch the order is fixed: record the
// transition, exit the states, insert the target, run the action, then do the entry action. The
// action therefore runs after the exit and before the entry. Run and Stop have no transition that
// leaves them, so they just return Unhandled.
const char idleExecute[] = "\tStateResult State_Idle::execute(const HsmInput* input)\n"
                           "\t{\n"
                           "\t\tif ( (orvinst.input_.in_0 > 0) && (CHECK_EVENT(orvinst.eventsIn_, EventIn_go)) ) { \n"
                           "\t\t\torvinst.insertTransition(3);\n"
                           "\t\t\torvinst.exitAllStates(orvinst.state(StateId_Idle));\n"
                           "\t\t\torvinst.insert(orvinst.top(), orvinst.state(StateId_Run));\n"
                           "\t\t\torvinst.local_.lv_0 = 1;\n"
                           "\t\t\torvinst.doEntryAction(orvinst.state(StateId_Run));\n"
                           "\t\t\treturn Handled;\n"
                           "\t\t} else if (true) { \n"
                           "\t\t\torvinst.insertTransition(4);\n"
                           "\t\t\torvinst.exitAllStates(orvinst.state(StateId_Idle));\n"
                           "\t\t\torvinst.insert(orvinst.top(), orvinst.state(StateId_Stop));\n"
                           "\t\t\t/* NOP */\n"
                           "\t\t\torvinst.doEntryAction(orvinst.state(StateId_Stop));\n"
                           "\t\t\treturn Handled;\n"
                           "\t\t}\n"
                           "\t\treturn Unhandled;\n"
                           "\t}\n"
                           "\n"
                           "\tStateResult State_Run::execute(const HsmInput* input)\n"
                           "\t{\n"
                           "\t\treturn Unhandled;\n"
                           "\t}\n"
                           "\n"
                           "\tStateResult State_Stop::execute(const HsmInput* input)\n"
                           "\t{\n"
                           "\t\treturn Unhandled;\n"
                           "\t}\n"
                           "\n";

// A file that cannot be opened gives "<missing>" instead of an empty array, so that it differs
// from a file that exists but is empty, and a failed comparison shows the cause.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// Qt Test calls the _data function of a slot first and then the slot once per row. The slots share
// no members: they build their own machine, generator and, where files are written, temporary
// folder, so they can be run singly or in any order.
class TestSimulationCodeGenerator : public QObject
{
    Q_OBJECT
private slots:
    void fragments_data();
    void fragments();
    void translation_data();
    void translation();
    void errors_data();
    void errors();
    void generatedFiles();
    void unwritableFolder();
    void pipeInTheFolderIsRefused();
};

// Rows hold a function that builds the machine, not the machine itself: the values of a row must
// be copyable, which a unique_ptr is not. It also gives a row a fresh machine that no other row
// has changed.
typedef std::function<std::unique_ptr<MachineBuilder>()> MachineFactory;
// Calls the generator functions under test and streams their text. The machine is passed along for
// functions that want one of its states, as writeStateTransitions does.
typedef std::function<void(SimulationCodeGenerator &, MachineBuilder &, QTextStream &)> Writer;
// QTest::addColumn and QFETCH need both types known to the meta type system. The macro has to
// stand at global scope, which is why the typedefs are outside the unnamed namespace.
Q_DECLARE_METATYPE(MachineFactory)
Q_DECLARE_METATYPE(Writer)

void TestSimulationCodeGenerator::fragments_data()
{
    // The values of a row are streamed in the order of these columns, and fragments() fetches them
    // by these names, so a change here has to be made in both places.
    QTest::addColumn<MachineFactory>("machine");
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<QString>("expected");

    QTest::newRow("execute: priorities, events, guard, action")
        << MachineFactory(idleMachine)
        << Writer([](SimulationCodeGenerator &g, MachineBuilder &, QTextStream &out) { g.writeExecuteDefinitions(out); })
        << QString::fromLatin1(idleExecute);

    // t7 enters the junction; u8 (priority 0) and u9 (priority 1) leave it.
    const MachineFactory junction = [] {
        // State 5 is a junction, not a state to rest in: the expected text has no StateId_S5, and
        // a way through it becomes one branch from S2 to the state behind it.
        auto m = std::make_unique<MachineBuilder>("i1 r2 r3 r4 j5", "Junctions");
        DataModel &model = *m->top()->dataModel();
        model.inputEvents_.add(1, Uint8, "go");
        m->addTransition(-1, 1, 1, 2);
        // The guard holds an || so that the row proves the parentheses. Joined bare with the next
        // guard, "a || b && ready" would mean "a || (b && ready)"; the expected text is "(a || b)
        // && (ready)".
        m->addTransition(-1, 7, 2, 5, 0, "a || b", "p = 1;", "go");
        m->addTransition(-1, 8, 5, 3, 0, "ready", "q = 2;");
        // Without a guard of its own this way keeps just the condition of transition 7. The guard
        // and event of 7 are tested again in the second branch, so when "ready" is false the
        // machine goes to S4 with p = 1 and without q = 2.
        m->addTransition(-1, 9, 5, 4, 1);
        return m;
    };
    QTest::newRow("junction branches")
        << junction
        << Writer([](SimulationCodeGenerator &g, MachineBuilder &m, QTextStream &out) {
               // This writes the body for one state without a function header, so the expected
               // text starts at the first "if". Both branches depend on a guard, so the final
               // return Unhandled can be reached.
               g.writeStateTransitions(out, m.state(2));
           })
        << QStringLiteral("\t\tif ( ((a || b) && (ready)) && (CHECK_EVENT(orvinst.eventsIn_, EventIn_go)) ) { \n"
                          "\t\t\torvinst.insertTransition(7);\n"
                          "\t\t\torvinst.insertTransition(8);\n"
                          "\t\t\torvinst.exitAllStates(orvinst.state(StateId_S2));\n"
                          "\t\t\torvinst.insert(orvinst.top(), orvinst.state(StateId_S3));\n"
                          "\t\t\tp = 1;\nq = 2;\n"
                          "\t\t\torvinst.doEntryAction(orvinst.state(StateId_S3));\n"
                          "\t\t\treturn Handled;\n"
                          "\t\t} else if ( (a || b) && (CHECK_EVENT(orvinst.eventsIn_, EventIn_go)) ) { \n"
                          "\t\t\torvinst.insertTransition(7);\n"
                          "\t\t\torvinst.insertTransition(9);\n"
                          "\t\t\torvinst.exitAllStates(orvinst.state(StateId_S2));\n"
                          "\t\t\torvinst.insert(orvinst.top(), orvinst.state(StateId_S4));\n"
                          "\t\t\tp = 1;\n"
                          "\t\t\torvinst.doEntryAction(orvinst.state(StateId_S4));\n"
                          "\t\t\treturn Handled;\n"
                          "\t\t}\n"
                          "\t\treturn Unhandled;\n");

    // Regions S3 (priority 1) and S4 (priority 0); the AND state's exit
    // action uses its own local variable k.
    const MachineFactory regions = [] {
        // State 2 is an AND state with two regions, so entering it has to insert and enter both,
        // unlike a super state with one active child.
        auto m = std::make_unique<MachineBuilder>("i1 a2{r3 r4} r5", "Sw");
        m->top()->dataModel()->outputs_.add(1, Uint8, "o");
        // The variable belongs to state 2, not to the machine, so it is declared inside that
        // state's case of the exit switch and k stays as written, while Out(0) in the same action
        // becomes a member access.
        m->superState(2)->localDataModel()->variables.add(1, Uint8, "k");
        // The priorities run against the ids: region 4 has 0 and region 3 has 1. The expected
        // entry inserts and enters S4 before S3, while the cases of the switch still list S3
        // before S4. Equal orders would not tell the two rules apart.
        m->state(3)->setPriority(1);
        m->state(4)->setPriority(0);
        m->state(2)->setExitAction("k = 2; Out(0) = k;");
        m->state(3)->setExitAction("Out(0) = 1");
        m->addTransition(-1, 1, 1, 2);
        return m;
    };
    QTest::newRow("entry and exit switches")
        << regions
        << Writer([](SimulationCodeGenerator &g, MachineBuilder &, QTextStream &out) {
               // Both functions write to the same stream, so the order of these calls is the order
               // of the expected text. They are members of the machine's class, hence
               // "output_.out_0" without the "orvinst." prefix.
               g.writeStateEntry(out);
               g.writeStateExit(out);
           })
        << QStringLiteral("inline void Sw::stateEntry(NodeStateBase* node)\n{\n"
                          "\tswitch(node->id) {\n"
                          "\t\tcase StateId_S2:{\n"
                          "\t\t\t/* NOP */\n"
                          "\t\t\tinsert(node, state(StateId_S4));\n"
                          "\t\t\tinsert(node, state(StateId_S3));\n"
                          "\t\t\tstateEntry(state(StateId_S4));\n"
                          "\t\t\tstateEntry(state(StateId_S3));\n"
                          "\t\t}break;\n"
                          "\t\tcase StateId_S5:{\n\t\t\t/* NOP */\n\t\t}break;\n"
                          "\t\tcase StateId_S3:{\n\t\t\t/* NOP */\n\t\t}break;\n"
                          "\t\tcase StateId_S4:{\n\t\t\t/* NOP */\n\t\t}break;\n"
                          "\t\tdefault: break;\n"
                          "\t} // end switch\n}\n"
                          "inline void Sw::stateExit(NodeStateBase* node)\n{\n"
                          "\tswitch(node->id) {\n"
                          "\t\tcase StateId_S2:{\n"
                          "\t\t\tuint8_t k;\n"
                          "\t\t\tk = 2; output_.out_0 = k;\n"
                          "\t\t}break;\n"
                          "\t\tcase StateId_S5:{\n\t\t\t/* NOP */\n\t\t}break;\n"
                          "\t\tcase StateId_S3:{\n\t\t\toutput_.out_0 = 1;\n\t\t}break;\n"
                          "\t\tcase StateId_S4:{\n\t\t\t/* NOP */\n\t\t}break;\n"
                          "\t\tdefault: break;\n"
                          "\t} // end switch\n}\n");

    const MachineFactory records = [] {
        // The machine has no local variables, so the row also pins that HsmLocVar is still
        // written, as an empty struct.
        auto m = std::make_unique<MachineBuilder>("i1 r2", "Records");
        DataModel &model = *m->top()->dataModel();
        model.inputs_.add(1, Real, "speed");
        // The first argument of add is the number of elements: 4 gives "out_0[4]", while 1 gives a
        // plain member. Named or not, the members are numbered by position, so "samples" does not
        // appear in the text.
        model.outputs_.add(4, Uint8, "samples");
        model.outputs_.add(1, Int32, "");
        model.inputEvents_.add(1, Uint8, "go");
        // Output events are numbered by position, EvtOut_0 and EvtOut_1, whereas the input event
        // keeps its name in EventIn_go. Renaming "done" would leave the expected text as it is.
        model.outputEvents_.add(1, Uint8, "done");
        model.outputEvents_.add(1, Uint8, "fault");
        return m;
    };
    QTest::newRow("header records and declarations")
        << records
        << Writer([](SimulationCodeGenerator &g, MachineBuilder &, QTextStream &out) {
               g.writeDataStructures(out);
               g.writeInterfaceDeclarations(out);
           })
        << QStringLiteral("struct HsmInput {\n\tdouble in_0;\n};//HsmInput\n\n"
                          "struct HsmOutput {\n\tuint8_t out_0[4];\n\tint32_t out_1;\n};//HsmOutput\n\n"
                          "struct HsmLocVar {\n};//HsmLocVar\n"
                          "enum {\n\tEventIn_go = 0\n};\n\n"
                          "enum {\n\tEvtOut_0 = 0,\n\tEvtOut_1 = 1\n};\n\n"
                          "/***** Callbacks *****/\n"
                          "/*Trigger first transition*/\n"
                          "extern \"C\" EXPORT_SHARED_LIB void state_machine_init();\n"
                          "/*Submit input*/\n"
                          "extern \"C\" EXPORT_SHARED_LIB bool state_machine_dispatch(const void* input, int size, int eventsIn);\n"
                          "/*Get current output*/\n"
                          "extern \"C\" EXPORT_SHARED_LIB const void* state_machine_output(int* size);\n"
                          "/*Get current local variables*/\n"
                          "extern \"C\" EXPORT_SHARED_LIB const void* state_machine_local_variables(int* size);\n"
                          "/*Get current input*/\n"
                          "extern \"C\" EXPORT_SHARED_LIB const void* state_machine_input(int* size);\n"
                          "/*Get current state*/\n"
                          "extern \"C\" EXPORT_SHARED_LIB const int* state_machine_state(int* size);\n"
                          "/*Get current transition*/\n"
                          "extern \"C\" EXPORT_SHARED_LIB const int* state_machine_transition(int* size);\n"
                          "/*Get current events input ports*/\n"
                          "extern \"C\" EXPORT_SHARED_LIB int state_machine_events_in_ports();\n"
                          "/*Get current events output ports*/\n"
                          "extern \"C\" EXPORT_SHARED_LIB unsigned int state_machine_events_out_ports();\n"
                          "/*Get last error*/\n"
                          "extern \"C\" EXPORT_SHARED_LIB const char* state_machine_last_error();\n\n");

    // Nodes in a table indexed by state id, and the inline lookup of a node.
    QTest::newRow("node table")
        << MachineFactory(idleMachine)
        << Writer([](SimulationCodeGenerator &g, MachineBuilder &, QTextStream &out) {
               // The lookup compares the id as unsigned, so one test covers both ends: a negative
               // id such as -1 turns into a huge number, is not below 7 and yields 0. Ids 0, 1, 3
               // and 4 pass the test but find the 0 that assign() put there.
               g.writeStateAccessor(out);
               g.writeBuildStates(out);
           })
        << QStringLiteral("inline NodeStateBase* Lamp::state(int id)\n{\n"
                          "\treturn (unsigned int)id < 7u ? states_[id] : 0;\n}\n"
                          "void Lamp::buildStates()\n{\n"
                          "\tstates_.assign(7, 0);\n"
                          "\tNodeStateBase* node = 0;\n\n"
                          "\tnode = new State_Idle;\n\tnode->id = StateId_Idle;\n\tstates_[node->id] = node;\n\n"
                          "\tnode = new State_Run;\n\tnode->id = StateId_Run;\n\tstates_[node->id] = node;\n\n"
                          "\tnode = new State_Stop;\n\tnode->id = StateId_Stop;\n\tstates_[node->id] = node;\n\n"
                          "}\n");

    // Ids too sparse for a table keep the nodes in a map.
    QTest::newRow("node map")
        << MachineFactory([] { return std::make_unique<MachineBuilder>("i1 r2 r5000", "Sparse"); })
        << Writer([](SimulationCodeGenerator &g, MachineBuilder &, QTextStream &out) {
               // In the map form operator[] adds a null entry for an id it does not hold and
               // returns null. The destructor may meet such entries; deleting a null pointer does
               // nothing.
               g.writeStateAccessor(out);
               g.writeDestructor(out);
           })
        << QStringLiteral("inline NodeStateBase* Sparse::state(int id)\n{\n\treturn states_[id];\n}\n"
                          "Sparse::~Sparse()\n{\n"
                          "\tstd::map<int, NodeStateBase*>::iterator it = states_.begin();\n"
                          "\tstd::map<int, NodeStateBase*>::iterator itEnd = states_.end();\n"
                          "\tfor(; it != itEnd; ++it) {\n\t\tdelete it->second;\n\t}\n"
                          "\tstates_.clear();\n"
                          "\tdelete[] currentStateIndexes_;\n}\n");

    // A super state named like the machine is an ordinary state.
    const MachineFactory namesake = [] {
        auto m = std::make_unique<MachineBuilder>("i1 o2{i3 r4 r5}", "Same");
        // State and machine share a name, so the generated code must keep them apart: the class is
        // Same, the state's struct is State_Same and its id StateId_Same.
        m->state(2)->setName("Same");
        m->addTransition(-1, 1, 1, 2);
        // The first argument is the super state that holds the transition, -1 standing for the top
        // level. This is the initial transition inside state 2, so stateInit records its id under
        // StateId_Same.
        m->addTransition(2, 2, 3, 4);
        // An ordinary transition between two states. It has no part in stateInit, where the
        // expected text records just the initial transitions 1 and 2.
        m->addTransition(2, 3, 4, 5);
        return m;
    };
    QTest::newRow("super state named like the machine")
        << namesake
        << Writer([](SimulationCodeGenerator &g, MachineBuilder &, QTextStream &out) {
               g.writeStateNodes(out);
               g.writeStateInit(out);
           })
        << QStringLiteral("\tenum StateId {\n"
                          "\t\tStateId_Same = 2,\n"
                          "\t\tStateId_S4 = 4,\n"
                          "\t\tStateId_S5 = 5,\n"
                          "\t\tStateId_TopState = -1\n"
                          "\t}; //StateId\n\n"
                          "\tstruct State_Same:public NodeStateBase {\n"
                          "\t\tStateResult execute(const HsmInput* input);\n"
                          "\t};//State_Same\n\n"
                          "\tstruct State_S4:public NodeStateBase {\n"
                          "\t\tStateResult execute(const HsmInput* input);\n"
                          "\t};//State_S4\n\n"
                          "\tstruct State_S5:public NodeStateBase {\n"
                          "\t\tStateResult execute(const HsmInput* input);\n"
                          "\t};//State_S5\n\n"
                          "inline void Same::stateInit(NodeStateBase* node)\n"
                          "{\n"
                          "\tswitch(node->id) {\n"
                          "\t\tcase StateId_TopState:{\n"
                          "\t\t\torvinst.insertTransition(1);\n"
                          "\t\t\tinsert(node, state(StateId_Same));\n"
                          "\n"
                          "\t\t\t/* Do Nothing */\n"
                          "\t\t\tstateEntry(state(StateId_Same));\n"
                          "\t\t}break;\n"
                          "\t\tcase StateId_Same:{\n"
                          "\t\t\torvinst.insertTransition(2);\n"
                          "\t\t\t/* Do Nothing */\n"
                          "\t\t}break;\n"
                          "\t\tdefault: break;\n"
                          "\t} // end switch\n"
                          "}\n");
}

void TestSimulationCodeGenerator::fragments()
{
    QFETCH(MachineFactory, machine);
    QFETCH(Writer, writer);
    QFETCH(QString, expected);

    // The generator works on the machine behind the pointer it is given, so the machine is
    // declared first and outlives it.
    const std::unique_ptr<MachineBuilder> m = machine();
    // The writers are called directly, without generate(), so a row compares a piece of text with
    // no file written.
    SimulationCodeGenerator generator(m->top());
    QString text;
    QTextStream out(&text);
    writer(generator, *m, out);
    // Flushed before the comparison, so that text holds what the writer streamed.
    out.flush();
    QCOMPARE(text, expected);
}

void TestSimulationCodeGenerator::translation_data()
{
    QTest::addColumn<QString>("text");
    // True for code placed in members of the machine's class, where "input_" can be named
    // directly; false for code elsewhere, which needs the "orvinst." prefix.
    QTest::addColumn<bool>("inClass");
    // True reads the text as statements: a missing final semicolon is added and Event() is
    // translated. False reads it as the expression of a guard, which ends before a semicolon or a
    // comment.
    QTest::addColumn<bool>("action");
    QTest::addColumn<QString>("expected"); // or the error message

    // Entries can be named or numbered: speed is input 0 of the machine in translation(), so it
    // becomes in_0, and Var(0) becomes lv_0.
    QTest::newRow("guard") << "In(speed) > 10 && Var(0) < 3" << false << false
                           << "orvinst.input_.in_0 > 10 && orvinst.local_.lv_0 < 3";
    // A second pair of parentheses selects an element and turns into a C subscript.
    QTest::newRow("array element") << "Out(valve)(2) = 1" << false << true << "orvinst.output_.out_0[2] = 1;";
    // The two semicolons are expected: the translation of the event brings one, and the action,
    // written without one, gets another. The second is an empty statement.
    QTest::newRow("event") << "Event(alarm)" << false << true << "SET_EVENT(orvinst.eventsOut_, EvtOut_0);;";
    QTest::newRow("event in a guard") << "Event(alarm)" << false << false << "Event(alarm)";
    // The element is itself an access, so it has to be translated too, not copied: In(speed)
    // inside the parentheses becomes input_.in_0 inside the brackets.
    QTest::newRow("access as element") << "Out(valve)(In(speed)) = 0;" << true << true
                                       << "output_.out_0[input_.in_0] = 0;";
    QTest::newRow("guard ended by ; and a comment")
        << "In(speed) > 10; // Index" << true << false << "input_.in_0 > 10";
    // level has four elements; named without one, it stands for its first.
    QTest::newRow("array without element") << "In(level) > 0" << true << false << "input_.in_1[0] > 0";
    QTest::newRow("expression element") << "In(1)(i) > 0" << true << false << "input_.in_1[i] > 0";
    // Blank code must stay empty. Adding the usual semicolon here would make a statement out of
    // nothing.
    QTest::newRow("blank action") << " \n " << true << true << "";
    // The machine has the inputs 0 and 1, so there is no entry 7.
    QTest::newRow("entry out of range") << "In(7) > 0" << true << false << "Out of range";
    // Entry 0, speed, exists but has a single element, so element 1 lies past its end. Both kinds
    // of range error give the same message.
    QTest::newRow("element out of range") << "In(0)(1) > 0" << true << false << "Out of range";
    // A malformed access is named with the piece of code that holds it, as
    // target generation names it; an event, which target code does not read,
    // with the whole code.
    QTest::newRow("keyword inside a word") << "Index = 1" << true << true << "Malformed In in Index";
    QTest::newRow("keyword inside a word after a declaration")
        << "int Index = 0; Var(0) = Index;" << true << true << "Malformed In in Index";
    // In a guard the whole condition is the piece named in the message, while in the assignments
    // above it is just the side that holds the word.
    QTest::newRow("keyword inside a word in a guard")
        << "In(speed) > 0 && Outer" << true << false << "Malformed Out in In(speed) > 0 && Outer";
    QTest::newRow("event with element") << "Event(alarm)(1)" << true << true << "Malformed Event in Event(alarm)(1)";
    // Literals and comments keep access words, unknown names and words
    // holding In, Out or Var as written.
    QTest::newRow("access words in literals")
        << "Out(valve)(0) = sizeof \"Out(valve)(1)\" + In(speed) + 'V';" << true << true
        << "output_.out_0[0] = sizeof \"Out(valve)(1)\" + input_.in_0 + 'V';";
    QTest::newRow("unknown entry and Index in literals")
        << "puts(\"In(nothing) Index\"); puts(\"Event(alarm)\");" << true << true
        << "puts(\"In(nothing) Index\"); puts(\"Event(alarm)\");";
    // The words in both comments would be errors in code: Index is malformed and output 9 does not
    // exist. The line comment ends at the line break, so the Var(0) after it is translated again.
    QTest::newRow("access words in comments")
        << "/* Index, Out(9) */ Var(0) = 1; // LocVar(k)\nVar(0)++;" << true << true
        << "/* Index, Out(9) */ local_.lv_0 = 1; // LocVar(k)\nlocal_.lv_0++;";
    // The literal is 9 characters long and has a closing null, so its size is 10 and the first
    // half holds. Translated to "input_.in_0" it would be 12, and the guard would silently become
    // false.
    QTest::newRow("guard with an access word in a literal")
        << "sizeof \"In(speed)\" == 10 && In(speed) > 0" << true << false
        << "sizeof \"In(speed)\" == 10 && input_.in_0 > 0";
    // Line joins are removed as the compiler removes them.
    QTest::newRow("line joins") << "Var(0) = 1 + \\\n2; // Index \\\nIndex\nVar(0)++;" << true << true
                                << "local_.lv_0 = 1 + 2; // Index Index\nlocal_.lv_0++;";
    // Code that is empty once its line joins are removed is no code.
    QTest::newRow("action of a line join alone") << "\\\n" << true << true << "";
    QTest::newRow("action of blanks around a line join") << " \t\\\n  " << true << true << "";
    QTest::newRow("guard of a line join alone") << "\\\n" << true << false << "";
    QTest::newRow("guard of blanks around a line join") << "  \\\n " << true << false << "";
    // A comment counts as text, unlike a bare line join, so the result is not empty: the join and
    // the blank before it go, and the added semicolon ends up inside the comment.
    QTest::newRow("action of a line comment ending in a line join") << "// Index \\\n" << true << true << "// Index;";
    // A line join with nothing after it joins to nothing.
    QTest::newRow("guard ending in a line join") << "In(speed) != 0 \\" << true << false << "input_.in_0 != 0";
    // The backslash between the question marks keeps the compiler from reading a trigraph in this
    // test's own literal. The generator still receives the two question marks and the slash side
    // by side.
    QTest::newRow("action ending in a trigraph line join") << "Var(0) = 1 ?\?/" << true << true << "local_.lv_0 = 1;";
    // Trigraphs become their characters everywhere before line joins are
    // removed, as in C99; g++ would leave them as written.
    QTest::newRow("trigraphs") << "puts(\"?\?=?\?(?\?)?\?<?\?>?\?'?\?!?\?-?\?/?\?/\"); Var(0) = 1 ?\?! 2;" << true
                               << true << "puts(\"#[]{}^|~\\\\\"); local_.lv_0 = 1 | 2;";
    // The join draws the second line into the comment, so Var(0) = 2 is no longer code and stays
    // untranslated. Handling the comment before the join would leave a second assignment in force.
    QTest::newRow("trigraph line join") << "Var(0) = 1; // x ?\?/\nVar(0) = 2;" << true << true
                                        << "local_.lv_0 = 1; // x Var(0) = 2;";
    // The joined "&& 0" belongs to the comment and is cut off with it. Read as code, it would make
    // the guard false for any speed.
    QTest::newRow("trigraph line join in a guard")
        << "In(speed) > 0 // x ?\?/\n&& 0" << true << false << "input_.in_0 > 0";
    // Of three question marks before the equals sign, the first stays and the other two form the
    // trigraph, giving "?#". The rest must not change: "a" completes no trigraph, a space splits
    // the next pair, and the last pair meets the closing quote.
    QTest::newRow("question marks that are no trigraph")
        << "puts(\"?\?\?=?\?a? ?=?\?\");" << true << true << "puts(\"?#?\?a? ?=?\?\");";
    // The parenthesis in the character literal must not close the element. Its ASCII code is 41,
    // so the element works out as 0.
    QTest::newRow("bracket in a literal of an element") << "In(level)(')' - 41) > 0" << true << false
                                                        << "input_.in_1[')' - 41] > 0";
}

void TestSimulationCodeGenerator::translation()
{
    QFETCH(QString, text);
    QFETCH(bool, inClass);
    QFETCH(bool, action);
    QFETCH(QString, expected);

    MachineBuilder m("i1 r2");
    DataModel &model = *m.top()->dataModel();
    // The order of adding sets the numbers that the rows expect: speed is in_0 and level is in_1.
    // An input added before them would shift both.
    model.inputs_.add(1, Int32, "speed");
    model.inputs_.add(4, Int32, "level");
    model.outputs_.add(4, Uint8, "valve");
    model.localVariables_.add(1, Int32, "counter");
    model.outputEvents_.add(1, Uint8, "alarm");
    SimulationCodeGenerator generator(m.top());
    // The caller names the kind of code, and the translation repeats it in its message, as in
    // "Error in guard".
    const char *kind = action ? "entry action" : "guard";
    try {
        // One comparison serves both sorts of rows: if a row that expects an error gets a
        // translation instead, its message does not match the returned text. State 2 is passed as
        // the owner for guards as well, so errors in them name State S2 too.
        QCOMPARE(generator.translateCode(text, inClass, action, m.state(2), nullptr, kind), expected);
    } catch (const SimulationCodeGenerator::ErrorException &error) {
        // If a row that expects a translation throws, it fails here, because its expected text
        // does not match once it is wrapped in the error's wording.
        QCOMPARE(QString::fromStdString(error.error().message),
                 QStringLiteral("State S2: Error in %1: %2").arg(QLatin1String(kind), expected));
        QCOMPARE(error.error().kind, 0);
        QCOMPARE(error.error().stateId, 2);
    }
}

void TestSimulationCodeGenerator::errors_data()
{
    QTest::addColumn<MachineFactory>("machine");
    QTest::addColumn<QString>("message");
    // What the error points to: 0 a state, 1 a transition, 2 neither. The id that does not apply
    // is -1.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("stateId");
    QTest::addColumn<int>("transitionId");

    // Makes a row's machine from idleMachine() with one thing broken, so that the error can come
    // from that change alone.
    auto idleWith = [](std::function<void(MachineBuilder &)> change) {
        // The change is captured by value, because the factory runs when errors() does, long after
        // the parameter of this lambda is gone.
        return MachineFactory([change] {
            std::unique_ptr<MachineBuilder> m = idleMachine();
            change(*m);
            return m;
        });
    };
    QTest::newRow("guard") << idleWith([](MachineBuilder &m) { m.level(-1)->findTransition(4)->setGuard("In(9) > 0"); })
                           << "Transition 4: Error in guard: Out of range" << 1 << -1 << 4;
    // The message names the state by its name, Run, while the error's stateId carries its number,
    // 5.
    QTest::newRow("entry action") << idleWith([](MachineBuilder &m) { m.state(5)->setEntryAction("Index = 1"); })
                                  << "State Run: Error in entry action: Malformed In in Index" << 0 << 5 << -1;
    // The list is split at blanks and checked name by name: go is an input event of the machine,
    // so halt alone is reported.
    QTest::newRow("event list") << idleWith([](MachineBuilder &m) { m.level(-1)->findTransition(3)->setEvents("go halt"); })
                                << "Transition 3: Error in events: Invalid event name halt" << 1 << -1 << 3;
    // Transition 3 already leaves Idle with priority 0, so the order of the two would be
    // undecided. The error belongs to their common source, state 2, not to either transition.
    QTest::newRow("equal priorities")
        << idleWith([](MachineBuilder &m) { m.level(-1)->findTransition(4)->setPriority(0); })
        << "Two transitions of \"Idle\" have the same priority 0" << 0 << 2 << -1;
    QTest::newRow("into a history state") << MachineFactory([] {
        auto m = std::make_unique<MachineBuilder>("i1 r2 o3{i4 r5 h6}");
        m->addTransition(-1, 1, 1, 2);
        m->addTransition(3, 2, 4, 5);
        // This transition is the fault: it ends in state 6, which the layout marks as history. The
        // error points to the transition by id, though the message names the state.
        m->addTransition(3, 3, 5, 6);
        return m;
    }) << "Transitions into the history state \"S6\" are not supported"
       << 1 << -1 << 3;
    QTest::newRow("model check") << MachineFactory([] {
        // Super state 2 holds a plain state and no initial one. The generator answers with a
        // general sentence and no id; the findings themselves stay in the machine's error list,
        // which errors() checks.
        auto m = std::make_unique<MachineBuilder>("i1 o2{r3}");
        m->addTransition(-1, 1, 1, 2);
        return m;
    }) << "Errors occurred in state machine, please check it in the editor."
       << 2 << -1 << -1;
}

void TestSimulationCodeGenerator::errors()
{
    QFETCH(MachineFactory, machine);
    QFETCH(QString, message);
    QFETCH(int, kind);
    QFETCH(int, stateId);
    QFETCH(int, transitionId);

    QTemporaryDir folder;
    const std::unique_ptr<MachineBuilder> m = machine();
    SimulationCodeGenerator generator(m->top());
    // The folder exists and can be written, so a false result comes from the machine and not from
    // the files.
    QVERIFY(!generator.generate(folder.path()));
    QCOMPARE(QString::fromStdString(generator.lastError().message), message);
    QCOMPARE(generator.lastError().kind, kind);
    QCOMPARE(generator.lastError().stateId, stateId);
    QCOMPARE(generator.lastError().transitionId, transitionId);
    // Findings of the checks stay in the machine's list for the check report;
    // a translation error, which names its kind of code, is not one.
    QCOMPARE(m->top()->errors()->hasErrors(), !message.contains(QStringLiteral(": Error in ")));
    // For the machines made from idleMachine() this is the name the source would have. A failed
    // run must not list it as generated.
    QVERIFY(!generator.generatedFiles().contains(folder.filePath(QStringLiteral("Lamp.cpp"))));
}

void TestSimulationCodeGenerator::generatedFiles()
{
    QTemporaryDir folder;
    const QString dir = folder.path();
    QVERIFY(QDir().mkpath(dir + "/in"));
    // The header has a Windows line end and none after its last line, so that the comparison of
    // the copy below shows both being put right.
    QVERIFY(OrvTest::writeFile(dir + "/in/ext.h", "int f(void);\r\nint g(void);"));
    QVERIFY(OrvTest::writeFile(dir + "/in/skipped.h", ""));
    // The source calls an access macro without including anything. It can compile just because its
    // copy starts with an include of InOutMacros.h.
    QVERIFY(OrvTest::writeFile(dir + "/in/a.c", "int f(void) { return Getin_input0(); }\n"));
    std::unique_ptr<MachineBuilder> m = idleMachine();
    ExternalFiles &files = *m->top()->externalFiles();
    files.headerFiles.push_back(ExternalFile{"in/ext.h", dir + "/in/ext.h", true, false});
    // The two flags are the reverse of those of ext.h, and the file must then be left out: it is
    // neither among the generated files nor included by Lamp_7.cpp.
    files.headerFiles.push_back(ExternalFile{"in/skipped.h", dir + "/in/skipped.h", false, true});
    files.sourceFiles.push_back(ExternalFile{"in/a.c", dir + "/in/a.c", true, false});

    SimulationCodeGenerator generator(m->top());
    // This name replaces the machine's own, Lamp, in the file names, the class and, in capitals,
    // the include guard.
    generator.setName(QStringLiteral("Lamp_7"));
    // The folder has to exist beforehand: generate() does not create it, as unwritableFolder()
    // shows.
    QVERIFY(QDir().mkpath(dir + "/out"));
    QVERIFY2(generator.generate(dir + "/out"), generator.lastError().message.c_str());
    const QString out = dir + "/out/";
    // Every file written is listed, so that the callers remove them all.
    QCOMPARE(generator.generatedFiles(),
             (QStringList{out + "CHsmBase.h", out + "CHsmBase.cpp", out + "Lamp_7.h", out + "Lamp_7.cpp",
                          out + "InOutMacros.h", out + "ext.h", out + "a.cpp"}));
    // The list above proves which files are reported; the equal count proves that no further file
    // lies in the folder unreported, which a caller's cleanup would leave behind.
    QCOMPARE(QDir(out).entryList(QDir::Files).size(), generator.generatedFiles().size());

    const QByteArray header = readAll(out + "Lamp_7.h");
    QVERIFY(header.startsWith("#ifndef LAMP_7_H\n#define LAMP_7_H\n\n#include \"CHsmBase.h\"\n"));
    const QByteArray source = readAll(out + "Lamp_7.cpp");
    // ext.h is included without its "in/" folder, because the copies lie beside the generated
    // source.
    QVERIFY(source.startsWith("#include \"Lamp_7.h\"\n\n/* External files */\n#include \"ext.h\"\n\n"
                              "#include <cstdio>\n#define MAX_TREE_SIZE 4\n\n"));
    QVERIFY(source.contains("\tLamp_7 orvinst;\n"));
    for (const char *name : {"CHsmBase.h", "CHsmBase.cpp"}) {
        const QByteArray runtime = readAll(out + name);
        // The placeholder must have been replaced by the machine's real input type, which the
        // check of execute() after the loop looks for.
        QVERIFY(!runtime.contains("HsmInputPlaceholder"));
        // The shorter name is also counted inside the longer one, so equal counts mean that it
        // does not occur alone. One CHsmBase and one bare HsmBase would give 2 against 1.
        QCOMPARE(runtime.count("HsmBase"), runtime.count("CHsmBase"));
    }
    QVERIFY(readAll(out + "CHsmBase.h").contains("execute(const HsmInput*"));
    QVERIFY(readAll(out + "CHsmBase.cpp").startsWith("#include \"CHsmBase.h\"\n"));
    // The copy is wrapped in extern "C", so that its functions have C linkage when C++ code
    // includes it. ORVANE_SIM is defined ahead of the user's lines, so they can test for it.
    QCOMPARE(readAll(out + "ext.h"), QByteArray("#ifndef ORVANE_SIM\n\t\t#define ORVANE_SIM\n#endif\n"
                                                "#ifdef __cplusplus\nextern \"C\" {\n#endif\n\n"
                                                "int f(void);\nint g(void);\n"
                                                "\n#ifdef __cplusplus\n}\n#endif\n"));
    // The C source is copied under a .cpp name. A line end is added after its text although it
    // already has one, hence the blank line at the end.
    QCOMPARE(readAll(out + "a.cpp"), QByteArray("#include \"InOutMacros.h\"\n\n/* Original source file starts here */\n"
                                                "int f(void) { return Getin_input0(); }\n\n"));
    // The input has no name, so its macro is called after its position, input0. It reads the
    // global instance, whose type is the name set above.
    QVERIFY(readAll(out + "InOutMacros.h").startsWith("#ifndef INOUTMACROS_H\n#define INOUTMACROS_H\n\n"
                                                      "#include \"Lamp_7.h\"\n\nextern Lamp_7 orvinst;\n\n"
                                                      "#define Getin_input0() \\\n\torvinst.input_.in_0\n"));
}

// A file that cannot be written ends the run with its path, as written, and
// reason; the next run of the generator starts without that error.
void TestSimulationCodeGenerator::unwritableFolder()
{
    QTemporaryDir folder;
    // Latin-1 cannot hold the folder's name: only the whole text names it.
    const QString missing = folder.filePath(QStringLiteral("\u65e5\u672c"));
    std::unique_ptr<MachineBuilder> m = idleMachine();
    SimulationCodeGenerator generator(m->top());
    QVERIFY(!generator.generate(missing));
    // Opening the same path here gives the system's own wording of the reason, so the expected
    // text does not depend on the platform. CHsmBase.h is the file to probe because it is the
    // first one a run writes.
    QFile probe(missing + QStringLiteral("/CHsmBase.h"));
    QVERIFY(!probe.open(QIODevice::WriteOnly));
    // errorText() is compared because it is the full Unicode text; lastError() has its message as
    // a std::string, so just its kind and ids are checked here.
    QCOMPARE(generator.errorText(),
             QStringLiteral("Cannot open file %1 (%2)").arg(probe.fileName(), probe.errorString()));
    QCOMPARE(generator.lastError().kind, 2);
    QCOMPARE(generator.lastError().stateId, -1);
    QCOMPARE(generator.lastError().transitionId, -1);
    QCOMPARE(generator.generatedFiles(), QStringList());

    // The same generator is used again on purpose: a new one could not show that the error of the
    // last run is cleared.
    QVERIFY(generator.generate(folder.path()));
    QCOMPARE(generator.errorText(), QString());
    QCOMPARE(generator.lastError().message, std::string());
    // Kind 2 is also the value when there is no error, so a caller cannot tell success from it and
    // has to use the result of generate() or the text.
    QCOMPARE(generator.lastError().kind, 2);
}

// A source name that is a named pipe in the folder is refused before
// anything is written there, and the pipe stays.
void TestSimulationCodeGenerator::pipeInTheFolderIsRefused()
{
    QTemporaryDir folder;
    const QString pipe = folder.filePath(QStringLiteral("CHsmBase.h"));
    QVERIFY(OrvTest::NonRegular::make(QStringLiteral("named pipe"), pipe));
    // Taken before the run and compared after it, this shows that the pipe is still the same one,
    // not removed and made anew or replaced by a file.
    const QString identity = OrvTest::NonRegular::identity(pipe);
    std::unique_ptr<MachineBuilder> m = idleMachine();
    SimulationCodeGenerator generator(m->top());
    QVERIFY(!generator.generate(folder.path()));
    // The reason names the kind of file instead of a failed open. On POSIX systems, opening a pipe
    // for writing waits until a reader appears, so a run that simply tried it could hang.
    QCOMPARE(generator.errorText(),
             QStringLiteral("Cannot open file %1 (it is a named pipe, not a regular file)").arg(pipe));
    QCOMPARE(OrvTest::NonRegular::identity(pipe), identity);
    QCOMPARE(generator.generatedFiles(), QStringList());
}

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// after it; without that its meta object would be missing at link time.
ORV_TEST_MAIN(TestSimulationCodeGenerator)
#include "tst_simulationcodegenerator.moc"
