/*
 * Checks which kinds of state may be placed where, at two depths. The first test hands a level
 * described by hand to the rule function and compares the text it returns. The second loads a
 * machine, opens one of its levels and asks the editing model, which must give the same warnings
 * and leave the document alone when it refuses. In both tables an empty warning means that the
 * state is accepted.
 */
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "editor/PlacementRules.h"

#include "EditorFixture.h"
#include "MachineBuilder.h"

#include <QtTest>

namespace {

// Compared word for word with what the rules return, and with the warnings of the editing model
// after "Warning: " is put in front. A changed wording has to be changed here too.
const char *const HistoryPresent = "History state already present";
const char *const HistoryOnlyInOr = "History states can be only in OR super states";
const char *const InitialPresent = "Initial state already present";
const char *const InitialInAnd = "Initial states cannot be in AND super states";
const char *const JunctionInAnd = "Junction states cannot be in AND super states";

} // namespace

class TestPlacementRules : public QObject
{
    Q_OBJECT
private slots:
    void rules_data();
    void rules();
    void addStateAsksTheRules_data();
    void addStateAsksTheRules();
};

void TestPlacementRules::rules_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("hasInitial");
    QTest::addColumn<bool>("hasHistory");
    QTest::addColumn<int>("ownerType");
    QTest::addColumn<bool>("inside"); // the content of an opened super state
    QTest::addColumn<QString>("warning"); // empty: accepted

    // Kept as int because a value put into a test row must have exactly the type its column was
    // declared with.
    const int Or = StateData::SuperOr;
    const int And = StateData::SuperAnd;
    const int History = StateData::History;
    const int Initial = StateData::Initial;
    const int Junction = StateData::Junction;
    QTest::newRow("history in OR") << History << false << false << Or << true << QString();
    QTest::newRow("second history in OR") << History << false << true << Or << true << HistoryPresent;
    // The first rule that matches speaks.
    QTest::newRow("second history at top") << History << false << true << Or << false << HistoryPresent;
    // Same owner type as "history in OR" but not inside a super state, and the answer turns from
    // accepted to refused. At the top level the owner type alone is therefore not enough to
    // decide.
    QTest::newRow("history at top") << History << false << false << Or << false << HistoryOnlyInOr;
    QTest::newRow("history in AND") << History << false << false << And << true << HistoryOnlyInOr;
    // The two flags are independent: an initial state on the level does not keep a history state
    // out.
    QTest::newRow("history beside initial") << History << true << false << Or << true << QString();
    QTest::newRow("initial at top") << Initial << false << false << Or << false << QString();
    QTest::newRow("second initial at top") << Initial << true << false << Or << false << InitialPresent;
    QTest::newRow("second initial in OR") << Initial << true << true << Or << true << InitialPresent;
    QTest::newRow("initial in AND") << Initial << false << false << And << true << InitialInAnd;
    QTest::newRow("junction at top") << Junction << true << true << Or << false << QString();
    QTest::newRow("junction in AND") << Junction << false << false << And << true << JunctionInAnd;
    // These three types are accepted even with both flags set, inside an AND super state and at
    // the top. The type number in the row name keeps the names distinct.
    for (int type : {int(StateData::Regular), Or, And}) {
        QTest::addRow("type %d in AND", type) << type << true << true << And << true << QString();
        QTest::addRow("type %d at top", type) << type << true << true << Or << false << QString();
    }
    // A number that matches no rule is accepted, not refused.
    QTest::newRow("unknown type") << 9 << false << false << And << true << QString();
}

void TestPlacementRules::rules()
{
    QFETCH(int, type);
    QFETCH(bool, hasInitial);
    QFETCH(bool, hasHistory);
    QFETCH(int, ownerType);
    QFETCH(bool, inside);
    QFETCH(QString, warning);

    PlacementLevel level;
    level.hasInitialState = hasInitial;
    level.hasHistoryState = hasHistory;
    level.ownerType = ownerType;
    level.insideSuperState = inside;
    // fromLatin1() makes an empty string of a null pointer as well as of empty text, so either
    // would count as accepted.
    QCOMPARE(QString::fromLatin1(placementViolation(type, level)), warning);
}

void TestPlacementRules::addStateAsksTheRules_data()
{
    QTest::addColumn<int>("level"); // the opened super state, -1 for the top
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("warning");

    QTest::newRow("history at top") << -1 << int(StateData::History) << HistoryOnlyInOr;
    QTest::newRow("second history in OR") << 3 << int(StateData::History) << HistoryPresent;
    // Super state 3 already has a history state, but 6 has none: only the opened level counts, not
    // the whole machine.
    QTest::newRow("history in another OR") << 6 << int(StateData::History) << QString();
    QTest::newRow("history in AND") << 8 << int(StateData::History) << HistoryOnlyInOr;
    QTest::newRow("second initial at top") << -1 << int(StateData::Initial) << InitialPresent;
    // Level 6 holds the initial state 7, while 3 holds none, so this row has to open 6.
    QTest::newRow("second initial in OR") << 6 << int(StateData::Initial) << InitialPresent;
    QTest::newRow("initial in AND") << 8 << int(StateData::Initial) << InitialInAnd;
    QTest::newRow("junction at top") << -1 << int(StateData::Junction) << QString();
    QTest::newRow("junction in AND") << 8 << int(StateData::Junction) << JunctionInAnd;
    QTest::newRow("regular in OR") << 6 << int(StateData::Regular) << QString();
    QTest::newRow("AND in AND") << 8 << int(StateData::SuperAnd) << QString();
}

void TestPlacementRules::addStateAsksTheRules()
{
    QFETCH(int, level);
    QFETCH(int, type);
    QFETCH(QString, warning);

    OrvTest::EditorFixture editor;
    // Supplies each case of the table: an initial state at the top, a history state in 3, an
    // initial state in 6, and an AND super state 8 with two regions.
    OrvTest::MachineBuilder machine("i1 r2 o3{h4 r5} o6{i7 r11} a8{o9 o10}");
    for (int id : {3, 6, 8}) {
        machine.superState(id)->superHmi().width = 576;
        machine.superState(id)->superHmi().height = 320;
    }
    // The regions of the AND super state in their columns.
    machine.state(9)->setPriority(StatePriority(1));
    machine.state(10)->setPriority(StatePriority(2));
    QVERIFY(editor.loadMachine(machine.take()));
    if (level != -1)
        editor.manager.openSuperState(level);
    // Taken after the level is opened, so that the comparison at the end sees only what the
    // refused call might have changed.
    const QString before = editor.savedDocument();

    // The question itself already shows the warning and addState() asks again, so a refusal leaves
    // two equal warnings. The model must refuse on its own, without relying on the caller having
    // asked first.
    QCOMPARE(editor.manager.violatesPlacementRules(type), !warning.isEmpty());
    editor.manager.addState(type, QPointF(100, 60));

    // An accepted state gives no warning from either call and exactly one step to undo.
    if (warning.isEmpty()) {
        QVERIFY(editor.warnings.isEmpty());
        QCOMPARE(editor.history.count(), 1);
        return;
    }
    // Refused: one warning per question, nothing changed, nothing to undo.
    const QString shown = QLatin1String("Warning: ") + warning;
    QCOMPARE(editor.warnings, QStringList({shown, shown}));
    QCOMPARE(editor.savedDocument(), before);
    QCOMPARE(editor.history.count(), 0);
}

QTEST_MAIN(TestPlacementRules)
#include "tst_placementrules.moc"
