// The designer window as a user meets it: opening files of every kind,
// editing with undo, saving, closing, exporting, its menus and its about box.
// Saved files are compared, not the window's fields.
#include "window/AboutBox.h"
#include "window/Editor.h"

#include "canvas/ElementItem.h"
#include "canvas/FrameScene.h"
#include "panelfile/GUIReader.h"

#include "appinfo/CustomSplashWidget.h"

#include "Elements/Element.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"

#include "EditedPanel.h"
#include "EditorWindow.h"
#include "PanelFiles.h"
#include "RecordingStore.h"
#include "ScriptedPrompts.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "UnreadableNumbers.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

#include <qwt_plot.h>
#include <qwt_scale_div.h>

#include <memory>

using LxTest::EditorWindow;
using LxTest::RecordingStore;
using LxTest::ScriptedPrompts;

namespace {

// One input port and one element, so elementCount() gives 1 for the untouched file and 2 once a
// needle was added and saved. The 320 by 200 frame is also the size expected of exported images.
const QByteArray OnePanel = "<inputs><port name='level' type='integer-input'/></inputs>"
                            "<frame><name>Tank</name><size x='320' y='200'/>"
                            "<element type='text'><name>title</name>"
                            "<position x='10' y='10'/><size x='100' y='30'/></element>"
                            "</frame>";

int elementCount(const QString &path)
{
    // The caller owns the loaded panel, so it is freed here. A file that cannot be loaded gives
    // -1, which keeps it apart from a readable panel with no elements, which gives 0.
    std::unique_ptr<GUI> gui(loadGUIFile(path));
    return gui ? gui->frame()->elements().size() : -1;
}

QAction *namedAction(Editor *editor, const char *name)
{
    // Finds an action by its object name, whereas window.action() is used with the text shown in
    // the menus. The result is null when no action has that name.
    return editor->findChild<QAction *>(QLatin1String(name));
}

void pressSave(Editor *editor)
{
    // Saving goes through the real shortcut, so it also depends on the key reaching the window and
    // on the state of the Save action.
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
}

// The x axis of the panel's first plot as shown: its bounds, and "auto" when
// it follows the samples.
QString plotXAxis(const Editor *editor)
{
    for (Element *element : editor->gui()->frame()->elements()) {
        if (auto *plot = qobject_cast<QwtPlot *>(element->widget())) {
            // Axis scales are otherwise only brought up to date on a replot. Without this the
            // bounds read below could be those of an earlier state.
            plot->updateAxes();
            const QwtScaleDiv &scale = plot->axisScaleDiv(QwtPlot::xBottom);
            // An axis from 0 to 100 that follows its samples gives "0 .. 100 auto", a fixed one "0
            // .. 100". Comparing the texts thus compares the bounds and the scaling mode together.
            return QStringLiteral("%1 .. %2%3")
                .arg(scale.lowerBound())
                .arg(scale.upperBound())
                .arg(plot->axisAutoScale(QwtPlot::xBottom) ? QStringLiteral(" auto") : QString());
        }
    }
    return QString();
}

QSettings *editorSettings()
{
    // The caller owns the result. It is returned with the group open, so "geometry" read through
    // it means the key Editor/geometry.
    auto *settings = new QSettings;
    settings->beginGroup("Editor");
    return settings;
}

} // namespace

// Most tests create their ScriptedPrompts before the window, so boxes raised on opening are caught
// too: notices land in messages, choices in questions. The effect of an action is then read from
// the file on disk, the window's title and the state of its Save action.
class TestEditorWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void openMissingFileCreatesIt();
    void openUnreadableFileKeepsIt();
    void openBrokenFileNamesTheReason_data();
    void openBrokenFileNamesTheReason();
    void openNewerVersionWarns();
    void openReportNamesElementsKeptInside();
    void correctedOnOpeningIsModified_data();
    void correctedOnOpeningIsModified();
    void editUndoSave();
    void saveCommitsTheOpenValueEditor();
    void failedSaveKeepsTheChanges();
    void savingWhatTheLoadSkippedAsks();
    void newPlotLooksTheSameReopened();
    void closing_data();
    void closing();
    void geometryIsRestored();
    void geometrySavedInOneWrite();
    void exportImage_data();
    void exportImage();
    void propertyChangesRedrawTheCanvas_data();
    void propertyChangesRedrawTheCanvas();
    void menusAndToolBars();
    void aboutBox();
};

void TestEditorWindow::initTestCase()
{
    // Settings objects made without arguments take their location from the application's
    // organization and name, so this preparation has to come before the first init() touches them.
    LxTest::prepareDesigner();
    LxTest::setDesignerIdentity();
}

void TestEditorWindow::init()
{
    // Closing a window stores its geometry. Without this, closing() would find keys left by an
    // earlier test or data row, and windows would open with a restored size.
    QSettings().clear();
}

void TestEditorWindow::openMissingFileCreatesIt()
{
    ScriptedPrompts prompts;
    // The content is empty and the name lies in nested folders, so the window opens on a path
    // where no panel exists yet.
    EditorWindow window(QByteArray(), "new/sub/panel.xml");
    QVERIFY(prompts.boxes.isEmpty());
    // Read from disk before any save, so the new panel must have been written by the opening
    // itself. That is also why Save is disabled below.
    std::unique_ptr<GUI> written(loadGUIFile(window.path()));
    QVERIFY(written);
    QCOMPARE(written->frame()->name(), QString("Untitled"));
    QCOMPARE(written->frame()->qFrame()->size(), QSize(600, 400));
    QCOMPARE(window.editor()->windowTitle(), window.path() + " - LumetraGUI");
    QVERIFY(!namedAction(window.editor(), "actionSave")->isEnabled());
}

void TestEditorWindow::openUnreadableFileKeepsIt()
{
    ScriptedPrompts prompts;
    const QByteArray unreadable = "not a panel file\n";
    QTemporaryDir dir;
    const QString path = dir.filePath("panel.xml");
    QVERIFY(OrvTest::writeFile(path, unreadable));
    {
        Editor editor;
        editor.open(path);
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(prompts.messages.first().startsWith("Warning: Error reading GUI file:\n" + path + "\n"));
        QCOMPARE(editor.windowTitle(), path + " - LumetraGUI");
        // Nothing was edited, so closing succeeds, and the compare after this block shows that it
        // did not write over the unread file.
        QVERIFY(editor.close());
    }
    QCOMPARE(OrvTest::readFile(path), unreadable);

    // An edit is not saved over the unread file unless the user agrees.
    Editor editor;
    editor.open(path);
    editor.show();
    // Shortcuts only work in the active window, and this editor is created without the
    // EditorWindow helper, so it is shown and activated by hand before pressSave().
    QApplication::setActiveWindow(&editor);
    QAction *needle = nullptr;
    for (QAction *action : editor.findChildren<QAction *>()) {
        if (action->text() == "Needle")
            needle = action;
    }
    needle->trigger();
    // The same prompts served the first half of the test, so the list is emptied to let the count
    // below cover this save alone.
    prompts.questions.clear();
    // Answer 1 keeps the file: its bytes stay the same and the title keeps its asterisk, since the
    // edit is still unsaved.
    prompts.answers = {1};
    pressSave(&editor);
    QCOMPARE(prompts.questions.size(), 1);
    QVERIFY(prompts.questions.first().startsWith("Replace File: The file could not be read when it was opened:\n" + path));
    QCOMPARE(OrvTest::readFile(path), unreadable);
    QCOMPARE(editor.windowTitle(), "*" + path + " - LumetraGUI");

    // Closing with "Save changes" and then keeping the file keeps the window.
    prompts.answers = {0, 1};
    QVERIFY(!editor.close());
    QCOMPARE(OrvTest::readFile(path), unreadable);

    prompts.answers = {0};
    pressSave(&editor);
    // Only the needle is counted, as the window started from a panel without elements when the
    // file could not be read.
    QCOMPARE(elementCount(path), 1);
    QCOMPARE(editor.windowTitle(), path + " - LumetraGUI");
    // Once replaced, the file is the panel's own: no further question.
    prompts.questions.clear();
    needle->trigger();
    pressSave(&editor);
    QVERIFY(prompts.questions.isEmpty());
    QCOMPARE(elementCount(path), 2);
}

void TestEditorWindow::openBrokenFileNamesTheReason_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason");
    // These first two texts are written as they stand, so the line in the reason counts from their
    // own first line.
    QTest::newRow("cut short") << QByteArray("<gui version=\"1.6\">\n<frame>\n<name>cut")
                               << "Not well-formed XML (line 3: unexpected end of file)";
    QTest::newRow("mismatched end tag") << QByteArray("<gui version=\"1.6\">\n<frame>\n</inputs>\n</gui>\n")
                                        << "Not well-formed XML (line 3: tag mismatch)";
    // Each entry of the shared list brings its own row name, content and expected refusal, so a
    // new entry there is tested here without a change.
    for (const LxTest::UnreadableNumber &number : LxTest::unreadableNumbers())
        QTest::newRow(number.name) << LxTest::panelFile(number.content) << number.refusal;
    QTest::newRow("element of a negative width")
        << LxTest::panelFile("<frame><size x='200' y='200'/>\n<element type='panel'><size x='-5' y='0'/></element>"
                             "\n</frame>")
        << "Size at line 3 is -5 x 0, smaller than 0 x 0";
}

// The box at open names the reader's reason and line after the path.
void TestEditorWindow::openBrokenFileNamesTheReason()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    ScriptedPrompts prompts;
    QTemporaryDir dir;
    const QString path = dir.filePath("panel.xml");
    QVERIFY(OrvTest::writeFile(path, text));
    Editor editor;
    editor.open(path);
    // The whole list is compared, so a second box would fail the test as well as a wrong reason.
    QCOMPARE(prompts.messages, QStringList{"Warning: Error reading GUI file:\n" + path + "\n" + reason});
}

void TestEditorWindow::openNewerVersionWarns()
{
    ScriptedPrompts prompts;
    QTemporaryDir dir;
    const QString path = dir.filePath("panel.xml");
    // The content is the ordinary small panel and only the version differs. It must still load, as
    // the element count below checks: a newer version warns but does not refuse.
    QVERIFY(OrvTest::writeFile(path, LxTest::panelFile(OnePanel, "9.0")));
    Editor editor;
    editor.open(path);
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY(prompts.messages.first().startsWith("Warning: You are loading a GUI file created with a newer"));
    QCOMPARE(editor.gui()->frame()->elements().size(), 1);
}

// An element that reaches out of the frame opens inside it, named in the
// report at open with its line; saved, it opens as shown.
void TestEditorWindow::openReportNamesElementsKeptInside()
{
    ScriptedPrompts prompts;
    // The bar would end at 150 + 100 = 250 in a frame of 200, so it moves to 200 - 100 = 100 on
    // both axes and keeps its size. The lamp ends at 60 and 70, fits, and must not appear in the
    // report.
    EditorWindow window("<frame><size x='200' y='200'/>\n"
                        "<element type='panel'><name>lamp</name><position x='10' y='20'/><size x='50' y='50'/>"
                        "</element>\n"
                        "<element type='panel'><name>bar</name><position x='150' y='150'/><size x='100' y='100'/>"
                        "</element>\n</frame>");
    QCOMPARE(prompts.messages,
             QStringList{"Warning: Elements of this file reached out of the frame and were moved or made smaller "
                         "to lie inside it:\n" + window.path() + "\n\n"
                         "Element 2 \"bar\" at line 4 kept inside the frame: position 150, 150 became 100, 100"});
    // The report counts elements from one and the list from zero, so "Element 2" is index 1.
    Element *bar = window.editor()->gui()->frame()->elements().at(1);
    QCOMPARE(window.editor()->scene()->itemForElement(bar)->pos(), QPointF(100, 100));

    window.action("Needle")->trigger();
    pressSave(window.editor());
    const std::unique_ptr<GUI> reopened = window.reopened();
    QVERIFY(reopened);
    // This list describes the latest load, so it has to be read after reopened(). Empty means that
    // the saved file needed no correction.
    QVERIFY(guiLoadFittedElements().isEmpty());
    QCOMPARE(reopened->frame()->elements().at(1)->position(), Coord2D(100, 100));
    QCOMPARE(reopened->frame()->elements().at(1)->size(), Coord2D(100, 100));
    QCOMPARE(prompts.messages.size(), 1);
}

void TestEditorWindow::correctedOnOpeningIsModified_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("corrected");
    const QByteArray frame = "<frame><size x='200' y='200'/>";
    const QByteArray slider = "<element type='slider'><name>s</name><position x='10' y='10'/><size x='100' y='30'/>";
    QTest::newRow("as written")
        << frame + slider + "<minimum>0</minimum><maximum>200</maximum><value>150</value></element></frame>" << false;
    // A value of 250 lies above the maximum of 200.
    QTest::newRow("value outside its range")
        << frame + slider + "<minimum>0</minimum><maximum>200</maximum><value>250</value></element></frame>" << true;
    // The minimum of 50 lies above the maximum of 10, so the bounds themselves need correcting
    // before the value has a range to lie in.
    QTest::newRow("crossed bounds")
        << frame + slider + "<minimum>50</minimum><maximum>10</maximum><value>30</value></element></frame>" << true;
    // The panel would reach 150 + 100 = 250 in a frame of 200, so this row covers a corrected
    // position where the other two cover corrected values.
    QTest::newRow("outside the frame") << frame + "<element type='panel'><name>bar</name><position x='150' y='150'/>"
                                                  "<size x='100' y='100'/></element></frame>"
                                       << true;
}

// What opening changed is in the window only: the panel is modified, closing
// asks, and Save writes it without another edit, so that the file opens
// as it was shown, with nothing to correct.
void TestEditorWindow::correctedOnOpeningIsModified()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, corrected);
    // Reads five properties of the first element as text. It is used on the panel in the window
    // before saving and on the reopened one, so any difference between what was shown and what was
    // stored appears as a differing entry.
    const auto values = [](const GUI *gui) {
        QStringList texts;
        const TypedObject *element = gui->frame()->elements().at(0);
        for (const char *property : {"position", "size", "minimum", "maximum", "value"})
            texts << LxTest::cellText(element, property);
        return texts;
    };
    ScriptedPrompts prompts;
    prompts.answer = 2; // Cancel, when closing asks
    EditorWindow window(content);
    Editor *editor = window.editor();
    QCOMPARE(prompts.messages.size(), corrected ? 1 : 0);
    // Both signs of a modified panel are expected together, the mark in the title and the enabled
    // Save. An empty string means neither is there.
    QCOMPARE(window.modifiedMarks(), corrected ? QString("title, Save") : QString());
    // An uncorrected panel closes at once without a question, and its row ends below. A corrected
    // one asks, gets Cancel, and stays open for the steps that follow.
    QCOMPARE(editor->close(), !corrected);
    QCOMPARE(prompts.questions, corrected ? QStringList{"LumetraGUI: Save before closing?"} : QStringList());
    if (!corrected)
        return;

    // An edit undone gives back the panel as opened, not as saved.
    window.action("Needle")->trigger();
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window.modifiedMarks(), QString("title, Save"));
    const QStringList shown = values(editor->gui());
    // No edit is pending here, since the only one was undone. The save is therefore carried by the
    // corrections alone.
    namedAction(editor, "actionSave")->trigger();
    QCOMPARE(window.modifiedMarks(), QString());
    const std::unique_ptr<GUI> reopened = window.reopened();
    QVERIFY(reopened);
    // Joining the two lists checks in one compare that neither an element was moved nor a value
    // limited on the second load.
    QCOMPARE(guiLoadFittedElements() + guiLoadLimitedValues(), QStringList());
    QCOMPARE(values(reopened.get()), shown);
    QCOMPARE(prompts.messages.size(), 1);
}

void TestEditorWindow::editUndoSave()
{
    ScriptedPrompts prompts;
    EditorWindow window(OnePanel);
    Editor *editor = window.editor();
    // Kept as bytes, so the save after the undo can be shown to leave the file exactly as it was,
    // not merely equal in content.
    const QByteArray original = window.fileBytes();
    QAction *save = namedAction(editor, "actionSave");
    // Looked up before the edit, because the action's text may change once there is a command to
    // undo. The check after the edit accepts either the new text or this pointer.
    QAction *undo = window.action("Undo");
    QVERIFY(undo && !undo->isEnabled());

    window.action("Needle")->trigger();
    QCOMPARE(editor->windowTitle(), "*" + window.path() + " - LumetraGUI");
    QVERIFY(save->isEnabled());
    QVERIFY(window.action("Undo Add Needle") || undo->isEnabled());

    // Undoing the only edit returns to the saved state: the asterisk goes and Save is disabled
    // again, so the save that follows has nothing to write.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor->windowTitle(), window.path() + " - LumetraGUI");
    QVERIFY(!save->isEnabled());
    pressSave(editor);
    QCOMPARE(window.fileBytes(), original);

    // Redo leaves the saved state again, and this time the save must write both elements.
    QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(save->isEnabled());
    pressSave(editor);
    QCOMPARE(elementCount(window.path()), 2);
    QVERIFY(!save->isEnabled());
    QCOMPARE(editor->windowTitle(), window.path() + " - LumetraGUI");
    QVERIFY(prompts.boxes.isEmpty());
}

void TestEditorWindow::saveCommitsTheOpenValueEditor()
{
    EditorWindow window(OnePanel);
    auto *table = window.editor()->findChild<QTableView *>("tableView");
    // The frame is selected on opening; its name row is the first.
    const QModelIndex name = table->model()->index(0, 1);
    // Makes sure that the edited cell really belongs to the name, should the order of the rows
    // ever change.
    QCOMPARE(table->model()->index(0, 0).data().toString(), QString("name"));
    table->setCurrentIndex(name);
    table->edit(name);
    // An item view places its open editor inside the viewport, so the line edit is looked for
    // there and not among the table's own children.
    auto *lineEdit = table->viewport()->findChild<QLineEdit *>();
    QVERIFY(lineEdit);
    lineEdit->selectAll();
    // The text is typed but not confirmed with Enter, so at this point it exists only in the line
    // edit. The save itself has to commit it first.
    QTest::keyClicks(lineEdit, "Reactor");
    pressSave(window.editor());
    std::unique_ptr<GUI> saved(loadGUIFile(window.path()));
    QCOMPARE(saved->frame()->name(), QString("Reactor"));
}

void TestEditorWindow::failedSaveKeepsTheChanges()
{
    ScriptedPrompts prompts;
    EditorWindow window(OnePanel);
    // A folder where the file was: no write can succeed.
    QVERIFY(QFile::remove(window.path()));
    QVERIFY(QDir().mkpath(window.path()));
    window.action("Needle")->trigger();
    pressSave(window.editor());
    QCOMPARE(prompts.messages,
             QStringList{"Error: Unable to save GUI file:\n" + window.path() + "\nit is a folder, not a regular file"});
    // The title and Save must still show the edit as unsaved, so that the user can try again.
    QVERIFY(window.editor()->windowTitle().startsWith("*"));
    QVERIFY(namedAction(window.editor(), "actionSave")->isEnabled());
}

// A mistyped element or port is not in the panel: the window says so when
// it opens the file, and saving would drop it from the file, so the window
// asks first, once, also when closing. A misspelt tag counts the same.
void TestEditorWindow::savingWhatTheLoadSkippedAsks()
{
    ScriptedPrompts prompts;
    EditorWindow window("<inputs><port name='speed' type='real-inptu'/></inputs>"
                        "<frame><size x='320' y='200'/><element type='text'><size x='50' y='20'/></element>"
                        "<element type='swtich'><name>pump</name></element>"
                        "<elemnt type='slider'><name>flow</name></elemnt></frame>");
    // The same three lines are expected when the file opens and again in the question before
    // saving, ports ahead of elements.
    const QString lost = "Skipped port \"speed\" of unknown type \"real-inptu\" at line 2\n"
                         "Skipped element \"pump\" of unknown type \"swtich\" at line 2\n"
                         "Skipped element \"flow\" with unknown tag \"elemnt\" at line 2";
    QCOMPARE(prompts.messages, QStringList{"Warning: Elements or ports of this file could not be read and are left "
                                           "out of the panel:\n" + window.path() + "\n\n" + lost});
    const QByteArray original = window.fileBytes();
    window.action("Needle")->trigger();
    // Answer 1 declines, so the file keeps its bytes with the unread entries still in it, and the
    // edit stays unsaved.
    prompts.answers = {1};
    pressSave(window.editor());
    QCOMPARE(prompts.questions.size(), 1);
    QCOMPARE(prompts.questions.first(),
             "Save: Elements or ports of this file could not be read and would be lost:\n" + window.path() +
                 "\n\n" + lost + "\n\nSave anyway?");
    QCOMPARE(window.fileBytes(), original);
    QVERIFY(window.editor()->windowTitle().startsWith("*"));

    // "Save changes" on closing, then keeping the file: the window stays.
    prompts.answers = {0, 1};
    QVERIFY(!window.editor()->close());
    QCOMPARE(window.fileBytes(), original);

    prompts.answers = {0};
    pressSave(window.editor());
    // The text element and the needle. The skipped entries are gone from the file now, which is
    // why the next save has nothing left to ask about and brings the count to 3.
    QCOMPARE(elementCount(window.path()), 2);
    prompts.questions.clear();
    window.action("Needle")->trigger();
    pressSave(window.editor());
    QVERIFY(prompts.questions.isEmpty());
    QCOMPARE(elementCount(window.path()), 3);
}

// A new plot grows: its x axis follows the samples, and so it does when the
// saved file is opened again.
void TestEditorWindow::newPlotLooksTheSameReopened()
{
    ScriptedPrompts prompts;
    EditorWindow window(OnePanel);
    window.action("Plot")->trigger();
    const QString drawn = plotXAxis(window.editor());
    // Only the bounds are checked here, and the actual text is printed on failure. The later
    // compare with the reopened window covers the "auto" part too.
    QVERIFY2(drawn.startsWith("0 .. 100"), qPrintable(drawn));
    pressSave(window.editor());
    // The setting is looked for in the file itself, so it must be written out even though the plot
    // was never edited.
    QVERIFY(window.fileBytes().contains("<scrollWindow>0</scrollWindow>"));

    Editor reopened;
    reopened.open(window.path());
    QCOMPARE(plotXAxis(&reopened), drawn);
    QVERIFY(prompts.boxes.isEmpty());
}

void TestEditorWindow::closing_data()
{
    QTest::addColumn<bool>("edit");
    // The answer is a button of the closing question: 0 saves, 1 discards, 2 cancels. The row
    // without an edit has -1 because no question is expected.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("breakFile");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("elements"); // in the file afterwards, -1 not readable
    QTest::newRow("unchanged") << false << -1 << false << true << 1;
    QTest::newRow("save changes") << true << 0 << false << true << 2;
    QTest::newRow("discard changes") << true << 1 << false << true << 1;
    QTest::newRow("cancel") << true << 2 << false << false << 1;
    // The edits stay in the window: closing would lose them.
    QTest::newRow("save fails") << true << 0 << true << false << -1;
}

void TestEditorWindow::closing()
{
    QFETCH(bool, edit);
    QFETCH(int, answer);
    QFETCH(bool, breakFile);
    QFETCH(bool, closes);
    QFETCH(int, elements);
    ScriptedPrompts prompts;
    prompts.answer = answer;
    EditorWindow window(OnePanel);
    if (edit)
        window.action("Needle")->trigger();
    // The folder takes the file's place after the edit and before closing, so the window opened
    // normally and only the save on closing can fail.
    if (breakFile) {
        QVERIFY(QFile::remove(window.path()));
        QVERIFY(QDir().mkpath(window.path()));
    }
    QCOMPARE(window.editor()->close(), closes);
    QCOMPARE(prompts.questions.size(), edit ? 1 : 0);
    if (edit)
        QCOMPARE(prompts.questions.first(), QString("LumetraGUI: Save before closing?"));
    QCOMPARE(prompts.messages.size(), breakFile ? 1 : 0);
    // Read from disk: 2 after saving, 1 when the edit was discarded or cancelled, and -1 when a
    // folder stands at the path.
    QCOMPARE(elementCount(window.path()), elements);
    if (!closes)
        QVERIFY(window.editor()->windowTitle().startsWith("*"));
    std::unique_ptr<QSettings> settings(editorSettings());
    // The geometry is stored only by a close that goes through. A cancelled close or a failed save
    // must leave both keys absent, which holds only because init() cleared them.
    QCOMPARE(settings->contains("geometry"), closes);
    QCOMPARE(settings->contains("maximized"), closes);
}

void TestEditorWindow::geometryIsRestored()
{
    const QRect geometry(30, 40, 900, 700);
    {
        EditorWindow window(OnePanel);
        window.editor()->setGeometry(geometry);
        QVERIFY(window.editor()->close());
    }
    {
        Editor editor;
        // Read before the window is shown, so the size comes from the settings that the first
        // window stored. Only the size is compared, not the place.
        QCOMPARE(editor.geometry().size(), geometry.size());
        editor.showMaximized();
        QVERIFY(editor.close());
    }
    std::unique_ptr<QSettings> settings(editorSettings());
    QCOMPARE(settings->value("maximized").toBool(), true);
    Editor maximized;
    // A third window, never shown, must already carry the maximized state that the second one
    // stored on closing.
    QVERIFY(maximized.windowState() & Qt::WindowMaximized);
}

// The window's size and place and whether it is maximized are one write:
// no file holds one without the other.
void TestEditorWindow::geometrySavedInOneWrite()
{
    // The store has to exist before the window closes, since it records the writes made from then
    // on.
    RecordingStore store;
    {
        EditorWindow window(OnePanel);
        store.setWindow(window.editor());
        window.editor()->setGeometry(QRect(30, 40, 900, 700));
        QVERIFY(window.editor()->close());
    }
    // One entry naming both keys means one write, as a second write would add an entry. The note
    // at its end shows that the window was already hidden when it happened.
    QCOMPARE(store.writes(), QStringList{"Editor/geometry Editor/maximized (window hidden)"});
}

void TestEditorWindow::exportImage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written"); // empty: nothing written
    QTest::newRow("png") << "export/panel.png" << "export/panel.png";
    QTest::newRow("other format by its suffix") << "panel.bmp" << "panel.bmp";
    // A name without a suffix gets .png added, while a suffix that is present decides the format,
    // as the rows around this one show.
    QTest::newRow("no suffix") << "export/panel" << "export/panel.png";
    QTest::newRow("no image format") << "panel.notanimage" << "";
    QTest::newRow("cancelled") << "" << "";
}

void TestEditorWindow::exportImage()
{
    QFETCH(QString, name);
    QFETCH(QString, written);
    ScriptedPrompts prompts;
    EditorWindow window(OnePanel);
    // An empty name becomes a null path, which stands for a file dialog that the user cancelled.
    const QString path = name.isEmpty() ? QString() : window.folder() + "/" + name;
    // The rows that write into the export folder need it to exist beforehand.
    QDir().mkpath(window.folder() + "/export");
    prompts.saved = QStringList{path};
    namedAction(window.editor(), "actionExport")->trigger();
    if (!written.isEmpty()) {
        // The image has the size of the panel's frame, not of the window or the visible part of
        // the canvas.
        QCOMPARE(QImage(window.folder() + "/" + written).size(), QSize(320, 200));
        QVERIFY(prompts.messages.isEmpty());
    } else if (!name.isEmpty()) {
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY2(prompts.messages.first().startsWith("Error: Unable to export image to: " + path + "\n"),
                 qPrintable(prompts.messages.first()));
    }
}

void TestEditorWindow::propertyChangesRedrawTheCanvas_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    // The y range is fixed at -1 to 1 with the scale type Manual, so a changed limit must show in
    // the drawing. With automatic scaling the limits might have no visible effect.
    const QByteArray manualPlot = "<element type='plot'><size x='200' y='150'/><scrollWindow>100</scrollWindow>"
                                  "<yScaleType>Manual</yScaleType><yMinimum>-1</yMinimum><yMaximum>1</yMaximum>"
                                  "</element>";
    QTest::newRow("plot y maximum") << manualPlot << "yMaximum" << QVariant(5000.0);
    QTest::newRow("plot y minimum") << manualPlot << "yMinimum" << QVariant(-5000.0);
    QTest::newRow("plot y scale type") << manualPlot << "yScaleType" << QVariant(0);
    QTest::newRow("plot scroll window") << manualPlot << "scrollWindow" << QVariant(12345);
    QTest::newRow("plot line colour") << manualPlot << "lineColor" << QVariant(QColor(Qt::red));
}

// An element on the canvas shows a changed property at once, as it shows
// after the file is opened again.
void TestEditorWindow::propertyChangesRedrawTheCanvas()
{
    QFETCH(QByteArray, element);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    EditorWindow window("<frame><size x='320' y='200'/>" + element + "</frame>");
    Element *edited = window.editor()->gui()->frame()->elements().first();
    window.editor()->setSelection(edited);
    // Fetched after the selection is set, because a selection change replaces the table's model
    // and an earlier pointer would be dangling.
    QAbstractItemModel *table = window.editor()->findChild<QTableView *>("tableView")->model();
    // Looks for the property's name in column 0, with an exact match and at most one hit. The
    // value to change sits beside it in column 1.
    const QModelIndexList rows = table->match(table->index(0, 0), Qt::DisplayRole, property, 1, Qt::MatchExactly);
    QCOMPARE(rows.size(), 1);
    QVERIFY(table->setData(rows.first().siblingAtColumn(1), value, Qt::EditRole));
    // Gives the event loop time to repaint the edited element, as a scheduled update is not drawn
    // at once.
    QTest::qWait(50);
    pressSave(window.editor());

    Editor reopened;
    reopened.open(window.path());
    reopened.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reopened));
    QTest::qWait(50);
    QWidget *shown = reopened.gui()->frame()->elements().first()->widget();
    // The edited widget is compared pixel by pixel with one built from the saved file. A property
    // that is stored but not redrawn makes the two images differ.
    QCOMPARE(edited->widget()->grab().toImage(), shown->grab().toImage());
}

void TestEditorWindow::menusAndToolBars()
{
    EditorWindow window(OnePanel);
    Editor *editor = window.editor();
    auto *insert = editor->findChild<QMenu *>("menuInsert");
    const QStringList entries = EditorWindow::entries(insert);
    const QStringList elements = {"Button", "Button Image", "Button Knob", "Button LED", "Buzzer", "Color Bar",
                                  "Image", "Link", "Needle", "Plot", "Plotter 2D", "Rectangle", "Roller",
                                  "Slider", "SpinBox", "Switch", "Text Label", "Tracker 2D", "test-element"};
    const QStringList inputs = {"Boolean", "Integer", "Real", "Text"};
    const QStringList outputs = {"Boolean", "Integer", "Real"};
    const QStringList expected = QStringList{"Elements:"} + elements + QStringList{"-", "Input Ports:"} + inputs +
                                 QStringList{"-", "Output Ports:"} + outputs;
    QCOMPARE(entries, expected);
    // The headings are entries of the menu too, but disabled, so "Elements:" cannot be triggered.
    QVERIFY(!insert->actions().first()->isEnabled());

    // The add buttons offer the same actions.
    const QList<QAction *> all = insert->actions();
    const QList<QToolButton *> addButtons = editor->findChildren<QToolButton *>("addButton");
    QCOMPARE(addButtons.size(), 3);
    // The offsets skip the headings and separators. With 19 elements the first group starts at 1,
    // after its heading. The inputs start at 19 + 3 = 22, past a separator and their heading, and
    // the outputs at 19 + 4 + 5 = 28. Each added heading or separator shifts these numbers.
    QList<QList<QAction *>> groups = {all.mid(1, elements.size()), all.mid(elements.size() + 3, inputs.size()),
                                      all.mid(elements.size() + inputs.size() + 5, outputs.size())};
    // The order in which the buttons are found is left open, so each one only has to match one of
    // the three groups.
    for (QToolButton *button : addButtons)
        QVERIFY(groups.contains(button->actions()));

    QCOMPARE(EditorWindow::entries(editor->findChild<QMenu *>("menuEdit")),
             (QStringList{"Undo", "Redo", "-", "Alignment", "Move Selection Up", "Move Selection Down",
                          "Delete Selection"}));
    QCOMPARE(EditorWindow::entries(editor->findChild<QMenu *>("menuFile")),
             (QStringList{"Save", "&Export as PNG...", "-", "E&xit"}));
    QCOMPARE(EditorWindow::entries(editor->findChild<QMenu *>("menuAlignment")),
             (QStringList{"Align Left", "Align Right", "Align Top", "Align Bottom", "Center Vertically ",
                          "Center Horizontally", "Align with respect to page"}));
    QStringList toolBar;
    // Separators become "-", actions without an object name such as Undo and Redo appear by their
    // text, and the others by object name.
    for (QAction *action : editor->findChild<QToolBar *>("toolBar")->actions())
        toolBar << (action->isSeparator() ? "-" : action->objectName().isEmpty() ? action->text()
                                                                                 : action->objectName());
    QCOMPARE(toolBar, (QStringList{"actionSave", "actionExport", "-", "Undo", "Redo", "-", "actionLeft",
                                   "actionRight", "actionTop", "actionBottom", "actionVCenter", "actionHCenter",
                                   "actionPage"}));
    QCOMPARE(namedAction(editor, "actionVCenter")->toolTip(), QString("Align Vertically"));
    // Of these actions only actionPage is a switch that stays on, and the compare expects false
    // for the others.
    for (const char *name : {"actionExport", "actionQuit", "actionAbout", "actionSave", "actionLeft", "actionPage"})
        QCOMPARE(namedAction(editor, name)->isCheckable(), QByteArray(name) == "actionPage");
    QCOMPARE(window.action("Delete Selection")->shortcut(), QKeySequence(Qt::Key_Delete));
}

void TestEditorWindow::aboutBox()
{
    ScriptedPrompts prompts;
    EditorWindow window(OnePanel);
    // The banner sits in the corner of the menu bar, and the cast gives null if another kind of
    // widget is there.
    auto *banner = qobject_cast<QPushButton *>(
        window.editor()->findChild<QMenuBar *>("menubar")->cornerWidget(Qt::TopRightCorner));
    QVERIFY(banner);
    QTest::mouseClick(banner, Qt::LeftButton);
    namedAction(window.editor(), "actionAbout")->trigger();
    // The banner and the menu entry must open the same box, so its class name is recorded twice.
    // Neither call blocks the test.
    QCOMPARE(prompts.dialogs, (QStringList{"AboutBox", "AboutBox"}));

    // The recorded boxes cannot be examined afterwards, so one is built directly and shown without
    // running its own loop.
    AboutBox box(window.editor());
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.information()->size(), QSize(450, 300));
    // Equal limits make the box a fixed size. Its width must be more than the 450 of the
    // information widget inside it.
    QVERIFY(box.minimumSize() == box.maximumSize());
    QVERIFY(box.width() < 518 && box.width() > 450);
    QVERIFY(box.isModal());
    QStringList texts;
    for (QLabel *label : box.information()->findChildren<QLabel *>()) {
        // Hidden labels are left out, as only what the user sees counts. This works because the
        // box was shown and exposed first.
        if (label->isVisible())
            texts << label->text();
    }
    QVERIFY2(texts.contains("Version 1.6"), qPrintable(texts.join('|')));
    bool build = false;
    // The date between the two parts is left open, so only the wording and the build number are
    // fixed here.
    for (const QString &text : texts)
        build = build || (text.startsWith("Release Date: ") && text.endsWith(" (Build No: 739)"));
    QVERIFY(build);
    QTest::mouseClick(box.findChild<QPushButton *>("closeButton"), Qt::LeftButton);
    // A dialog's result starts as Rejected, so Accepted shows that the button really closed the
    // box.
    QCOMPARE(box.result(), int(QDialog::Accepted));
}

ORV_TEST_MAIN(TestEditorWindow)

#include "tst_editorwindow.moc"
