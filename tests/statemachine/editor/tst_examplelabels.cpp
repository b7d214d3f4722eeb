// The examples as the editor shows them, level by level: every shown label
// of a transition stands clear of the states and of the other labels.

#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "GraphicItems/InternalStateItem.h"
#include "GraphicItems/TextItem.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicObjects/GraphicTransition.h"

#include "EditorFixture.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QPainterPath>
#include <QtTest>

#include <vector>

namespace {

// Any kind other than the action label is reported as a guard.
QString labelName(const TextItem *label)
{
    return QStringLiteral("the %1 label of transition %2")
        .arg(label->kind() == TransitionItem_ActionLabel ? "action" : "guard")
        .arg(label->transition()->getId());
}

// What overlaps on the shown level, one line each.
QStringList overlaps(const QGraphicsScene &scene)
{
    std::vector<const TextItem *> labels;
    // Unlike labels, states are collected without a visibility check, so a label over a hidden
    // state would count too.
    std::vector<const InternalStateItem *> states;
    for (const QGraphicsItem *item : scene.items()) {
        if (const auto *label = dynamic_cast<const TextItem *>(item)) {
            if (label->isVisible())
                labels.push_back(label);
        } else if (const auto *state = dynamic_cast<const InternalStateItem *>(item)) {
            states.push_back(state);
        }
    }
    QStringList found;
    for (const TextItem *label : labels) {
        const QRectF box = label->sceneBoundingRect();
        for (const InternalStateItem *state : states) {
            // The state is tested by its shape and the label by its whole bounding rectangle, both
            // in scene coordinates; a label may therefore lie in a part of the state's bounding
            // box that the shape leaves out.
            if (state->mapToScene(state->shape()).intersects(box))
                found << labelName(label) + QStringLiteral(" and state %1").arg(state->graphicState()->id());
        }
        for (const TextItem *other : labels) {
            // Comparing the addresses keeps a label from being checked against itself and reports
            // a pair once: for labels at a < b < c the pairs are b-a, c-a and c-b.
            if (other < label && other->sceneBoundingRect().intersects(box))
                found << labelName(label) + QStringLiteral(" and ") + labelName(other);
        }
    }
    return found;
}

// The overlaps of a level and of every level inside it, opened in turn.
QStringList overlapsBelow(FsmManager &manager, StateMachineData *level, const QString &where)
{
    // The scene is read before any super state is opened, because it has to show the level passed
    // in; the caller opens that level first.
    QStringList found;
    for (const QString &overlap : overlaps(*manager.scene()))
        found << where + QStringLiteral(": ") + overlap;
    std::vector<StateData *> states;
    level->getStates(states);
    for (const StateData *state : states) {
        if (!state->isSuperState())
            continue;
        manager.openSuperState(state->id().value());
        // The cast relies on the isSuperState() check above. Only the super state's own name is
        // passed down, so a message names the innermost level and not the path to it.
        found << overlapsBelow(manager, static_cast<const SuperStateData *>(state)->stateMachine(),
                               QString::fromLatin1(state->name().c_str()));
        // Each open is paired with a close, so that the next sibling is opened from this level
        // again.
        manager.closeSuperState();
    }
    return found;
}

} // namespace

class TestExampleLabels : public QObject
{
    Q_OBJECT
private slots:
    void labelsStandClear_data();
    void labelsStandClear();
};

void TestExampleLabels::labelsStandClear_data()
{
    QTest::addColumn<QString>("path");
    const QDir examples(QStringLiteral(ORV_EXAMPLES_DIR));
    // Each example is a row of its own, so a new XML file in the directory is tested without a
    // change here.
    for (const QString &name : examples.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(name)) << examples.filePath(name);
}

void TestExampleLabels::labelsStandClear()
{
    QFETCH(QString, path);
    OrvTest::EditorFixture editor;
    QString error;
    QVERIFY2(editor.manager.load(path, nullptr, &error), qPrintable(error));
    const QStringList found =
        overlapsBelow(editor.manager, editor.manager.topState()->stateMachine(), QStringLiteral("top"));
    // The overlaps of all levels are gathered first, so one failure lists them all, one per line.
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

ORV_TEST_MAIN(TestExampleLabels)
#include "tst_examplelabels.moc"
