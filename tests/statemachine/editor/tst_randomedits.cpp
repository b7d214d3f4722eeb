// Random sequences of edits on every example machine, through the editing
// model and through real mouse events on a canvas view: undoing everything
// gives back the loaded document byte for byte, redoing everything the
// edited one. Each sequence has its own seed; a failure names it, and
// ORV_EDIT_SEED=<seed> runs that sequence alone on every example.

#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/TransitionData.h"
#include "GraphicItems/LineItem.h"
#include "GraphicItems/StateItem.h"
#include "GraphicObjects/GraphicAndSuperState.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicObjects/GraphicTransition.h"

#include "CanvasView.h"
#include "SceneMouse.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDir>
#include <QtTest>

#include <memory>
#include <random>
#include <vector>

namespace {

const int SequencesPerExample = 150;
// Keeps sequences short. A History drops its oldest command beyond MaxCommands, and a sequence
// that went past this limit could no longer be undone back to the loaded document.
const int MaxEditsPerSequence = 8;

// One sequence of edits on one loaded example.
class RandomEditor
{
public:
    RandomEditor(const QString &example, unsigned seed) : random_(seed), example_(example)
    {
        canvas_.show(QSize(1400, 1000));
    }

    bool load() { return canvas_.editor.manager.load(example_); }
    // The document as saved now, bytes as written.
    QByteArray saved()
    {
        // Goes through a real file, so the comparison covers exactly what a user would get on
        // disk.
        const QString path = canvas_.editor.newPath(QStringLiteral("saved.xml"));
        return canvas_.editor.manager.save(path) ? OrvTest::readFile(path) : QByteArray("not saved");
    }
    History &history() { return canvas_.editor.history; }

    void editSome()
    {
        // The number of edits is drawn once, when the loop starts. Some edits find nothing to work
        // on, so a sequence may change less than its count suggests.
        for (int i = number(1, MaxEditsPerSequence); i > 0; --i)
            edit();
    }

private:
    void edit()
    {
        // Each edit starts with nothing selected; otherwise a selection left by one edit would
        // widen the next drag, deletion or copy.
        canvas_.editor.scene.clearSelection();
        // Thirteen equally likely numbers, two of which drag, so a drag comes up twice as often as
        // any other edit. A new or moved case changes what an existing seed replays, as does any
        // added or removed random draw.
        switch (number(0, 12)) {
        case 0: add(); break;
        case 1: case 2: dragSelection(); break;
        case 3: resize(); break;
        case 4: connect(); break;
        case 5: reconnect(); break;
        case 6: selectSome(); manager().deleteSelection(); break;
        case 7: selectSome(); manager().cut(); break;
        case 8: selectSome(); manager().copy(); break;
        case 9: manager().paste(); break;
        case 10: changeType(); break;
        case 11: openOrClose(); break;
        case 12: dragMiddleHandle(); break;
        }
    }

    FsmManager &manager() { return canvas_.editor.manager; }
    // Both ends are included, and from must not exceed to. Standard libraries may turn the same
    // generator output into different numbers, so a seed repeats its sequence only with the same
    // library.
    int number(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
    QPointF offset() { return QPointF(number(-120, 120), number(-120, 120)); }
    QPointF anywhere() { return QPointF(number(20, 1100), number(20, 800)); }
    bool visible(const QPointF &point) const
    {
        // Leaves out a margin of 2 pixels, so that a mouse event at the point surely falls within
        // the viewport.
        return canvas_.view.viewport()->rect().adjusted(2, 2, -2, -2).contains(canvas_.mouse.viewPoint(point));
    }

    // The graphic objects of the level shown, in id order.
    std::vector<GraphicState *> states()
    {
        std::vector<const StateData *> data;
        // The cast to const picks the overload that fills a list of const pointers.
        static_cast<const StateMachineData *>(manager().actualStateMachine())->getStates(data);
        std::vector<GraphicState *> found;
        for (const StateData *state : data) {
            // States for which the manager has no graphic object are left out, so callers can use
            // every entry without a check.
            if (GraphicState *graphic = manager().getGraphicState(state->id().rawValue()))
                found.push_back(graphic);
        }
        return found;
    }
    std::vector<GraphicTransition *> transitions()
    {
        // A fixed order matters here as it does for states: the random index must meet the same
        // object each time a seed is replayed.
        std::vector<const TransitionData *> data;
        static_cast<const StateMachineData *>(manager().actualStateMachine())->getTransitions(data);
        std::vector<GraphicTransition *> found;
        for (const TransitionData *transition : data)
            found.push_back(manager().getGraphicTransition(transition->id().rawValue()));
        return found;
    }
    template <typename T>
    T *pick(const std::vector<T *> &items)
    {
        // Gives null for an empty list, without drawing a number. The check comes first because
        // number(0, -1) would be an invalid range.
        return items.empty() ? nullptr : items[std::size_t(number(0, int(items.size()) - 1))];
    }
    // Picks among the states that meet the condition and whose centre can be reached with the
    // mouse; null if there is none. The condition is a plain function pointer, so a lambda passed
    // here cannot capture anything.
    GraphicState *pickState(bool (*wanted)(const StateData *))
    {
        std::vector<GraphicState *> candidates;
        for (GraphicState *state : states()) {
            if (wanted(state->stateData()) && visible(state->pos()))
                candidates.push_back(state);
        }
        return pick(candidates);
    }
    // The state's drawn outline on the canvas.
    static QRectF outline(const GraphicState *state)
    {
        const StateHmi &hmi = state->stateData()->hmi();
        // pos() is the centre of the state. At (300, 200) with a size of 144 by 80, the outline
        // runs from (228, 160) to (372, 240).
        return QRectF(state->pos() - QPointF(hmi.width, hmi.height) / 2, QSizeF(hmi.width, hmi.height));
    }
    static bool anyState(const StateData *) { return true; }
    // The states that the edits here resize, draw transitions from or change in type.
    static bool withBorder(const StateData *state)
    {
        return state->type() == StateData::Regular || state->isSuperState();
    }
    static QPointF curveMiddle(const GraphicTransition *t)
    {
        // The point halfway along a quadratic curve with middlePoint() as its control point. From
        // (0, 0) over (50, 100) to (100, 0) this gives (50, 50): the curve passes there, not
        // through the control point, so this is where a click hits the line.
        return (t->startPoint() + 2 * t->middlePoint() + t->endPoint()) / 4;
    }

    void selectSome()
    {
        // Each state and each transition is taken with a chance of one in three, so the selection
        // may also stay empty.
        for (GraphicState *state : states()) {
            if (number(0, 2) == 0)
                state->item()->setSelected(true);
        }
        for (GraphicTransition *transition : transitions()) {
            if (number(0, 2) == 0)
                transition->lineItem()->setSelected(true);
        }
    }

    // The type is drawn without looking at the level, so the placement rules refuse some of these
    // additions, and then there is nothing to undo.
    void add() { manager().addState(number(0, 5), anywhere()); }

    // A drag of a state, with more of the level selected or not.
    void dragSelection()
    {
        GraphicState *state = pickState(anyState);
        if (!state)
            return;
        // In half the cases other objects are selected first, so that the drag may start with
        // several of them selected.
        if (number(0, 1))
            selectSome();
        const QPointF from = state->pos();
        canvas_.mouse.drag(from, from + offset(), number(1, 4));
    }

    void resize()
    {
        GraphicState *state = pickState(withBorder);
        if (!state)
            return;
        // Grabs 3 units inside the corner: an outline ending at (372, 240) is taken at (369, 237).
        // The ranges below favour growing over shrinking.
        const QPointF corner = outline(state).bottomRight() - QPointF(3, 3);
        canvas_.mouse.drag(corner, corner + QPointF(number(-30, 60), number(-20, 60)), 2);
    }

    // A new transition drawn from the right edge of one state to another.
    void connect()
    {
        GraphicState *source = pickState(withBorder);
        // May be the source itself, which draws a transition from a state to itself. Unlike the
        // source, the target can be any kind of state.
        GraphicState *target = pickState(anyState);
        if (!source || !target)
            return;
        const QRectF rect = outline(source);
        const QPointF edge(rect.right() - 1, rect.center().y());
        const QPointF to = target->pos();
        // Pressed just inside the right edge, then moved 10 units outward and on by way of the
        // halfway point, so the line is drawn in several moves, not in one jump.
        canvas_.mouse.press(edge);
        canvas_.mouse.move(edge + QPointF(10, 0));
        canvas_.mouse.move((edge + to) / 2);
        canvas_.mouse.move(to);
        canvas_.mouse.release(to);
    }

    // A selected line's start or end handle dropped on a state or the canvas.
    GraphicTransition *selectLine()
    {
        std::vector<GraphicTransition *> candidates;
        for (GraphicTransition *t : transitions()) {
            // The middle is needed for the click and both ends for the handles that reconnect()
            // grabs, so all three must be in view.
            if (visible(curveMiddle(t)) && visible(t->startPoint()) && visible(t->endPoint()))
                candidates.push_back(t);
        }
        GraphicTransition *t = pick(candidates);
        if (t)
            canvas_.mouse.click(curveMiddle(t));
        // Something lying over the curve may have taken the click. The line is handed on only if
        // it really is selected, as the callers go on to drag its handles.
        return t && t->isSelected() ? t : nullptr;
    }

    void reconnect()
    {
        GraphicTransition *t = selectLine();
        if (!t)
            return;
        const QPointF from = number(0, 1) ? t->endPoint() : t->startPoint();
        GraphicState *target = pickState(anyState);
        // With a target, three drops in four go to its centre and the rest to a random point;
        // without one, the point is always random. A point out of view means no drag at all.
        const QPointF to = target && number(0, 3) ? target->pos() : anywhere();
        if (visible(to))
            canvas_.mouse.drag(from, to, 3);
    }

    void dragMiddleHandle()
    {
        if (GraphicTransition *t = selectLine())
            canvas_.mouse.drag(t->middlePoint(), t->middlePoint() + offset(), 2);
    }

    // What the state dialog hands on: a new type, or a new place among the
    // regions of the AND super state shown.
    void changeType()
    {
        GraphicState *state = pickState(withBorder);
        if (!state)
            return;
        const StateData *old = state->stateData();
        // Copies id, name, priority and geometry, so that the one value changed below is the only
        // difference from the old state.
        StateData values;
        values.setId(old->id());
        values.setName(old->name());
        values.setPriority(old->priority());
        values.hmi() = old->hmi();
        // Null at the top level and inside any super state that is not an AND one; then only the
        // type can change.
        auto *andState = dynamic_cast<GraphicAndSuperState *>(manager().getOpenSuperState());
        if (andState && number(0, 1)) {
            values.setType(old->type());
            // Places count from 1, so with three regions this draws 1, 2 or 3. Drawing the present
            // place ends the edit, as there would be nothing to change.
            values.setPriority(StatePriority(number(1, andState->regionCount())));
            if (values.priority() == old->priority())
                return;
            manager().changeStatePreferences(&values, andState);
            return;
        }
        const int types[] = {StateData::Regular, StateData::SuperOr, StateData::SuperAnd};
        values.setType(types[number(0, 2)]);
        if (values.type() != old->type())
            manager().changeStatePreferences(&values, nullptr);
    }

    void openOrClose()
    {
        // Half the time this tries to close the shown level. If that closes nothing, or the draw
        // was 0, it goes on to open a visible super state by double click.
        if (number(0, 1) && manager().closeShownSuperState())
            return;
        if (GraphicState *state = pickState([](const StateData *s) { return s->isSuperState(); }))
            OrvTest::SceneMouse(&canvas_.editor.scene).doubleClick(state->pos());
    }

    std::mt19937 random_;
    QString example_;
    OrvTest::CanvasView canvas_;
};

} // namespace

// Runs one test row per example file, and within a row one fresh editor per seed.
class TestRandomEdits : public QObject
{
    Q_OBJECT
private slots:
    void undoAndRedoEverything_data();
    void undoAndRedoEverything();
};

void TestRandomEdits::undoAndRedoEverything_data()
{
    QTest::addColumn<QString>("example");
    QTest::addColumn<unsigned>("firstSeed");
    const QDir examples(QStringLiteral(ORV_EXAMPLES_DIR));
    unsigned firstSeed = 1000;
    // Sorted by name, so the same set of files always gets the same seeds. Steps of 1000 leave
    // room for the 150 seeds of a row: the first file uses 1000 to 1149, the second 2000 to 2149.
    for (const QString &name : examples.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        QTest::newRow(qPrintable(name)) << examples.filePath(name) << firstSeed;
        firstSeed += 1000;
    }
}

void TestRandomEdits::undoAndRedoEverything()
{
    QFETCH(QString, example);
    QFETCH(unsigned, firstSeed);
    const QByteArray chosen = qgetenv("ORV_EDIT_SEED");
    std::vector<unsigned> seeds;
    // A seed given in the environment replaces the whole range; unset and empty both mean the
    // normal run.
    if (!chosen.isEmpty()) {
        seeds.push_back(chosen.toUInt());
    } else {
        for (int i = 0; i < SequencesPerExample; ++i)
            seeds.push_back(firstSeed + unsigned(i));
    }
    for (unsigned seed : seeds) {
        const QByteArray failure = QByteArrayLiteral("seed ") + QByteArray::number(seed)
                                   + " (ORV_EDIT_SEED=" + QByteArray::number(seed) + " replays it): ";
        RandomEditor editor(example, seed);
        QVERIFY2(editor.load(), failure + "not loaded");
        // Saved again after loading, not read from the example file, so differences in layout
        // between that file and the writer's output do not count as changes.
        const QByteArray loaded = editor.saved();
        editor.editSome();
        // Must be saved before the undo loop, as it is the state that redoing has to reach again.
        const QByteArray edited = editor.saved();
        while (editor.history().canUndo())
            editor.history().undo();
        QVERIFY2(editor.saved() == loaded, failure + "undoing everything changed the document");
        // Starts from the fully undone document, so every command runs again in order. This finds
        // commands that undo well but leave behind something their redo cannot work with.
        while (editor.history().canRedo())
            editor.history().redo();
        QVERIFY2(editor.saved() == edited, failure + "redoing everything gave another document");
    }
}

ORV_TEST_MAIN(TestRandomEdits)
#include "tst_randomedits.moc"
