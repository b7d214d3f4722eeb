// The frame's size typed into the property table of the designer window: the
// frame takes it within the limits of panel files, the elements it no longer
// holds move in or get smaller, and the status bar says which; table, canvas
// and saved file agree, and undo gives back the panel as it was, modified
// mark included. On the example tank panel (480 x 320).
#include "window/Editor.h"

#include "canvas/ElementItem.h"
#include "canvas/FrameScene.h"
#include "panelfile/GUIWriter.h"
#include "properties/PropertiesDelegate.h"

#include "Elements/Element.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"

#include "EditedPanel.h"
#include "EditorWindow.h"
#include "PanelFiles.h"
#include "ScriptedPrompts.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QAction>
#include <QStatusBar>
#include <QTableView>
#include <QTreeWidget>

#include <memory>

using LxTest::EditorWindow;

namespace {

// Goes through PropertiesDelegate, so the text has the "W, H" form that the property table shows.
// The C locale keeps it the same whatever the language of the machine.
QString coordText(const Coord2D &value)
{
    return PropertiesDelegate().displayText(QVariant::fromValue(value), QLocale::c());
}

// Takes floating-point geometry so that the model's integers and the canvas items' coordinates end
// up in the same text. Whole numbers print without decimals, so 40.0 gives "40", while a fraction
// on the canvas would show up as a difference.
QString placementLine(const QString &name, const QPointF &position, const QSizeF &size)
{
    return QStringLiteral("%1 %2, %3 %4 x %5")
        .arg(name)
        .arg(position.x())
        .arg(position.y())
        .arg(size.width())
        .arg(size.height());
}

// "frame W x H", then "NAME X, Y W x H" for each element.
QStringList placements(const GUI *gui)
{
    const Coord2D frame = gui->frame()->size();
    QStringList lines{QStringLiteral("frame %1 x %2").arg(frame.x()).arg(frame.y())};
    for (const Element *element : gui->frame()->elements())
        lines << placementLine(element->name(), QPoint(element->position()), QSize(element->size()));
    return lines;
}

// The lines of placements with those of changed put in, by their first word.
QStringList changedPlacements(QStringList lines, const QStringList &changed)
{
    // The first word is the key: "statusText 170, 212 230 x 24" takes the place of "statusText
    // 230, 212 230 x 24", and "frame ..." that of the first line. This needs names that are unique
    // and without spaces. A name that matches no line is dropped, and the order of lines stays as
    // it was.
    for (const QString &line : changed) {
        const QString name = line.section(' ', 0, 0);
        for (QString &original : lines) {
            if (original.section(' ', 0, 0) == name)
                original = line;
        }
    }
    return lines;
}

// What the canvas shows, as placements gives it.
QStringList canvasPlacements(const Editor *editor)
{
    QCoreApplication::processEvents(); // the element items follow queued
    FrameScene *scene = editor->scene();
    const QSizeF frame = scene->sceneRect().size();
    QStringList lines{QStringLiteral("frame %1 x %2").arg(frame.width()).arg(frame.height())};
    // Names and order come from the model and only the geometry from the scene, so the result can
    // be compared line by line with placements.
    for (Element *element : editor->gui()->frame()->elements()) {
        const ElementItem *item = scene->itemForElement(element);
        lines << placementLine(element->name(), item->pos(), item->rect().size());
    }
    return lines;
}

// The panel as saving it now would write it.
QString snapshot(const EditorWindow &window)
{
    // Writes beside the panel through saveGUIFile instead of the window's Save action, so the test
    // can look at the panel in mid-edit. Attributes are sorted because their order is of no
    // interest here. A failed write gives an empty string.
    const QString path = window.folder() + "/snapshot.xml";
    return saveGUIFile(window.editor()->gui(), path) ? LxTest::sortedAttributes(OrvTest::readFile(path)) : QString();
}

QString shownSize(const Editor *editor)
{
    auto *table = editor->findChild<QTableView *>("tableView");
    // Searches the names in column 0 from the first row down for exactly "size" and stops at the
    // first hit; the value is in column 1 of that row. Without such a row the result is an empty
    // string.
    const QModelIndexList rows =
        table->model()->match(table->model()->index(0, 0), Qt::DisplayRole, "size", 1, Qt::MatchExactly);
    return rows.isEmpty() ? QString() : coordText(table->model()->index(rows.first().row(), 1).data().value<Coord2D>());
}

bool isMarkedModified(const Editor *editor)
{
    // True takes both signs together, the star in the title and the enabled Save action.
    return editor->windowTitle().startsWith('*') && editor->findChild<QAction *>("actionSave")->isEnabled();
}

} // namespace

class TestFrameSize : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest pairs this with the slot below by the _data suffix, so the two must be renamed
    // together. The slot runs once for each row, with a window of its own.
    void typedSizeIsTheFramesAndUndoGivesItBack_data();
    void typedSizeIsTheFramesAndUndoGivesItBack();
};

void TestFrameSize::initTestCase()
{
    LxTest::prepareDesigner();
}

void TestFrameSize::typedSizeIsTheFramesAndUndoGivesItBack_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("changed"); // placements lines that differ from the file's
    QTest::addColumn<QString>("status");
    // Only the width matters here. The plot ends at 100 + 360 = 460, so it moves to 400 - 360 = 40
    // and keeps its size. The lowest elements end at 276, within the 300, so no y changes.
    QTest::newRow("narrower than the elements")
        << "400, 300"
        << QStringList{"frame 400 x 300", "temperaturePlot 40, 56 360 x 150", "statusText 170, 212 230 x 24",
                       "setpointSlider 180, 248 220 x 28"}
        << "Element 3 \"temperaturePlot\" kept inside the frame: position 100, 56 became 40, 56. "
           "Element 5 \"statusText\" kept inside the frame: position 230, 212 became 170, 212. "
           "Element 8 \"setpointSlider\" kept inside the frame: position 240, 248 became 180, 248.";
    // An element moves up first and shrinks only if it is taller than the frame: statusText goes
    // to 100 - 24 = 76, but levelBar, 220 high, goes to 0 and is cut to 100. The title ends at 12
    // + 30 = 42 and is therefore not listed.
    QTest::newRow("lower than the elements")
        << "480, 100"
        << QStringList{"frame 480 x 100",
                       "levelBar 20, 0 60 x 100",
                       "temperaturePlot 100, 0 360 x 100",
                       "temperatureValue 100, 76 120 x 24",
                       "statusText 230, 76 230 x 24",
                       "pumpLamp 100, 76 24 x 24",
                       "pumpButton 134, 68 90 x 32",
                       "setpointSlider 240, 72 220 x 28"}
        << "Element 2 \"levelBar\" kept inside the frame: position 20, 56 became 20, 0 and size 60 x 220 became "
           "60 x 100. "
           "Element 3 \"temperaturePlot\" kept inside the frame: position 100, 56 became 100, 0 and size 360 x 150 "
           "became 360 x 100. "
           "Element 4 \"temperatureValue\" kept inside the frame: position 100, 212 became 100, 76. "
           "Element 5 \"statusText\" kept inside the frame: position 230, 212 became 230, 76. "
           "Element 6 \"pumpLamp\" kept inside the frame: position 100, 248 became 100, 76. "
           "Element 7 \"pumpButton\" kept inside the frame: position 134, 244 became 134, 68. "
           "Element 8 \"setpointSlider\" kept inside the frame: position 240, 248 became 240, 72.";
    // The typed size is limited first, and the elements are then fitted into 16384 x 1, so the
    // notes on the limits come before those on the elements. At height 1 even the title has to
    // move and shrink.
    QTest::newRow("beyond the limits of files")
        << "20000, -5"
        << QStringList{"frame 16384 x 1",           "title 20, 0 300 x 1",         "levelBar 20, 0 60 x 1",
                       "temperaturePlot 100, 0 360 x 1", "temperatureValue 100, 0 120 x 1", "statusText 230, 0 230 x 1",
                       "pumpLamp 100, 0 24 x 1",     "pumpButton 134, 0 90 x 1",    "setpointSlider 240, 0 220 x 1"}
        << "\"size\" width is at most 16384: 20000 became 16384. \"size\" height is at least 1: -5 became 1. "
           "Element 1 \"title\" kept inside the frame: position 20, 12 became 20, 0 and size 300 x 30 became 300 x 1. "
           "Element 2 \"levelBar\" kept inside the frame: position 20, 56 became 20, 0 and size 60 x 220 became "
           "60 x 1. "
           "Element 3 \"temperaturePlot\" kept inside the frame: position 100, 56 became 100, 0 and size 360 x 150 "
           "became 360 x 1. "
           "Element 4 \"temperatureValue\" kept inside the frame: position 100, 212 became 100, 0 and size 120 x 24 "
           "became 120 x 1. "
           "Element 5 \"statusText\" kept inside the frame: position 230, 212 became 230, 0 and size 230 x 24 became "
           "230 x 1. "
           "Element 6 \"pumpLamp\" kept inside the frame: position 100, 248 became 100, 0 and size 24 x 24 became "
           "24 x 1. "
           "Element 7 \"pumpButton\" kept inside the frame: position 134, 244 became 134, 0 and size 90 x 32 became "
           "90 x 1. "
           "Element 8 \"setpointSlider\" kept inside the frame: position 240, 248 became 240, 0 and size 220 x 28 "
           "became 220 x 1.";
    QTest::newRow("larger") << "500, 340" << QStringList{"frame 500 x 340"} << "";
    // The elements reach exactly to 240 + 220 = 460 and 56 + 220 = 276. Touching the frame's edge
    // counts as inside, so nothing moves and the status bar stays empty.
    QTest::newRow("just what the elements cover") << "460, 276" << QStringList{"frame 460 x 276"} << "";
}

void TestFrameSize::typedSizeIsTheFramesAndUndoGivesItBack()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, changed);
    QFETCH(QString, status);
    LxTest::ScriptedPrompts prompts;
    const std::unique_ptr<EditorWindow> window =
        EditorWindow::onCopyOf(QStringLiteral(LX_EXAMPLES_DIR "/panels/tank-panel.xml"));
    Editor *editor = window->editor();
    // Taken from the opened panel and not from the file's bytes, so later comparisons set one
    // output of the writer against another.
    const QString original = snapshot(*window);
    const QStringList before = placements(editor->gui());
    const QStringList after = changedPlacements(before, changed);
    // Turns "frame 400 x 300" into "400, 300", the form of the table. It is built from the
    // expected size, not the typed one, because "20000, -5" has to show as "16384, 1".
    const QString frameSize = after.first().section(' ', 1).replace(" x", ",");

    auto *tree = editor->findChild<QTreeWidget *>("treeWidget");
    QTreeWidgetItem *frameRow = tree->topLevelItem(0);
    QCOMPARE(frameRow->text(0), QString("Frame: Tank 1"));
    // Selects the frame as a user would, which brings its properties into the table. The item's
    // rectangle is in viewport coordinates, so the click goes to the viewport.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(frameRow).center());
    auto *table = editor->findChild<QTableView *>("tableView");
    QWidget *field = window->openCellEditor("size");
    QVERIFY(field);
    // Selects the old value so that the typed text replaces it.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, typed);
    QTest::keyClick(field, Qt::Key_Return);
    // The cell editor closes only once events are processed. The checks below wait until the
    // current cell holds no editor.
    QVERIFY(QTest::qWaitFor([&] { return !table->indexWidget(table->currentIndex()); }));

    QCOMPARE(shownSize(editor), frameSize);
    QCOMPARE(placements(editor->gui()), after);
    QCOMPARE(editor->statusBar()->currentMessage(), status);
    QCOMPARE(canvasPlacements(editor), after);

    // Undo before saving: the panel as opened, not modified.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    // A single undo has to bring back the frame and all moved or shrunk elements. The disabled
    // Undo action below confirms that the edit was one step.
    QCOMPARE(snapshot(*window), original);
    QCOMPARE(shownSize(editor), QString("480, 320"));
    QCOMPARE(canvasPlacements(editor), before);
    QVERIFY(!isMarkedModified(editor));
    QVERIFY(!window->action("Undo")->isEnabled());

    // Redo brings the edit back so that there is something to save; its result is checked through
    // the reopened file.
    QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
    window->save();
    const std::unique_ptr<GUI> reopened = window->reopened();
    QVERIFY(reopened);
    QCOMPARE(placements(reopened.get()), after);

    // Undo after saving: the panel as opened, modified against the file.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    // The same undo step now leads away from the saved state: the panel equals the one first
    // opened, but the file holds the new size, so the modified mark must be on.
    QCOMPARE(snapshot(*window), original);
    QCOMPARE(canvasPlacements(editor), before);
    QVERIFY(isMarkedModified(editor));
    // Adjusted sizes and positions are reported in the status bar only, never in a message that
    // has to be dismissed.
    QVERIFY(prompts.messages.isEmpty());
}

ORV_TEST_MAIN(TestFrameSize)

#include "tst_framesize.moc"
