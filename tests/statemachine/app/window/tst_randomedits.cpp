// Random sequences of edits on every example machine in the editor window,
// at 60 %, 100 % and 145 %: real mouse events on its canvas view (drags,
// corner resizes of states and super states, label drags, transitions drawn
// from edges, junction rings and frames), the editing model's operations,
// the alignment actions and undo and redo in the middle of a sequence. Every
// saved document is compared byte for byte: an edit outside the undo history,
// an undo or redo that does not give back the document of its place in the
// history, and a kind of edit that never changes anything all fail. Each
// sequence has its own seed; a failure names it, and ORV_EDIT_SEED=<seed>
// runs that sequence alone on every row. Hashes have a fixed seed, so that
// the scene's order, and with it the sequence, replays the same.

#include "WindowTestSupport.h"

#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/StateMachineData.h"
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

#include "SceneMouse.h"
#include "ViewMouse.h"

#include "ui_FsmEditor.h"

#include <QDir>
#include <QtTest>

#include <array>
#include <map>
#include <random>
#include <vector>

namespace {

const int SequencesPerRow = 80; // three zooms: 240 per example
const int MaxEditsPerSequence = 10;

enum Edit {
    Add, Drag, Resize, Connect, DrawFromJunction, DrawFromFrame, Reconnect, MiddleHandle, LabelDrag,
    Delete, Cut, Copy, Paste, ChangeType, OpenOrClose, Align, UndoRedo, EditCount
};

const char *const EditNames[EditCount] = {
    "add", "drag", "corner resize", "draw from an edge", "draw from a junction's ring",
    "draw from a frame", "reconnect", "middle handle", "label drag", "delete", "cut", "copy", "paste",
    "type or region change", "open or close", "alignment", "undo and redo"};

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
        const int index = history().index();
        const int count = history().count();
        const QByteArray before = documents_[std::size_t(index + 1)];
        const bool applied = apply(edit);
        const QByteArray after = saved();
        if (applied) {
            applied_ << EditNames[edit];
            ++counts.applied[edit];
            if (!before.isNull() && after != before)
                ++counts.changed[edit];
        }
        if (edit == UndoRedo) {
            const QByteArray &expected = documents_[std::size_t(history().index() + 1)];
            if (!expected.isNull() && after != expected)
                return "undo or redo did not give back the document of its place in the history";
            return QByteArray();
        }
        if (index == history().index() && count == history().count()) {
            if (!before.isNull() && after != before)
                return QByteArray(EditNames[edit]) + " changed the document outside the undo history";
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
        case Connect: return connect();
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
        case UndoRedo: return undoAndRedo();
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
    // The state's drawn outline on the canvas.
    static QRectF outline(const GraphicState *state)
    {
        const StateHmi &hmi = state->stateData()->hmi();
        return QRectF(state->pos() - QPointF(hmi.width, hmi.height) / 2, QSizeF(hmi.width, hmi.height));
    }
    static bool anyState(const StateData *) { return true; }
    static bool withBorder(const StateData *state)
    {
        return state->type() == StateData::Regular || state->isSuperState();
    }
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
    bool resize()
    {
        GraphicState *state = pickState(withBorder);
        if (!state)
            return false;
        const QRectF rect = outline(state);
        const QPointF corners[] = {rect.topLeft() + QPointF(3, 3), rect.topRight() + QPointF(-3, 3),
                                   rect.bottomRight() - QPointF(3, 3), rect.bottomLeft() + QPointF(3, -3)};
        const QPointF corner = corners[number(0, 3)];
        if (!visible(corner))
            return false;
        mouse_.drag(corner, corner + QPointF(number(-50, 50), number(-40, 40)), number(1, 3));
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
        GraphicState *source = pickState(withBorder);
        GraphicState *target = pickState(anyState);
        if (!source || !target)
            return false;
        const QRectF rect = outline(source);
        draw(QPointF(rect.right() - 1, rect.center().y()), QPointF(number(0, 1) ? 10 : 40, 0), target);
        return true;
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
        GraphicState *state = pickState(withBorder);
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

    // Back a few steps, then forward some of them, by the window's actions.
    bool undoAndRedo()
    {
        if (!history().canUndo())
            return false;
        for (int i = number(1, 3); i > 0 && history().canUndo(); --i)
            undoAction()->trigger();
        for (int i = number(0, 3); i > 0 && history().canRedo(); --i)
            redoAction()->trigger();
        return true;
    }

public:
    // The edits applied so far, in order.
    QByteArray applied() const { return applied_.join(", "); }
    // The document before the first step of the history and after its last.
    const QByteArray &first() const { return documents_.front(); }
    const QByteArray &last() const { return documents_.back(); }

private:
    std::mt19937 random_;
    QByteArrayList applied_;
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

} // namespace

class TestRandomEdits : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void undoAndRedoEverything_data();
    void undoAndRedoEverything();
    void everyKindOfEditChangedSomething();

private:
    EditCounts counts_;
};

void TestRandomEdits::initTestCase()
{
    WindowTest::initialiseSettings();
}

void TestRandomEdits::undoAndRedoEverything_data()
{
    QTest::addColumn<QString>("example");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<unsigned>("firstSeed");
    const QDir examples(QStringLiteral(ORV_EXAMPLES_DIR));
    unsigned firstSeed = 1000;
    for (const QString &name : examples.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        for (double zoom : {1.0, 0.6, 1.45}) {
            QTest::addRow("%s at %g", qPrintable(name), zoom) << examples.filePath(name) << zoom << firstSeed;
            firstSeed += 1000;
        }
    }
}

void TestRandomEdits::undoAndRedoEverything()
{
    QFETCH(QString, example);
    QFETCH(double, zoom);
    QFETCH(unsigned, firstSeed);
    const QByteArray chosen = qgetenv("ORV_EDIT_SEED");
    std::vector<unsigned> seeds;
    if (!chosen.isEmpty()) {
        seeds.push_back(chosen.toUInt());
    } else {
        for (int i = 0; i < SequencesPerRow; ++i)
            seeds.push_back(firstSeed + unsigned(i));
    }
    for (unsigned seed : seeds) {
        const QByteArray failure = QByteArrayLiteral("seed ") + QByteArray::number(seed)
                                   + " (ORV_EDIT_SEED=" + QByteArray::number(seed) + " replays it): ";
        RandomEditor editor(example, zoom, seed);
        const QByteArray fault = editor.editSome(counts_);
        const QByteArray edits = " (edits: " + editor.applied() + ")";
        QVERIFY2(fault.isEmpty(), failure + fault + edits);
        while (editor.history().canUndo())
            editor.undoAction()->trigger();
        QVERIFY2(editor.saved() == editor.first(), failure + "undoing everything changed the document" + edits);
        while (editor.history().canRedo())
            editor.redoAction()->trigger();
        QVERIFY2(editor.saved() == editor.last(), failure + "redoing everything gave another document" + edits);
    }
}

// Over all the sequences: a kind of edit that was applied but never changed
// anything has turned into a no-op.
void TestRandomEdits::everyKindOfEditChangedSomething()
{
    if (!qEnvironmentVariableIsEmpty("ORV_EDIT_SEED"))
        return;
    const QString table = countsText(counts_);
    qInfo("%s", qPrintable(table));
    for (int edit = 0; edit < EditCount; ++edit) {
        QVERIFY2(leavesDocument(edit) || counts_.applied[std::size_t(edit)] == 0
                     || counts_.changed[std::size_t(edit)] > 0,
                 qPrintable(QStringLiteral("%1 never changed the document:\n%2").arg(EditNames[edit], table)));
    }
}

ORV_TEST_MAIN_WITH(prepareFixedHashes, TestRandomEdits)
#include "tst_randomedits.moc"
