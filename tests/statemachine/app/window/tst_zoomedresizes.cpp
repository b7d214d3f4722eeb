// Corner resizes by real mouse events in the editor window at zooms other
// than 100 %, of states and closed super states that have transitions: each
// row is a sequence as a user makes it, and every undo and redo in it must
// give back the document of its place in the history, byte for byte. And
// every top-level state with transitions of every example, resized from each
// corner at several zooms, keeps each end that was on its border on it.
//
// A row's script is a list of steps, states named as the document names them:
//   "add X Y"                      a regular state centred at (X, Y)
//   "select NAME"                  a click inside the state, half way from
//                                  its centre to its top-right corner
//   "resize NAME CORNER DX DY"     a press 3 units inside the corner
//                                  (top-left, top-right, bottom-right,
//                                  bottom-left), dragged by (DX, DY) in two
//                                  mouse steps
//   "draw NAME"                    a transition from the state's left edge
//                                  back onto the state
//   "undo", "redo"                 the window's actions

#include "WindowTestSupport.h"

#include "Common/DataStructures/StateData.h"
#include "GraphicItems/BorderBand.h"
#include "GraphicItems/EditorCommon.h"
#include "GraphicItems/StateItem.h"
#include "GraphicObjects/GraphicState.h"
#include "editor/FsmView.h"

#include "BorderEnds.h"
#include "CornerGrip.h"
#include "ViewMouse.h"

#include "ui_FsmEditor.h"

#include <QDir>
#include <QtTest>

#include <optional>
#include <vector>

namespace {

int cornerNamed(const QString &name)
{
    const QStringList corners = {QStringLiteral("top-left"), QStringLiteral("top-right"),
                                 QStringLiteral("bottom-right"), QStringLiteral("bottom-left")};
    return corners.indexOf(name); // in ResizePoint order
}

// The editor window on an example (or a new machine) at a zoom, driven step
// by step; the document of each place in the history is recorded.
class ScriptedEditor
{
public:
    ScriptedEditor(const QString &example, double zoom)
    {
        if (!example.isEmpty())
            window_->openFile(QStringLiteral(ORV_EXAMPLES_DIR "/") + example);
        window_->resize(1400, 1000);
        window_->show();
        window_.form()->view->setZoom(zoom);
        documents_.push_back(saved());
    }

    QByteArray saved()
    {
        const QString path = window_.path(QStringLiteral("saved.xml"));
        return manager().save(path) ? OrvTest::readFile(path) : QByteArray("not saved");
    }

    // Runs one step; an empty text when it ran and every check held.
    QByteArray run(const QString &step)
    {
        const QStringList words = step.split(QLatin1Char(' '));
        const QString &verb = words[0];
        if (verb == QLatin1String("undo") || verb == QLatin1String("redo")) {
            (verb == QLatin1String("undo") ? window_.form()->act_Undo : window_.form()->act_Redo)->trigger();
            const QByteArray difference =
                OrvTest::firstDifference(documents_[std::size_t(history().index() + 1)], saved());
            if (!difference.isEmpty())
                return "it did not give back the document of its place in the history, " + difference;
            return QByteArray();
        }
        const int index = history().index();
        const QByteArray failure = apply(words);
        if (!failure.isEmpty() || verb == QLatin1String("select"))
            return failure;
        if (history().index() != index + 1)
            return "it did not make one step";
        documents_.resize(std::size_t(index + 2));
        documents_.push_back(saved());
        return QByteArray();
    }

    // The top-level states with a border that have transitions.
    std::vector<GraphicState *> connectedStates()
    {
        std::vector<const StateData *> states;
        manager().actualStateMachine()->getStates(states);
        std::vector<GraphicState *> found;
        for (const StateData *data : states) {
            GraphicState *state = manager().getGraphicState(data->id().rawValue());
            if (state && OrvTest::withBorder(data)
                && (!state->incomingTransitions().empty() || !state->outgoingTransitions().empty()))
                found.push_back(state);
        }
        return found;
    }

    // What the drags of the corners found.
    struct Findings
    {
        int resizes = 0;
        int faultyResizes = 0;
        int ends = 0;
        QByteArrayList faults;
    };

    // Drags of a corner by screen pixels (each in two or three mouse steps),
    // each checked for the ends on the state's border, then undone.
    void resizeCorner(GraphicState *state, int corner, Findings &findings)
    {
        FsmView *view = window_.form()->view;
        view->ensureVisible(OrvTest::outline(state), 80, 80);
        const QPointF out = OrvTest::outward(corner) / view->zoomFactor();
        const QPointF drags[] = {QPointF(40, 30), QPointF(-25, -15), QPointF(30, -20)}; // pixels
        const QByteArray before = saved();
        const int index = history().index();
        int steps = 3;
        for (const QPointF &pixels : drags) {
            const std::optional<QPointF> grip = freeGrip(state, corner);
            if (!grip)
                continue;
            const QPointF from = *grip;
            const OrvTest::BorderEnds onBorder(state);
            const int step = history().index();
            mouse_.drag(from, from + QPointF(out.x() * pixels.x(), out.y() * pixels.y()), steps);
            steps = 2;
            if (history().index() != step + 1)
                continue;
            const QByteArrayList faults = onBorder.faults();
            ++findings.resizes;
            findings.ends += onBorder.count();
            findings.faultyResizes += faults.isEmpty() ? 0 : 1;
            findings.faults << faults;
        }
        if (history().index() == index)
            findings.faults << QByteArray::fromStdString(state->stateData()->name()) + ": no drag of corner "
                                   + QByteArray::number(corner) + " resized it";
        while (history().index() > index)
            window_.form()->act_Undo->trigger();
        const QByteArray difference = OrvTest::firstDifference(before, saved());
        if (!difference.isEmpty())
            findings.faults << "undo did not give back the document, " + difference;
    }

private:
    FsmManager &manager() { return *window_->fsmManager(); }
    History &history() { return *manager().history(); }

    // Where a press grabs the corner as a user would take it: a pixel on the
    // state in the band of both borders, clear of the lines and labels over
    // it; none when there is no such pixel.
    std::optional<QPointF> freeGrip(GraphicState *state, int corner)
    {
        const FsmView *view = window_.form()->view;
        const double band = borderBandWidth();
        const QPointF away = OrvTest::outward(corner);
        const QPointF tip = OrvTest::cornerGrip(state, corner, QPointF(0, 0));
        for (const QPointF &depth : {QPointF(3, 3), QPointF(1.5, 4), QPointF(4, 1.5), QPointF(4, 4)}) {
            const QPointF grip = OrvTest::cornerGrip(state, corner, depth);
            const QPoint pixel = mouse_.viewPoint(grip);
            const QPointF inside = tip - view->mapToScene(pixel);
            const double dx = inside.x() * away.x();
            const double dy = inside.y() * away.y();
            if (view->itemAt(pixel) == state->item() && 0 <= dx && dx <= band && 0 <= dy && dy <= band)
                return grip;
        }
        return std::nullopt;
    }

    GraphicState *state(const QString &name)
    {
        std::vector<const StateData *> states;
        manager().actualStateMachine()->getStates(states);
        for (const StateData *data : states) {
            if (QString::fromStdString(data->name()) == name)
                return manager().getGraphicState(data->id().rawValue());
        }
        return nullptr;
    }

    QByteArray apply(const QStringList &words)
    {
        const QString &verb = words[0];
        if (verb == QLatin1String("add")) {
            manager().addState(StateData::Regular, QPointF(words[1].toDouble(), words[2].toDouble()));
            return QByteArray();
        }
        GraphicState *target = words.size() > 1 ? state(words[1]) : nullptr;
        if (!target)
            return "no state " + words.value(1).toLatin1();
        if (verb == QLatin1String("select")) {
            const StateHmi &hmi = target->stateData()->hmi();
            mouse_.click(target->pos() + QPointF(hmi.width, -hmi.height) / 4);
            return target->isSelected() ? QByteArray() : "the click did not select it";
        }
        if (verb == QLatin1String("resize")) {
            const QPointF from = OrvTest::cornerGrip(target, cornerNamed(words[2]));
            mouse_.drag(from, from + QPointF(words[3].toDouble(), words[4].toDouble()), 2);
            return QByteArray();
        }
        if (verb == QLatin1String("draw")) {
            const StateHmi &hmi = target->stateData()->hmi();
            const QPointF from(hmi.x - hmi.width / 2 + 1, hmi.y);
            mouse_.press(from);
            mouse_.move(from + QPointF(-10, 0));
            mouse_.move(target->pos() + QPointF(-20, 10));
            mouse_.move(target->pos());
            mouse_.release(target->pos());
            return QByteArray();
        }
        return "unknown step";
    }

    WindowTest::EditorWindow window_;
    OrvTest::ViewMouse mouse_{window_.form()->view};
    // The document at each place of the history: [0] before the first
    // step, [i + 1] after step i.
    std::vector<QByteArray> documents_;
};

} // namespace

class TestZoomedResizes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { WindowTest::initialiseSettings(); }
    void undoAndRedoGiveBackTheBytes_data();
    void undoAndRedoGiveBackTheBytes();
    void everyCornerKeepsTheEndsOnTheBorder_data();
    void everyCornerKeepsTheEndsOnTheBorder();
};

void TestZoomedResizes::undoAndRedoGiveBackTheBytes_data()
{
    QTest::addColumn<QString>("example"); // empty: a new machine
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QStringList>("script");
    // An end that the resize left on the unmoved side of a closed super state.
    QTest::newRow("door controller at 145 %")
        << "door-controller.xml" << 1.45 << QStringList{"resize Moving top-right 50 -3", "undo", "redo"};
    // A point of a line that the resize left where it was.
    QTest::newRow("heater at 60 %") << "heater.xml" << 0.6
                                    << QStringList{"select Off", "resize Off top-left 32 -6", "undo", "redo"};
    // A self-transition drawn on a state resized twice before.
    QTest::newRow("new machine at 60 %")
        << QString() << 0.6
        << QStringList{"add 256 323",
                       "resize State_1 top-right -19 -20",
                       "select State_1",
                       "resize State_1 top-left 22 46",
                       "draw State_1",
                       "select State_1",
                       "resize State_1 bottom-left 47 34",
                       "undo",
                       "redo"};
}

void TestZoomedResizes::undoAndRedoGiveBackTheBytes()
{
    QFETCH(QString, example);
    QFETCH(double, zoom);
    QFETCH(QStringList, script);
    ScriptedEditor editor(example, zoom);
    for (const QString &step : script) {
        const QByteArray failure = editor.run(step);
        QVERIFY2(failure.isEmpty(), qPrintable(step + QStringLiteral(": ") + QString::fromLatin1(failure)));
    }
}

void TestZoomedResizes::everyCornerKeepsTheEndsOnTheBorder_data()
{
    QTest::addColumn<QString>("example");
    QTest::addColumn<double>("zoom");
    const QStringList examples =
        QDir(QStringLiteral(ORV_EXAMPLES_DIR)).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    for (const QString &example : examples) {
        for (double zoom : {0.55, 0.7, 0.85, 1.0, 1.15, 1.3, 1.45})
            QTest::addRow("%s at %g %%", qPrintable(example), zoom * 100) << example << zoom;
    }
}

void TestZoomedResizes::everyCornerKeepsTheEndsOnTheBorder()
{
    QFETCH(QString, example);
    QFETCH(double, zoom);
    ScriptedEditor editor(example, zoom);
    const std::vector<GraphicState *> states = editor.connectedStates();
    QVERIFY2(!states.empty(), "no state with transitions");
    ScriptedEditor::Findings findings;
    for (GraphicState *state : states) {
        for (int corner : {ResizePoint_TopLeft, ResizePoint_TopRight, ResizePoint_BottomRight, ResizePoint_BottomLeft})
            editor.resizeCorner(state, corner, findings);
    }
    QVERIFY2(findings.ends > 0, "no end on a border was resized");
    const QString summary = QStringLiteral("%1 of %2 resizes broke %3 of %4 ends on the border:\n")
                                .arg(findings.faultyResizes)
                                .arg(findings.resizes)
                                .arg(findings.faults.size())
                                .arg(findings.ends);
    QVERIFY2(findings.faults.isEmpty(), qPrintable(summary + QString::fromLatin1(findings.faults.join('\n'))));
}

ORV_TEST_MAIN(TestZoomedResizes)
#include "tst_zoomedresizes.moc"
