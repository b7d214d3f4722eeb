// Random sequences of edits on every example machine in the editor window,
// at 60 %, 100 % and 145 %: real mouse events on its canvas view (drags,
// corner resizes of states and super states, label drags, transitions drawn
// from edges, junction rings and frames), the editing model's operations,
// the alignment actions and undo and redo in the middle of a sequence. More
// sequences at 60 % and 145 % begin with a corner resize, from each corner,
// of a state or a closed super state that has incoming, outgoing and self
// transitions. After every corner resize each transition end that was on
// the state's border band is on that border still. Every saved document is
// compared byte for byte: an edit
// outside the undo history, any single undo or redo that does not give back
// the document of its place in the history, and a kind of edit that never
// changes anything at one zoom all fail, as does an example that did not
// load. Each sequence has its own seed; a failure names it, and
// ORV_EDIT_SEED=<seed> runs that sequence alone on every row. Hashes have a
// fixed seed, so that the scene's order, and with it the sequence, replays
// the same.

#include "WindowTestSupport.h"

#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "Common/EditorPreferences.h"
#include "GraphicItems/EditorCommon.h"
#include "GraphicItems/LineItem.h"
#include "GraphicItems/StateItem.h"
#include "GraphicItems/TextItem.h"
#include "GraphicObjects/GraphicAndSuperState.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicObjects/GraphicSuperState.h"
#include "GraphicObjects/GraphicTransition.h"
#include "editor/FsmView.h"

#include "BorderEnds.h"
#include "CornerGrip.h"
#include "SceneMouse.h"
#include "ViewMouse.h"

#include "ui_FsmEditor.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

const int SequencesPerRow = 48; // three zooms: 144 per example
// Per example, zoom, corner and kind of state: 16 per example at 60 % and
// at 145 %, for a super state as many again.
const int SequencesPerResizeRow = 4;
const int MaxEditsPerSequence = 10;

enum Edit {
    Add, Drag, Resize, ResizeConnectedState, ResizeConnectedSuperState, Connect, DrawBack, DrawFromJunction,
    DrawFromFrame, Reconnect, MiddleHandle, LabelDrag, Delete, Cut, Copy, Paste, ChangeType, OpenOrClose, Align,
    UndoRedo, EditCount
};

const char *const EditNames[EditCount] = {
    "add", "drag", "corner resize", "corner resize of a state with incoming, outgoing and self transitions",
    "corner resize of a closed super state with incoming, outgoing and self transitions", "draw from an edge",
    "draw from an edge back onto its state", "draw from a junction's ring", "draw from a frame", "reconnect",
    "middle handle", "label drag", "delete", "cut", "copy", "paste", "type or region change", "open or close",
    "alignment", "undo and redo"};

// Edits that never change the document by themselves.
bool leavesDocument(int edit)
{
    return edit == Copy || edit == OpenOrClose || edit == UndoRedo;
}

// How often each kind of edit was applied and changed the document.
struct EditCounts
{
    std::array<int, EditCount> applied{};
    std::array<int, EditCount> changed{};
};

// The example as the reader gives it; null when it does not read.
std::unique_ptr<TopStateData> readExample(const QString &path)
{
    std::string error;
    return std::unique_ptr<TopStateData>(XmlDataManager::load(&error, OrvTest::pathText(path)));
}

std::vector<const StateData *> topLevelStates(const TopStateData &machine)
{
    std::vector<const StateData *> states;
    static_cast<const StateMachineData *>(machine.stateMachine())->getStates(states);
    return states;
}

// Transitions to and from other states of its level.
bool connected(const StateData *state)
{
    const auto other = [state](const std::set<TransitionData *> &transitions, bool source) {
        for (const TransitionData *t : transitions) {
            if ((source ? t->source() : t->destination()) != state)
                return true;
        }
        return false;
    };
    return other(state->incoming(), true) && other(state->outgoing(), false);
}
bool connectedState(const StateData *state)
{
    return state->type() == StateData::Regular && connected(state);
}
bool connectedSuperState(const StateData *state)
{
    return state->isSuperState() && connected(state);
}
bool withSelfTransition(const StateData *state)
{
    for (const TransitionData *t : state->outgoing()) {
        if (t->destination() == state)
            return true;
    }
    return false;
}

// One sequence of edits on one example in its own window.
class RandomEditor
{
public:
    RandomEditor(const QString &example, double zoom, unsigned seed) : random_(seed)
    {
        window_->openFile(example);
        window_->resize(1400, 1000);
        window_->show();
        view()->setZoom(zoom);
        documents_.push_back(saved());
    }

    // The document as saved now, bytes as written.
    QByteArray saved()
    {
        const QString path = window_.path(QStringLiteral("saved.xml"));
        return manager().save(path) ? OrvTest::readFile(path) : QByteArray("not saved");
    }
    History &history() { return *manager().history(); }
    QAction *undoAction() const { return window_.form()->act_Undo; }
    QAction *redoAction() const { return window_.form()->act_Redo; }

    // What the canvas lacks of the example's top level; empty when it holds
    // every state of it (initial states are drawn by their transitions).
    QByteArray missingStates(const TopStateData &example)
    {
        QByteArrayList missing;
        for (const StateData *state : topLevelStates(example)) {
            if (state->type() != StateData::Initial && !manager().getGraphicState(state->id().rawValue()))
                missing << "state " + QByteArray::fromStdString(state->name());
        }
        if (missing.isEmpty() && states().empty())
            missing << "every state";
        return missing.join(", ");
    }

    // A corner resize of a state of the kind wanted (a regular state, or a
    // closed super state) with transitions to and from other states, after
    // a transition drawn from its edge back onto it where it has none yet.
    QByteArray resizeConnected(bool superState, int corner, EditCounts &counts)
    {
        GraphicState *state = pickState(superState ? connectedSuperState : connectedState);
        if (!state)
            return "no state with transitions to and from other states";
        if (!withSelfTransition(state->stateData())) {
            const QByteArray failure = recorded(DrawBack, counts, [&] { return drawBack(state); });
            if (!failure.isEmpty() || !withSelfTransition(state->stateData()))
                return "drawing back onto the state: " + (failure.isEmpty() ? QByteArray("nothing drawn") : failure);
        }
        return recorded(superState ? ResizeConnectedSuperState : ResizeConnectedState, counts,
                        [&] { return resizeFrom(state, corner); });
    }

    // Applies the edits; an empty text when every check held, else what failed.
    QByteArray editSome(EditCounts &counts)
    {
        for (int i = number(1, MaxEditsPerSequence); i > 0; --i) {
            const QByteArray failure = edit(counts);
            if (!failure.isEmpty())
                return "edit " + QByteArray::number(MaxEditsPerSequence - i) + ": " + failure;
        }
        return QByteArray();
    }

private:
    FsmManager &manager() { return *window_->fsmManager(); }
    FsmView *view() const { return window_.form()->view; }
    QGraphicsScene *scene() { return manager().scene(); }

    QByteArray edit(EditCounts &counts)
    {
        scene()->clearSelection();
        const int edit = number(0, EditCount - 1);
        if (edit == UndoRedo)
            return undoAndRedo(counts);
        return recorded(edit, counts, [&] { return apply(edit); });
    }

    // Runs one edit of a kind, counts it, and checks that it changed the
    // document through the undo history alone; the document of each new
    // place is recorded.
    template <typename Action>
    QByteArray recorded(int edit, EditCounts &counts, Action action)
    {
        const int index = history().index();
        const int count = history().count();
        const QByteArray before = documents_[std::size_t(index + 1)];
        const bool applied = action();
        const QByteArrayList offBorder = std::exchange(offBorder_, QByteArrayList());
        if (!offBorder.isEmpty())
            return QByteArray(EditNames[edit]) + " took ends off the border, " + offBorder.join("; ");
        const QByteArray after = saved();
        if (applied) {
            applied_ << EditNames[edit];
            ++counts.applied[std::size_t(edit)];
            if (!before.isNull() && after != before)
                ++counts.changed[std::size_t(edit)];
        }
        if (index == history().index() && count == history().count()) {
            if (!before.isNull() && after != before)
                return QByteArray(EditNames[edit]) + " changed the document outside the undo history, "
                       + OrvTest::firstDifference(before, after);
            return QByteArray();
        }
        // The new steps replace whatever could be redone; the places of the
        // steps in between, if any (opening a super state before a draw in
        // it), are not known.
        documents_.resize(std::size_t(index + 2));
        documents_.resize(std::size_t(history().index() + 1));
        documents_.push_back(after);
        return QByteArray();
    }

    bool apply(int edit)
    {
        switch (edit) {
        case Add: manager().addState(number(0, 5), anywhere()); return true;
        case Drag: return dragSelection();
        case Resize: return resize();
        case ResizeConnectedState:
            return resizeFrom(pickState([](const StateData *s) { return connectedState(s) && withSelfTransition(s); }),
                              number(0, 3));
        case ResizeConnectedSuperState:
            return resizeFrom(
                pickState([](const StateData *s) { return connectedSuperState(s) && withSelfTransition(s); }),
                number(0, 3));
        case Connect: return connect();
        case DrawBack: return drawBack(pickState(OrvTest::withBorder));
        case DrawFromJunction: return drawFromJunction();
        case DrawFromFrame: return drawFromFrame();
        case Reconnect: return reconnect();
        case MiddleHandle: return dragMiddleHandle();
        case LabelDrag: return dragLabel();
        case Delete: selectSome(); manager().deleteSelection(); return true;
        case Cut: selectSome(); manager().cut(); return true;
        case Copy: selectSome(); manager().copy(); return true;
        case Paste: manager().paste(); return true;
        case ChangeType: return changeType();
        case OpenOrClose: return openOrClose();
        case Align: return align();
        default: return false;
        }
    }

    int number(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
    QPointF offset() { return QPointF(number(-120, 120), number(-120, 120)); }
    // Anywhere on the part of the canvas that the view shows.
    QPointF anywhere()
    {
        const QRectF shown = view()->mapToScene(view()->viewport()->rect().adjusted(10, 10, -10, -10)).boundingRect();
        return QPointF(shown.left() + number(0, 1000) * shown.width() / 1000,
                       shown.top() + number(0, 1000) * shown.height() / 1000);
    }
    bool visible(const QPointF &point) const
    {
        return view()->viewport()->rect().adjusted(2, 2, -2, -2).contains(mouse_.viewPoint(point));
    }

    // The graphic objects of the level shown, in id order.
    std::vector<GraphicState *> states()
    {
        std::vector<const StateData *> data;
        static_cast<const StateMachineData *>(manager().actualStateMachine())->getStates(data);
        std::vector<GraphicState *> found;
        for (const StateData *state : data) {
            if (GraphicState *graphic = manager().getGraphicState(state->id().rawValue()))
                found.push_back(graphic);
        }
        return found;
    }
    std::vector<GraphicTransition *> transitions()
    {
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
        return items.empty() ? nullptr : items[std::size_t(number(0, int(items.size()) - 1))];
    }
    GraphicState *pickState(bool (*wanted)(const StateData *))
    {
        std::vector<GraphicState *> candidates;
        for (GraphicState *state : states()) {
            if (wanted(state->stateData()) && visible(state->pos()))
                candidates.push_back(state);
        }
        return pick(candidates);
    }
    static bool anyState(const StateData *) { return true; }
    static bool junction(const StateData *state) { return state->type() == StateData::Junction; }
    static QPointF curveMiddle(const GraphicTransition *t)
    {
        return (t->startPoint() + 2 * t->middlePoint() + t->endPoint()) / 4;
    }

    void selectSome()
    {
        for (GraphicState *state : states()) {
            if (number(0, 2) == 0)
                state->item()->setSelected(true);
        }
        for (GraphicTransition *transition : transitions()) {
            if (number(0, 2) == 0)
                transition->lineItem()->setSelected(true);
        }
    }

    // A drag of a state, with more of the level selected or not.
    bool dragSelection()
    {
        GraphicState *state = pickState(anyState);
        if (!state)
            return false;
        if (number(0, 1))
            selectSome();
        const QPointF from = state->pos();
        mouse_.drag(from, from + offset(), number(1, 4));
        return true;
    }

    // From any corner of a state or a closed super state, out or in.
    bool resize() { return resizeFrom(pickState(OrvTest::withBorder), number(0, 3)); }

    bool resizeFrom(GraphicState *state, int corner)
    {
        if (!state)
            return false;
        const QPointF grip = OrvTest::cornerGrip(state, corner);
        if (!visible(grip))
            return false;
        const OrvTest::BorderEnds onBorder(state);
        mouse_.drag(grip, grip + QPointF(number(-50, 50), number(-40, 40)), number(1, 3));
        offBorder_ = onBorder.faults();
        return true;
    }

    // Press at from, a first step of the size the sequence picks (small, or
    // large), then on to a state, released on it.
    void draw(const QPointF &from, const QPointF &firstStep, GraphicState *target)
    {
        const QPointF to = target->pos();
        mouse_.press(from);
        mouse_.move(from + firstStep);
        mouse_.move((from + to) / 2);
        mouse_.move(to);
        mouse_.release(to);
    }

    // A new transition from the right edge of one state to another.
    bool connect()
    {
        GraphicState *source = pickState(OrvTest::withBorder);
        GraphicState *target = pickState(anyState);
        if (!source || !target)
            return false;
        const QRectF rect = OrvTest::outline(source);
        draw(QPointF(rect.right() - 1, rect.center().y()), QPointF(number(0, 1) ? 10 : 40, 0), target);
        return true;
    }

    // A new transition from the edge of a state back onto it, pressed where
    // no line's end or label lies over the edge.
    bool drawBack(GraphicState *state)
    {
        if (!state)
            return false;
        const QRectF rect = OrvTest::outline(state);
        const double along = number(1, 9) / 10.0;
        const QPointF presses[] = {QPointF(rect.left() + 1, rect.top() + along * rect.height()),
                                   QPointF(rect.left() + along * rect.width(), rect.top() + 1),
                                   QPointF(rect.left() + along * rect.width(), rect.bottom() - 1)};
        for (const QPointF &from : presses) {
            if (!visible(from) || view()->itemAt(mouse_.viewPoint(from)) != state->item())
                continue;
            const QPointF outside = from + (from - rect.center()) / 4;
            mouse_.press(from);
            mouse_.move(from + (outside - from) * (number(0, 1) ? 0.3 : 1.0));
            mouse_.move(outside);
            mouse_.move(state->pos());
            mouse_.release(state->pos());
            return true;
        }
        return false;
    }

    // A new transition from the ring of a junction, its first step on the
    // ring or far off it.
    bool drawFromJunction()
    {
        GraphicState *source = pickState(junction);
        GraphicState *target = pickState(anyState);
        if (!source || !target || source == target)
            return false;
        const double r = source->stateData()->hmi().radius;
        const double pixel = 1.0 / view()->zoomFactor();
        draw(source->pos() + QPointF(0.6 * r, 0), QPointF(number(0, 1) ? 0.3 * r + pixel : 40, 0), target);
        return true;
    }

    // A new transition from the left side of the OR super state shown to a
    // state inside it; where none is shown, one is opened first.
    bool drawFromFrame()
    {
        const auto *frame = dynamic_cast<const GraphicSuperState *>(manager().getOpenSuperState());
        if (!frame || frame->stateData()->type() != StateData::SuperOr) {
            GraphicState *closed = pickState([](const StateData *s) { return s->type() == StateData::SuperOr; });
            if (!closed)
                return false;
            OrvTest::SceneMouse(scene()).doubleClick(closed->pos());
            frame = dynamic_cast<const GraphicSuperState *>(manager().getOpenSuperState());
        }
        GraphicState *target = pickState(anyState);
        if (!frame || frame->stateData()->type() != StateData::SuperOr || !target)
            return false;
        const double margin = EditorPreferences::instance()->frameOffset_;
        const QPointF from(margin + 2, margin + frame->frameHeight() * number(2, 8) / 10);
        if (!visible(from))
            return false;
        draw(from, number(0, 1) ? QPointF(0, 3.0 / view()->zoomFactor()) : QPointF(40, 0), target);
        return true;
    }

    // A selected line's start or end handle dropped on a state or the canvas.
    GraphicTransition *selectLine()
    {
        std::vector<GraphicTransition *> candidates;
        for (GraphicTransition *t : transitions()) {
            if (visible(curveMiddle(t)) && visible(t->startPoint()) && visible(t->endPoint()))
                candidates.push_back(t);
        }
        GraphicTransition *t = pick(candidates);
        if (t)
            mouse_.click(curveMiddle(t));
        return t && t->isSelected() ? t : nullptr;
    }

    bool reconnect()
    {
        GraphicTransition *t = selectLine();
        if (!t)
            return false;
        const QPointF from = number(0, 1) ? t->endPoint() : t->startPoint();
        GraphicState *target = pickState(anyState);
        const QPointF to = target && number(0, 3) ? target->pos() : anywhere();
        mouse_.drag(from, to, 3);
        return true;
    }

    bool dragMiddleHandle()
    {
        GraphicTransition *t = selectLine();
        if (!t)
            return false;
        mouse_.drag(t->middlePoint(), t->middlePoint() + offset(), 2);
        return true;
    }

    bool dragLabel()
    {
        std::vector<TextItem *> labels;
        for (GraphicTransition *t : transitions()) {
            for (TextItem *label : {t->actionLabel(), t->guardLabel()}) {
                if (label->isVisible() && !label->text().isEmpty()
                    && visible(label->sceneBoundingRect().center()))
                    labels.push_back(label);
            }
        }
        TextItem *label = pick(labels);
        if (!label)
            return false;
        const QPointF from = label->sceneBoundingRect().center();
        mouse_.drag(from, from + offset(), number(1, 3));
        return true;
    }

    // What the state dialog hands on: a new type, or a new place among the
    // regions of the AND super state shown.
    bool changeType()
    {
        GraphicState *state = pickState(OrvTest::withBorder);
        if (!state)
            return false;
        const StateData *old = state->stateData();
        StateData values;
        values.setId(old->id());
        values.setName(old->name());
        values.setPriority(old->priority());
        values.hmi() = old->hmi();
        auto *andState = dynamic_cast<GraphicAndSuperState *>(manager().getOpenSuperState());
        if (andState && number(0, 1)) {
            values.setType(old->type());
            values.setPriority(StatePriority(number(1, andState->regionCount())));
            if (values.priority() == old->priority())
                return false;
            manager().changeStatePreferences(&values, andState);
            return true;
        }
        const int types[] = {StateData::Regular, StateData::SuperOr, StateData::SuperAnd};
        values.setType(types[number(0, 2)]);
        if (values.type() == old->type())
            return false;
        manager().changeStatePreferences(&values, nullptr);
        return true;
    }

    bool openOrClose()
    {
        if (number(0, 1) && manager().closeShownSuperState())
            return true;
        GraphicState *state = pickState([](const StateData *s) { return s->isSuperState(); });
        if (!state)
            return false;
        OrvTest::SceneMouse(scene()).doubleClick(state->pos());
        return true;
    }

    // Some states selected, aligned with each other or with the page.
    bool align()
    {
        for (GraphicState *state : states()) {
            if (number(0, 1))
                state->item()->setSelected(true);
        }
        Ui_FsmEditor *form = window_.form();
        if (form->act_PageAlignment->isChecked() != bool(number(0, 1)))
            form->act_PageAlignment->trigger();
        QAction *const actions[] = {form->act_AlignLeft,   form->act_AlignRight,    form->act_AlignTop,
                                    form->act_AlignBottom, form->act_AlignHCenter, form->act_AlignVCenter};
        actions[number(0, 5)]->trigger();
        return true;
    }

    // Back a few steps, then forward some of them, by the window's actions;
    // each one checked.
    QByteArray undoAndRedo(EditCounts &counts)
    {
        if (!history().canUndo())
            return QByteArray();
        applied_ << EditNames[UndoRedo];
        ++counts.applied[UndoRedo];
        QByteArray failure;
        for (int i = number(1, 3); i > 0 && history().canUndo() && failure.isEmpty(); --i)
            failure = undoOrRedo(true);
        for (int i = number(0, 3); i > 0 && history().canRedo() && failure.isEmpty(); --i)
            failure = undoOrRedo(false);
        return failure;
    }

    // One undo or redo by the window's action; what failed when the document
    // is not the one recorded for the place it leads to.
    QByteArray undoOrRedo(bool undo)
    {
        (undo ? undoAction() : redoAction())->trigger();
        const int place = history().index() + 1;
        const QByteArray &expected = documents_[std::size_t(place)];
        const QByteArray difference = expected.isNull() ? QByteArray() : OrvTest::firstDifference(expected, saved());
        if (difference.isEmpty())
            return QByteArray();
        return QByteArray(undo ? "undo" : "redo") + " to place " + QByteArray::number(place)
               + " of the history did not give back its document, " + difference;
    }

public:
    // Every step undone, then every step redone, each one checked.
    QByteArray undoAndRedoEverything()
    {
        QByteArray failure;
        while (history().canUndo() && failure.isEmpty())
            failure = undoOrRedo(true);
        while (history().canRedo() && failure.isEmpty())
            failure = undoOrRedo(false);
        return failure;
    }

    // The edits applied so far, in order.
    QByteArray applied() const { return applied_.join(", "); }

private:
    std::mt19937 random_;
    QByteArrayList applied_;
    // What the last resize did to the ends on the state's border.
    QByteArrayList offBorder_;
    WindowTest::EditorWindow window_;
    OrvTest::ViewMouse mouse_{window_.form()->view};
    // The document at each place of the history: [0] before the first
    // step, [i + 1] after step i; null where it is not known.
    std::vector<QByteArray> documents_;
};

QString countsText(const EditCounts &counts)
{
    QStringList lines;
    for (int edit = 0; edit < EditCount; ++edit) {
        lines << QStringLiteral("%1: applied %2, changed the document %3")
                     .arg(EditNames[edit])
                     .arg(counts.applied[std::size_t(edit)])
                     .arg(counts.changed[std::size_t(edit)]);
    }
    return lines.join(QLatin1Char('\n'));
}

void prepareFixedHashes()
{
    OrvTest::prepareEnvironment();
    qputenv("QT_HASH_SEED", "0");
}

// The seeds of a row's sequences, or the one that ORV_EDIT_SEED chooses.
std::vector<unsigned> seedsOfRow(unsigned firstSeed, int count)
{
    const QByteArray chosen = qgetenv("ORV_EDIT_SEED");
    if (!chosen.isEmpty())
        return {chosen.toUInt()};
    std::vector<unsigned> seeds;
    for (int i = 0; i < count; ++i)
        seeds.push_back(firstSeed + unsigned(i));
    return seeds;
}

QByteArray seedText(unsigned seed)
{
    return "seed " + QByteArray::number(seed) + " (ORV_EDIT_SEED=" + QByteArray::number(seed) + " replays it): ";
}

QStringList exampleFiles()
{
    const QDir examples(QStringLiteral(ORV_EXAMPLES_DIR));
    QStringList paths;
    for (const QString &name : examples.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
        paths << examples.filePath(name);
    return paths;
}

} // namespace

class TestRandomEdits : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void undoAndRedoEverything_data();
    void undoAndRedoEverything();
    void resizeConnectedStates_data();
    void resizeConnectedStates();
    void everyKindOfEditChangedSomethingAtEveryZoom();

private:
    // Opens the example in a new editor at the zoom, runs the sequence
    // (begin, then random edits), then undoes and redoes everything.
    template <typename Begin>
    void runSequence(const QString &example, double zoom, unsigned seed, Begin begin);

    std::map<double, EditCounts> counts_; // by zoom
};

void TestRandomEdits::initTestCase()
{
    WindowTest::initialiseSettings();
}

template <typename Begin>
void TestRandomEdits::runSequence(const QString &example, double zoom, unsigned seed, Begin begin)
{
    const std::unique_ptr<TopStateData> machine = readExample(example);
    QVERIFY2(machine, qPrintable(example + QStringLiteral(" does not read")));
    const QByteArray failure = seedText(seed);
    RandomEditor editor(example, zoom, seed);
    const QByteArray missing = editor.missingStates(*machine);
    QVERIFY2(missing.isEmpty(), failure + "the example did not load, the canvas lacks " + missing);
    EditCounts &counts = counts_[zoom];
    QByteArray fault = begin(editor, counts);
    if (fault.isEmpty())
        fault = editor.editSome(counts);
    if (fault.isEmpty())
        fault = editor.undoAndRedoEverything();
    QVERIFY2(fault.isEmpty(), failure + fault + " (edits: " + editor.applied() + ")");
}

void TestRandomEdits::undoAndRedoEverything_data()
{
    QTest::addColumn<QString>("example");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<unsigned>("firstSeed");
    unsigned firstSeed = 1000;
    for (const QString &example : exampleFiles()) {
        for (double zoom : {1.0, 0.6, 1.45}) {
            QTest::addRow("%s at %g", qPrintable(QFileInfo(example).fileName()), zoom)
                << example << zoom << firstSeed;
            firstSeed += 1000;
        }
    }
}

void TestRandomEdits::undoAndRedoEverything()
{
    QFETCH(QString, example);
    QFETCH(double, zoom);
    QFETCH(unsigned, firstSeed);
    for (unsigned seed : seedsOfRow(firstSeed, SequencesPerRow)) {
        runSequence(example, zoom, seed, [](RandomEditor &, EditCounts &) { return QByteArray(); });
        if (QTest::currentTestFailed())
            return;
    }
}

void TestRandomEdits::resizeConnectedStates_data()
{
    QTest::addColumn<QString>("example");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("corner");
    QTest::addColumn<bool>("superState");
    QTest::addColumn<unsigned>("firstSeed");
    const char *const corners[] = {"top left", "top right", "bottom right", "bottom left"};
    unsigned firstSeed = 500000;
    for (const QString &example : exampleFiles()) {
        const std::unique_ptr<TopStateData> machine = readExample(example);
        const std::vector<const StateData *> states = machine ? topLevelStates(*machine)
                                                              : std::vector<const StateData *>();
        for (bool superState : {false, true}) {
            if (std::none_of(states.begin(), states.end(), superState ? connectedSuperState : connectedState))
                continue;
            for (double zoom : {0.6, 1.45}) {
                for (int corner : {ResizePoint_TopLeft, ResizePoint_TopRight, ResizePoint_BottomRight,
                                   ResizePoint_BottomLeft}) {
                    QTest::addRow("%s, %s from the %s at %g", qPrintable(QFileInfo(example).fileName()),
                                  superState ? "super state" : "state", corners[corner], zoom)
                        << example << zoom << corner << superState << firstSeed;
                    firstSeed += 1000;
                }
            }
        }
    }
}

// Each sequence begins with the resize; the edits after it and the undo and
// redo of everything take it back and forth.
void TestRandomEdits::resizeConnectedStates()
{
    QFETCH(QString, example);
    QFETCH(double, zoom);
    QFETCH(int, corner);
    QFETCH(bool, superState);
    QFETCH(unsigned, firstSeed);
    for (unsigned seed : seedsOfRow(firstSeed, SequencesPerResizeRow)) {
        runSequence(example, zoom, seed, [&](RandomEditor &editor, EditCounts &counts) {
            return editor.resizeConnected(superState, corner, counts);
        });
        if (QTest::currentTestFailed())
            return;
    }
}

// Over all the sequences at one zoom: a kind of edit that was applied but
// never changed anything has turned into a no-op at that zoom.
void TestRandomEdits::everyKindOfEditChangedSomethingAtEveryZoom()
{
    if (!qEnvironmentVariableIsEmpty("ORV_EDIT_SEED"))
        return;
    for (const auto &zoomCounts : counts_) {
        const EditCounts &counts = zoomCounts.second;
        const QString table = QStringLiteral("at %1:\n%2").arg(zoomCounts.first).arg(countsText(counts));
        qInfo("%s", qPrintable(table));
        for (int edit = 0; edit < EditCount; ++edit) {
            QVERIFY2(leavesDocument(edit) || counts.applied[std::size_t(edit)] == 0
                         || counts.changed[std::size_t(edit)] > 0,
                     qPrintable(QStringLiteral("%1 never changed the document %2").arg(EditNames[edit], table)));
        }
    }
}

ORV_TEST_MAIN_WITH(prepareFixedHashes, TestRandomEdits)
#include "tst_randomedits.moc"
