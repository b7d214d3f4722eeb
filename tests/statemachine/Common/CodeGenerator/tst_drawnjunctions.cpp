#include "Common/CodeGenerator/FlatGenerator/FlatTargetGenerator.h"
#include "Common/CodeGenerator/HsmTargetGenerator.h"
#include "Common/CodeGenerator/SimulationCodeGenerator.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/OrvErrorList.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "GraphicObjects/GraphicTransition.h"
#include "editor/TransitionCommands.h"

#include "CProgram.h"
#include "EditorFixture.h"
#include "ErrorLines.h"
#include "LoadedSimulationLibrary.h"
#include "SharedLibraryBuild.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

// Junctions dropped from the palette have no name, and no dialog names
// them: a machine drawn through the editing model with such junctions
// passes the editor's check, and the code of every generator takes their
// branches.
class TestDrawnJunctions : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void passesTheEditorsCheck_data();
    void passesTheEditorsCheck();
    void targetCodeTakesTheBranches_data();
    void targetCodeTakesTheBranches();
    void simulationLibraryTakesTheBranches_data();
    void simulationLibraryTakesTheBranches();

private:
    QScopedPointer<QTemporaryDir> dir_;
};

namespace {

// In(a) of each step.
const int Inputs[] = {0, 3, 0, 7, 12, 25, 12, 0, 25};

// Draws, as the palette and the line gestures do, one machine with inputs
// a and output y (both INT32):
//   initial -> Idle {y = 1}
//   Idle -> junction [In(a) > 0] {a line comment ending in a line join}
//   junction -> Low [In(a) < 5] {y = 10 y + 2}; junction -> High {y = 10 y + 3}
//   Low -> Idle and High -> Idle [In(a) == 0] {y = 1}
// With a super state, High is an OR super state whose level holds
//   initial -> Slow {y = 10 y + 4}
//   High -> junction [In(a) >= 10], from its frame
//   junction -> Fast [In(a) >= 20] {y = 10 y + 5}; junction -> Slow {y = 10 y + 6}
class DrawnMachine
{
public:
    explicit DrawnMachine(bool superState)
    {
        auto *model = new DataModel;
        model->inputs_.add(1, 2, "a");
        model->outputs_.add(1, 2, "y");
        editor_.manager.setDataModel(model);

        const int idle = add(StateData::Regular, QPointF(200, 100));
        const int junction = add(StateData::Junction, QPointF(400, 100));
        const int low = add(StateData::Regular, QPointF(600, 50));
        const int high = add(superState ? StateData::SuperOr : StateData::Regular, QPointF(600, 300));
        enter(QPointF(50, 50), idle, "Out(y) = 1;");
        connect(idle, junction, 1, "In(a) > 0", "// into the junction \\\n");
        connect(junction, low, 1, "In(a) < 5", "Out(y) = Out(y) * 10 + 2;");
        connect(junction, high, 2, "", "Out(y) = Out(y) * 10 + 3;");
        connect(low, idle, 1, "In(a) == 0", "Out(y) = 1;");
        connect(high, idle, 1, "In(a) == 0", "Out(y) = 1;");
        if (!superState)
            return;

        editor_.manager.openSuperState(high);
        const int slow = add(StateData::Regular, QPointF(150, 100));
        const int inner = add(StateData::Junction, QPointF(300, 200));
        const int fast = add(StateData::Regular, QPointF(450, 100));
        enter(QPointF(40, 40), slow, "Out(y) = Out(y) * 10 + 4;");
        connect(high, inner, 2, "In(a) >= 10", "");
        connect(inner, fast, 1, "In(a) >= 20", "Out(y) = Out(y) * 10 + 5;");
        connect(inner, slow, 2, "", "Out(y) = Out(y) * 10 + 6;");
        editor_.manager.closeSuperState();
    }

    TopStateData *top() const { return editor_.manager.topState(); }

private:
    int add(int type, const QPointF &at)
    {
        const int id = editor_.manager.firstFreeStateId();
        editor_.manager.addState(type, at);
        return id;
    }

    // An initial state at point whose transition the user drops on target,
    // then gives an action in the transition dialog.
    void enter(const QPointF &point, int target, const std::string &action)
    {
        const int id = editor_.manager.firstFreeTransitionId();
        editor_.manager.addInitialState(point);
        auto *connect = new ConnectTransitionCommand(&editor_.manager);
        connect->connection() = {id, TransitionItem_EndPoint, target};
        run(connect);
        const TransitionData *drawn = editor_.manager.getGraphicTransition(id)->getTransitionData();
        TransitionData values;
        values.setId(drawn->id());
        values.setPriority(drawn->priority());
        values.hmi() = drawn->hmi();
        values.setAction(action);
        auto *preferences = new TransitionPreferencesCommand(&editor_.manager);
        preferences->setOldPreferences(drawn);
        preferences->setNewPreferences(&values);
        run(preferences);
    }

    // A line drawn from source to target with its dialog's values.
    void connect(int source, int target, int priority, const std::string &guard, const std::string &action)
    {
        auto *add = new AddTransitionCommand(&editor_.manager);
        TransitionRecord &record = add->transition();
        record.id = editor_.manager.firstFreeTransitionId();
        record.sourceId = source;
        record.targetId = target;
        record.priority = priority;
        record.guard = guard;
        record.action = action;
        record.startPoint = QPointF(10, 10);
        record.controlPoint = QPointF(20, 20);
        record.endPoint = QPointF(30, 30);
        run(add);
    }

    void run(Command *command)
    {
        command->execute();
        editor_.history.push(command);
    }

    OrvTest::EditorFixture editor_;
};

// y after init and after each step.
QStringList expectedTrace(bool superState)
{
    return superState ? QStringList{"1", "1", "12", "1", "134", "1346", "13465", "134656", "1", "134"}
                      : QStringList{"1", "1", "12", "1", "13", "13", "13", "13", "1", "13"};
}

void addCases()
{
    QTest::addColumn<bool>("superState");
    QTest::newRow("flat") << false;
    QTest::newRow("super state") << true;
}

// Initialises machine N, then prints y after init and after each step.
QByteArray harness(int n)
{
    QString text = QStringLiteral("#include <stdio.h>\n#include \"orvane_%1.h\"\n#include \"orvane_%1_inout.h\"\n\n"
                                  "struct orvane_%1_input orvane_%1_in;\nstruct orvane_%1_output orvane_%1_out;\n\n"
                                  "static const int inputs[] = {");
    for (int a : Inputs)
        text += QString::number(a) + QLatin1Char(',');
    text += QStringLiteral("};\n\nint main(void)\n{\n\tunsigned i;\n\torvane_init_%1();\n"
                           "\tprintf(\"%d\\n\", (int)orvane_%1_out.y);\n"
                           "\tfor (i = 0; i < sizeof inputs / sizeof inputs[0]; ++i) {\n"
                           "\t\torvane_%1_in.a = inputs[i];\n\t\torvane_step_%1();\n"
                           "\t\tprintf(\"%d\\n\", (int)orvane_%1_out.y);\n\t}\n\treturn 0;\n}\n");
    return text.arg(n).toLatin1();
}

// The machine's target code: the hierarchical generator writes machine 1,
// the flat one (a machine without super states) machine 2. The machine's
// number, or 0 when generation failed, with the reason in error.
int generateTarget(TopStateData *top, bool superState, const QString &folder, std::string *error)
{
    if (superState) {
        HsmTargetGenerator generator(top, 1, 1, QStringLiteral("drawn.xml"));
        if (generator.generate(folder, false, false, false, false))
            return 1;
        *error = generator.lastError().message;
        return 0;
    }
    FlatTargetGenerator generator("2");
    if (generator.generate(top->stateMachine(), top->dataModel(), top->externalFiles(), 1,
                           QFile::encodeName(folder).toStdString(), false, false, false, "drawn.xml"))
        return 2;
    *error = generator.lastError().message;
    return 0;
}

} // namespace

void TestDrawnJunctions::init()
{
    dir_.reset(new QTemporaryDir);
    QVERIFY(dir_->isValid());
}

void TestDrawnJunctions::passesTheEditorsCheck_data()
{
    addCases();
}

void TestDrawnJunctions::passesTheEditorsCheck()
{
    QFETCH(bool, superState);
    DrawnMachine machine(superState);
    const bool passed = machine.top()->check();
    QCOMPARE(OrvTest::takeErrorLines(*machine.top()->errors()), QStringList());
    QVERIFY(passed);
}

void TestDrawnJunctions::targetCodeTakesTheBranches_data()
{
    addCases();
}

void TestDrawnJunctions::targetCodeTakesTheBranches()
{
    QFETCH(bool, superState);
    DrawnMachine machine(superState);
    std::string error;
    const int n = generateTarget(machine.top(), superState, dir_->path(), &error);
    QVERIFY2(n > 0, error.c_str());

    const QString main = dir_->filePath(QStringLiteral("main.c"));
    QVERIFY(OrvTest::writeFile(main, harness(n)));
    OrvTest::CProgram program(QStringLiteral("gcc"), {QStringLiteral("-std=c99"), QStringLiteral("-Wall"),
                                                      QStringLiteral("-Werror"), QStringLiteral("-Wno-unused-function")});
    QVERIFY2(program.build({main, dir_->filePath(QStringLiteral("orvane_%1.c").arg(n))}, dir_->path(),
                           QStringLiteral("machine")),
             qPrintable(program.error()));
    QVERIFY2(program.run(), qPrintable(program.error()));
    QCOMPARE(program.output().split(QLatin1Char('\n'), Qt::SkipEmptyParts), expectedTrace(superState));
}

void TestDrawnJunctions::simulationLibraryTakesTheBranches_data()
{
    addCases();
}

void TestDrawnJunctions::simulationLibraryTakesTheBranches()
{
    QFETCH(bool, superState);
    DrawnMachine machine(superState);
    SimulationCodeGenerator generator(machine.top());
    QVERIFY2(generator.generate(dir_->path()), generator.lastError().message.c_str());
    const QStringList sources = generator.generatedFiles().filter(QRegularExpression(QStringLiteral("\\.cpp$")));
    const QString path = dir_->filePath(QStringLiteral("libdrawn.so"));
    const OrvTest::SharedLibraryBuild build = OrvTest::buildSharedLibrary(sources, path);
    QVERIFY2(build.built && build.diagnostics.isEmpty(), build.diagnostics.constData());

    OrvTest::LoadedSimulationLibrary library;
    QVERIFY2(library.load(path), qPrintable(library.errorString()));
    QStringList trace;
    const auto record = [&library, &trace] {
        const QByteArray y = library.output();
        trace << (y.size() == 4 ? QString::number(qFromLittleEndian<qint32>(y.constData()))
                                : QStringLiteral("output of %1 bytes").arg(y.size()));
    };
    library.init();
    record();
    for (const qint32 a : Inputs) {
        QVERIFY(library.dispatch(&a, sizeof a, 0));
        record();
    }
    QCOMPARE(trace, expectedTrace(superState));
}

ORV_TEST_MAIN(TestDrawnJunctions)
#include "tst_drawnjunctions.moc"
