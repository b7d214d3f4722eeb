// The items of the system diagram: the ports that a data model gives the
// block, the block's clamping at the scene origin and the scene's growth,
// and the double click that opens the editor.
#include "WindowTestSupport.h"

#include "SceneMouse.h"

#include "app/diagram/DataItem.h"
#include "app/diagram/GraphicStateMachine.h"
#include "app/diagram/StateMachineItem.h"

#include "Common/DataModel.h"
#include "Common/EditorPreferences.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace {

// The block reaches 100 units from its position on each side, so here it covers x 210 to 410 and y
// 180 to 380, wholly inside the 500 by 400 scene. Drags that press at this point hold the block by
// its centre, so the release point is also the position asked for.
const QPointF Start(310, 280);

// A machine on its own scene, whose rectangle starts as the window's does.
struct Diagram
{
    // The scene rectangle is set explicitly because a QGraphicsScene without one enlarges it by
    // itself as items move, and the growth tests could not tell that from the block's own effect.
    Diagram()
    {
        scene.setSceneRect(0, 0, 500, 400);
        machine = new GraphicStateMachine(Start, new FsmEditor, &scene);
    }
    // The destructor body runs before the members are destroyed, so the scene still exists while
    // the machine takes its items out of it.
    ~Diagram() { delete machine; }

    // The editor reports model, as after New, Open or the data-model dialog.
    void report(const DataModel *model) { emit machine->editor()->SI_FsmEditor(model); }

    QGraphicsScene scene;
    GraphicStateMachine *machine;
};

// Names count up from 0 in the order they are added: prefix "in" with count 2 gives "in0" and
// "in1". The tests compare port order through these names.
void addEntries(AttributeList &list, int count, const char *prefix)
{
    for (int i = 0; i < count; ++i)
        list.add(1, 1, prefix + std::to_string(i));
}

struct Port
{
    QPointF position;
    int direction;
    double rotation;
    QString name;
};

} // namespace

// Lets a list of points serve as a test column, since Qt Test stores column values through the
// meta-type system.
Q_DECLARE_METATYPE(QList<QPointF>)

class TestSystemDiagramItems : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test calls a slot ending in _data first, then runs its namesake once for each row. The
    // names and types in QFETCH must match those given to addColumn.
    void portPositions_data();
    void portPositions();
    void everyNewModelReplacesThePorts();
    void portsPaintInsideTheirBounds_data();
    void portsPaintInsideTheirBounds();
    void blockStopsAtTheSceneOrigin_data();
    void blockStopsAtTheSceneOrigin();
    void sceneGrowsWithTheBlock_data();
    void sceneGrowsWithTheBlock();
    void doubleClickOpensTheEditor_data();
    void doubleClickOpensTheEditor();
    void deletingTheMachineRemovesItsItems();
};

void TestSystemDiagramItems::initTestCase()
{
    WindowTest::initialiseSettings();
}

// Positions are in the block's coordinates, with the origin at its centre and the sides at 100
// units from it. Neighbouring ports are 23 apart, so three sit at -23, 0 and 23. Two cannot be
// centred on whole units and sit at -11 and 12, half a unit off. Inputs go left, outputs right,
// input events on top and output events at the bottom.
void TestSystemDiagramItems::portPositions_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<QPointF>>("positions");
    QTest::addColumn<int>("direction");
    QTest::addColumn<double>("rotation");
    QTest::newRow("one input") << "inputs" << 1 << QList<QPointF>{{-100, 0}} << 0 << 0.0;
    QTest::newRow("two inputs") << "inputs" << 2 << QList<QPointF>{{-100, -11}, {-100, 12}} << 0 << 0.0;
    QTest::newRow("three inputs") << "inputs" << 3 << QList<QPointF>{{-100, -23}, {-100, 0}, {-100, 23}} << 0
                                  << 0.0;
    QTest::newRow("two outputs") << "outputs" << 2 << QList<QPointF>{{100, -11}, {100, 12}} << 1 << 0.0;
    QTest::newRow("one input event") << "inputEvents" << 1 << QList<QPointF>{{0, -100}} << 0 << 90.0;
    QTest::newRow("three output events") << "outputEvents" << 3 << QList<QPointF>{{-23, 100}, {0, 100}, {23, 100}}
                                         << 1 << 90.0;
    // With no positions expected, only the port count is checked; direction and rotation are
    // placeholders in this row.
    QTest::newRow("local variables only") << "localVariables" << 2 << QList<QPointF>{} << 0 << 0.0;
}

// Each run of ports is centred on its side; the local variables get none.
void TestSystemDiagramItems::portPositions()
{
    QFETCH(QString, list);
    QFETCH(int, count);
    QFETCH(QList<QPointF>, positions);
    QFETCH(int, direction);
    QFETCH(double, rotation);
    Diagram diagram;
    DataModel model;
    // This array and the names below run in parallel: the row's list name is looked up there and
    // its index picks the list here. Both must keep the same order, and a row may use only a name
    // that is present, as indexOf gives -1 for others.
    AttributeList *lists[] = {&model.inputs_, &model.outputs_, &model.localVariables_, &model.inputEvents_,
                              &model.outputEvents_};
    const QStringList names{"inputs", "outputs", "localVariables", "inputEvents", "outputEvents"};
    addEntries(*lists[names.indexOf(list)], count, "p");
    diagram.report(&model);

    const auto &ports = diagram.machine->ports();
    // The size is checked before the loop because QCOMPARE leaves the function on failure, so the
    // indexing below stays within the ports.
    QCOMPARE(int(ports.size()), positions.size());
    for (int i = 0; i < positions.size(); ++i) {
        const DataItem *port = ports.at(std::size_t(i));
        QCOMPARE(port->parentItem(), diagram.machine->block());
        QCOMPARE(port->pos(), positions.at(i));
        QCOMPARE(port->index(), i);
        QCOMPARE(port->name(), QStringLiteral("p%1").arg(i));
        QCOMPARE(port->direction(), direction);
        QCOMPARE(port->rotation(), rotation);
    }
}

// Ports follow the last model reported, in the order inputs, outputs, input
// events, output events; a null model leaves the block bare.
void TestSystemDiagramItems::everyNewModelReplacesThePorts()
{
    Diagram diagram;
    QVERIFY(diagram.machine->ports().empty()); // nothing before the first report
    DataModel first;
    // The lists are filled in a different order from the one expected below, so the result cannot
    // simply mirror the order of filling.
    addEntries(first.outputEvents_, 1, "done");
    addEntries(first.inputs_, 2, "in");
    addEntries(first.outputs_, 1, "out");
    // The single byte E9 is é in Latin-1. The port must show that same letter, written as the
    // UTF-8 bytes C3 A9 in the expected list, so the model's names are read as Latin-1 and not as
    // UTF-8.
    first.inputEvents_.add(1, 1, "go\xe9");
    diagram.report(&first);
    QStringList names;
    for (const DataItem *port : diagram.machine->ports())
        names << port->name();
    QCOMPARE(names, (QStringList{"in0", "in1", "out0", QString::fromUtf8("go\xc3\xa9"), "done0"}));
    // Five ports and the block make six. Counting the scene's items as well as the machine's list
    // catches a replaced port that left the list but stayed in the scene; the same check gives 2
    // and then 1 below.
    QCOMPARE(diagram.scene.items().size(), 6);

    DataModel second;
    addEntries(second.outputs_, 1, "only");
    diagram.report(&second);
    QCOMPARE(int(diagram.machine->ports().size()), 1);
    QCOMPARE(diagram.machine->ports().front()->name(), QStringLiteral("only0"));
    QCOMPARE(diagram.scene.items().size(), 2);

    diagram.report(nullptr);
    QVERIFY(diagram.machine->ports().empty());
    QCOMPARE(diagram.scene.items().size(), 1);
}

void TestSystemDiagramItems::portsPaintInsideTheirBounds_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<double>("rotation");
    QTest::newRow("input") << 0 << 0.0;
    QTest::newRow("output") << 1 << 0.0;
    QTest::newRow("input event") << 0 << 90.0;
    QTest::newRow("output event") << 1 << 90.0;
}

// The labels lie outside the block on the port's own side, and nothing is
// drawn outside the bounding rectangle (the scene would leave traces) but
// the two pixels that the view repaints around it for antialiasing.
void TestSystemDiagramItems::portsPaintInsideTheirBounds()
{
    QFETCH(int, direction);
    QFETCH(double, rotation);
    const DataItem port(12, QStringLiteral("a_long_port_name"), nullptr, direction, rotation);
    const QRectF bounds = port.boundingRect();
    const int margin = 40;
    // The image is 40 pixels larger than the bounds on every side, so stray drawing is recorded
    // instead of being clipped away unseen.
    QImage image((bounds.size() + QSizeF(2 * margin, 2 * margin)).toSize(), QImage::Format_ARGB32);
    // A new QImage has undefined contents; the scan below counts every pixel that is not fully
    // transparent as painted.
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image's pixels are read.
        QPainter painter(&image);
        // Moves the top-left corner of the bounds to pixel (40, 40). The painter gets no rotation
        // here, so a turned port has to apply its own in paint.
        painter.translate(margin - bounds.left(), margin - bounds.top());
        QStyleOptionGraphicsItem option;
        const_cast<DataItem &>(port).paint(&painter, &option, nullptr);
    }
    // Starts as a null rectangle, which a union ignores, and grows by one pixel at a time into the
    // extent of the drawing. If nothing is painted it stays empty, and the contains check below
    // then fails, because QRectF never contains a null rectangle.
    QRect painted;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                painted |= QRect(x, y, 1, 1);
        }
    }
    // Undoes the painter's translation, so that the painted extent can be compared with the bounds
    // in item coordinates.
    const QRectF paintedInItem = QRectF(painted).translated(bounds.left() - margin, bounds.top() - margin);
    QVERIFY2(bounds.adjusted(-2, -2, 2, 2).contains(paintedInItem),
             qPrintable(QStringLiteral("painted %1,%2 %3x%4 in %5,%6 %7x%8").arg(paintedInItem.x()).arg(paintedInItem.y())
                            .arg(paintedInItem.width()).arg(paintedInItem.height()).arg(bounds.x()).arg(bounds.y()).arg(bounds.width()).arg(bounds.height())));
    // Along the arrow (x before the rotation): the labels on the outer
    // side, nothing beyond the tip on the other.
    const double tip = 0.5 * EditorPreferences::instance()->portArrowLength_;
    // A turned port's arrow runs vertically, so its extent is read from top and bottom instead of
    // left and right.
    const bool turned = rotation != 0;
    const double low = turned ? paintedInItem.top() : paintedInItem.left();
    const double high = turned ? paintedInItem.bottom() : paintedInItem.right();
    // An input's outer side is the low end, an output's the high end. The long name must reach
    // more than 50 units past the arrow there, which shows that the label was really drawn; the
    // other end gets one unit of tolerance.
    if (direction == DataItem::In) {
        QVERIFY(low < -tip - 50);
        QVERIFY(high <= tip + 1);
    } else {
        QVERIFY(high > tip + 50);
        QVERIFY(low >= -tip - 1);
    }
}

// The position is the block's centre, so the smallest one allowed is (100, 100). A target of (20,
// -50) would put the corner at (-80, -150), and both coordinates are held back. With (-300, 250)
// only x is, as each axis is limited by itself.
void TestSystemDiagramItems::blockStopsAtTheSceneOrigin_data()
{
    QTest::addColumn<QPointF>("target");
    QTest::addColumn<QPointF>("expected");
    QTest::newRow("inside") << QPointF(400, 300) << QPointF(400, 300);
    QTest::newRow("exactly at the corner") << QPointF(100, 100) << QPointF(100, 100);
    QTest::newRow("past the top-left corner") << QPointF(20, -50) << QPointF(100, 100);
    QTest::newRow("past the left side") << QPointF(-300, 250) << QPointF(100, 250);
    QTest::newRow("past the top side") << QPointF(450, 60) << QPointF(450, 100);
}

// Dragged with the mouse, the block's top-left corner stops at the origin.
void TestSystemDiagramItems::blockStopsAtTheSceneOrigin()
{
    QFETCH(QPointF, target);
    QFETCH(QPointF, expected);
    Diagram diagram;
    OrvTest::SceneMouse(&diagram.scene).drag(Start, target);
    QCOMPARE(diagram.machine->block()->pos(), expected);
}

// The far edges lie 100 units beyond the target: x 700 needs a width of 800, while y 280 reaches
// only 380 and leaves the height at 400. A target of (900, 1000) needs 1000 by 1100.
void TestSystemDiagramItems::sceneGrowsWithTheBlock_data()
{
    QTest::addColumn<QPointF>("target");
    QTest::addColumn<QRectF>("grown");
    QTest::newRow("inside") << QPointF(350, 250) << QRectF(0, 0, 500, 400);
    QTest::newRow("past the right edge") << QPointF(700, 280) << QRectF(0, 0, 800, 400);
    QTest::newRow("past the bottom edge") << QPointF(310, 650) << QRectF(0, 0, 500, 750);
    QTest::newRow("past both") << QPointF(900, 1000) << QRectF(0, 0, 1000, 1100);
}

// The scene rectangle grows to the block's edges, always from the origin,
// and dragging back does not shrink it.
void TestSystemDiagramItems::sceneGrowsWithTheBlock()
{
    QFETCH(QPointF, target);
    QFETCH(QRectF, grown);
    Diagram diagram;
    OrvTest::SceneMouse mouse(&diagram.scene);
    mouse.drag(Start, target);
    QCOMPARE(diagram.scene.sceneRect(), grown);
    // The second drag presses at the target because the block's centre is there now.
    mouse.drag(target, Start);
    // Shows that the block really moved back; otherwise an unchanged rectangle would prove
    // nothing.
    QCOMPARE(diagram.machine->block()->pos(), Start);
    QCOMPARE(diagram.scene.sceneRect(), grown);
}

void TestSystemDiagramItems::doubleClickOpensTheEditor_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("opens");
    QTest::newRow("left") << int(Qt::LeftButton) << true;
    QTest::newRow("right") << int(Qt::RightButton) << false;
    QTest::newRow("middle") << int(Qt::MiddleButton) << false;
}

void TestSystemDiagramItems::doubleClickOpensTheEditor()
{
    QFETCH(int, button);
    QFETCH(bool, opens);
    Diagram diagram;
    QVERIFY(diagram.machine->editor()->isHidden());
    // The point (370, 210) is inside the block but away from its centre, so a block that jumped to
    // the cursor would fail the position check below.
    OrvTest::SceneMouse(&diagram.scene).doubleClick(Start + QPointF(60, -70), Qt::MouseButton(button));
    QCOMPARE(diagram.machine->editor()->isVisible(), opens);
    QCOMPARE(diagram.machine->block()->pos(), Start);
}

// Builds its own scene instead of a Diagram, whose destructor would delete the machine a second
// time.
void TestSystemDiagramItems::deletingTheMachineRemovesItsItems()
{
    QGraphicsScene scene;
    auto *machine = new GraphicStateMachine(Start, new FsmEditor, &scene);
    // The QPointer turns null when the editor is destroyed, which shows that the machine owns the
    // editor it was given and deletes it at once.
    QPointer<FsmEditor> editor = machine->editor();
    DataModel model;
    addEntries(model.inputs_, 3, "in");
    emit editor->SI_FsmEditor(&model);
    // Three ports and the block, so the empty scene after the deletion is not empty merely because
    // nothing was there.
    QCOMPARE(scene.items().size(), 4);
    delete machine;
    QVERIFY(scene.items().isEmpty());
    QVERIFY(editor.isNull());
}

ORV_TEST_MAIN(TestSystemDiagramItems)
#include "tst_systemdiagramitems.moc"
