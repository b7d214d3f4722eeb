// The editor window's furniture: every action with its text, tool tip,
// shortcut and state, the menus and tool bars in order, what the keys
// trigger and the About box.
#include "WindowTestSupport.h"

#include "app/window/AboutDlg.h"

#include "appinfo/Version.h"

#include "editor/FsmView.h"
#include "editor/PaletteButton.h"
#include "editor/PaletteWidget.h"

#include "ui_AboutDlg.h"
#include "ui_FsmEditor.h"

#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolBar>

using WindowTest::EditorWindow;

namespace {

// The entries of a menu or tool bar: action object names, "-" for a
// separator, the menu's object name for a sub-menu.
QStringList entries(const QList<QAction *> &actions)
{
    // The names come out in display order, so a moved, missing or extra entry changes the list. An
    // action without an object name gives an empty string, which the expected lists must then show
    // as "".
    QStringList names;
    for (const QAction *action : actions) {
        // The separator test has to come first: a separator has no sub-menu, so it would otherwise
        // fall through to its object name and could not be told from an unnamed action.
        if (action->isSeparator())
            names << QStringLiteral("-");
        else if (action->menu())
            names << action->menu()->objectName();
        else
            names << action->objectName();
    }
    return names;
}

// The share of an icon's drawn pixels in its left half: a curved arrow
// weighs most on the side of its head.
double leftShare(const QIcon &icon)
{
    // The size asked for is only a request, so the loops use the image's own width and height.
    // ARGB32 gives each pixel an alpha value that can be read directly, whatever format the pixmap
    // had.
    const QImage image = icon.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
    double left = 0;
    double all = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Alpha serves as the weight: a transparent pixel adds 0, an opaque one 255, and a
            // half-transparent edge pixel about half of that. Colour plays no part.
            const double alpha = qAlpha(image.pixel(x, y));
            all += alpha;
            // In an image 24 pixels wide, columns 0 to 11 count as left. With an odd width the
            // middle column goes to the right half, because the division rounds down.
            if (x < image.width() / 2)
                left += alpha;
        }
    }
    // A fully transparent or empty image has no weight to divide by. The result 0.5 lies between
    // the limits 0.45 and 0.55 used by undoAndRedoIconsPointTheirWay, so a blank icon fails both
    // of its checks.
    return all > 0 ? left / all : 0.5;
}

} // namespace

// Qt Test runs the private slots in the order declared, initTestCase once before the rest, and
// repeats a test for each row of the slot with the same name plus _data. Tests of the editor build
// a new EditorWindow on each run, so no edit or zoom carries over to the next.
class TestFsmEditorForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void actions_data();
    void actions();
    void undoAndRedoIconsPointTheirWay();
    void menusInOrder_data();
    void menusInOrder();
    void toolBarsInOrder_data();
    void toolBarsInOrder();
    void windowAndCentralArea();
    void keysTriggerTheirActions_data();
    void keysTriggerTheirActions();
    void paletteAndZoom();
    void aboutBox();
};

void TestFsmEditorForm::initTestCase()
{
    WindowTest::initialiseSettings();
    // An empty list is what windowAndCentralArea relies on when it expects the recent files menu
    // to be disabled.
    ApplicationSettings::instance()->setRecentFiles({});
    // Set before any window or dialog is built; aboutBox looks for this same number in the label
    // "Version 2.1".
    QCoreApplication::setApplicationVersion(QStringLiteral("2.1"));
}

void TestFsmEditorForm::actions_data()
{
    // The columns must stand in the order in which the row helper streams its values, and QFETCH
    // later asks for them by these names and types.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("hasIcon");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checkable");
    // The defaults describe the usual action, enabled and not checkable, so only the exceptions
    // spell out the last two arguments. The name is both the row's tag in the test log and the
    // object name that actions() searches for.
    const auto row = [](const char *name, const char *text, const char *tip, const char *shortcut, bool icon,
                        bool enabled = true, bool checkable = false) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(text) << QString::fromLatin1(tip)
                            << QString::fromLatin1(shortcut) << icon << enabled << checkable;
    };
    row("act_New", "New", "New (Ctrl+N)", "Ctrl+N", true);
    row("act_Open", "Open", "Open (Ctrl+O)", "Ctrl+O", true);
    row("act_Save", "Save", "Save (Ctrl+S)", "Ctrl+S", true);
    row("act_SaveAs", "Save As", "Save As", "", true);
    row("act_Exit", "Exit", "Exit (Ctrl+Q)", "Ctrl+Q", false);
    row("act_Preferences", "Preferences...", "Preferences", "", false); // Qt drops the dots
    row("act_DataModel", "Data model", "Edit data model", "", false);
    row("act_GenerateBuildCode", "Generate Code", "Generate Code", "", true);
    row("act_Simulate", "Simulate", "Simulate", "", true);
    // In the text "Ctrl++" the first plus joins the modifier and the second is the key itself;
    // "Ctrl+-" and "Ctrl+=" read the same way.
    row("act_ZoomIn", "Zoom in", "Zoom in (Ctrl++)", "Ctrl++", true);
    row("act_ZoomOut", "Zoom out", "Zoom out (Ctrl+-)", "Ctrl+-", true);
    row("act_ZoomEqual", "Zoom equal", "Zoom equal (Ctrl+=)", "Ctrl+=", true);
    row("act_ZoomFit", "Zoom fit", "Zoom fit", "", true);
    row("act_AlignLeft", "Align left", "Align left", "", true);
    row("act_AlignRight", "Align right", "Align right", "", true);
    row("act_AlignTop", "Align top", "Align top", "", true);
    row("act_AlignBottom", "Align bottom", "Align bottom", "", true);
    row("act_AlignHCenter", "Center horizontally", "Center horizontally", "", true);
    row("act_AlignVCenter", "Center vertically", "Center vertically", "", true);
    row("act_PageAlignment", "Align with respect to page", "Align with respect to page", "", true, true, true);
    // Undo and Redo are the two rows expected to be disabled, since the window under test is new
    // and nothing has been edited in it.
    row("act_Undo", "Undo", "Undo (Ctrl+Z)", "Ctrl+Z", true, false);
    row("act_Redo", "Redo", "Redo (Ctrl+Y)", "Ctrl+Y", true, false);
    row("act_Cut", "Cut", "Cut (Ctrl+X)", "Ctrl+X", true);
    row("act_Copy", "Copy", "Copy (Ctrl+C)", "Ctrl+C", true);
    row("act_Paste", "Paste", "Paste (Ctrl+V)", "Ctrl+V", true);
    row("act_Cancel", "Cancel", "Cancel (Canc)", "Del", true);
    row("act_ExportToPng", "PNG", "Export to PNG", "", true);
    row("act_ExportToBmp", "BMP", "Export to BMP", "", true);
    row("act_ExportToJpg", "JPG", "Export to JPG", "", true);
    row("act_CloseState", "Close super state", "Close super state (Ctrl+Up)", "Ctrl+Up", true);
    row("act_RepositionGuardAndAction", "Reposition Guard and Action text", "Reposition guards and actions text", "",
        true);
    row("act_About", "About", "About", "", true);
    row("act_ExtFiles", "External files", "Manage external files", "", false);
}

// A tool tip that the form leaves unset reads as the text.
void TestFsmEditorForm::actions()
{
    QFETCH(QString, name);
    EditorWindow window;
    auto *action = window->findChild<QAction *>(name);
    QVERIFY(action);
    // findChild searches the whole tree below the window, so it would also find an action owned by
    // a menu or tool bar. This check demands that the window itself is the parent.
    QCOMPARE(action->parent(), window.editor.get());
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    QFETCH(QString, shortcut);
    QFETCH(bool, hasIcon);
    QFETCH(bool, enabled);
    QFETCH(bool, checkable);
    QCOMPARE(action->text(), text);
    QCOMPARE(action->toolTip(), toolTip);
    // Both sides are compared as key sequences, not as text. An empty string gives an empty
    // sequence, which equals that of an action with no shortcut.
    QCOMPARE(action->shortcut(), QKeySequence(shortcut));
    QCOMPARE(!action->icon().isNull(), hasIcon);
    QVERIFY(action->statusTip().isEmpty());
    QCOMPARE(action->isEnabled(), enabled);
    QCOMPARE(action->isCheckable(), checkable);
    QVERIFY(!action->isChecked());
    // A QIcon made from a file name is not null even when the file cannot be loaded, so the isNull
    // check above is not enough; asking for a pixmap forces the image to be read.
    if (hasIcon)
        QVERIFY2(!action->icon().pixmap(16, 16).isNull(), "the icon's image loads");
}

// Undo turns back, counter-clockwise, its head on the left; Redo the other
// way.
void TestFsmEditorForm::undoAndRedoIconsPointTheirWay()
{
    EditorWindow window;
    QVERIFY2(leftShare(window.form()->act_Undo->icon()) > 0.55, "the undo arrow's head is on the left");
    QVERIFY2(leftShare(window.form()->act_Redo->icon()) < 0.45, "the redo arrow's head is on the right");
}

void TestFsmEditorForm::menusInOrder_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("entries");
    // The menu bar has no title of its own, so its title column is left empty and menusInOrder
    // does not compare it.
    QTest::newRow("menu bar") << "menuBar" << ""
                              << QStringList{"menuFile", "menuEdit", "menuTools", "menuView", "menuOptions", "menuHelp"};
    QTest::newRow("File") << "menuFile" << "File"
                          << QStringList{"act_New", "act_Open", "act_Save", "act_SaveAs", "menuExport_to",
                                         "menuRecentFiles", "-", "act_Exit"};
    QTest::newRow("Export to") << "menuExport_to" << "Export to"
                               << QStringList{"act_ExportToBmp", "act_ExportToJpg", "act_ExportToPng"};
    // The five empty names are unnamed actions that stay in the menu even with no recent files
    // stored. Their number is part of the expectation, so another slot needs another "" here.
    QTest::newRow("RecentFiles") << "menuRecentFiles" << "RecentFiles"
                                 << QStringList{"", "", "", "", "", "-", "act_ClearRecentFiles"};
    QTest::newRow("Edit") << "menuEdit" << "Edit"
                          << QStringList{"act_Undo", "act_Redo", "-", "act_Cut", "act_Copy", "act_Paste", "-",
                                         "act_Cancel"};
    QTest::newRow("Tools") << "menuTools" << "Tools" << QStringList{"act_GenerateBuildCode", "act_Simulate"};
    QTest::newRow("View") << "menuView" << "View"
                          << QStringList{"act_ZoomIn", "act_ZoomOut", "act_ZoomEqual", "act_ZoomFit"};
    QTest::newRow("Options") << "menuOptions" << "Options"
                             << QStringList{"act_DataModel", "act_ExtFiles", "-", "act_Preferences"};
    QTest::newRow("Help") << "menuHelp" << "Help" << QStringList{"act_About"};
}

void TestFsmEditorForm::menusInOrder()
{
    QFETCH(QString, menu);
    QFETCH(QString, title);
    QFETCH(QStringList, entries);
    EditorWindow window;
    // The lookup is by QWidget because the rows name both the menu bar and menus, and QMenuBar is
    // not a QMenu. The cast below then limits the title check to real menus.
    QWidget *widget = window->findChild<QWidget *>(menu);
    QVERIFY(widget);
    if (auto *m = qobject_cast<QMenu *>(widget))
        QCOMPARE(m->title(), title);
    // The fetched variable hides the helper function of the same name, hence the leading colons.
    QCOMPARE(::entries(widget->actions()), entries);
}

void TestFsmEditorForm::toolBarsInOrder_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("File bar") << "fileToolBar" << "File bar"
                              << QStringList{"act_New", "act_Open", "act_Save", "act_SaveAs", "-", "act_Undo",
                                             "act_Redo", "-", "act_Cut", "act_Copy", "act_Paste"};
    QTest::newRow("Navigation bar") << "navigationBar" << "Navigation bar" << QStringList{"act_CloseState"};
    QTest::newRow("Zoom bar") << "zoomBar" << "Zoom bar"
                              << QStringList{"act_ZoomIn", "act_ZoomOut", "act_ZoomEqual", "act_ZoomFit"};
    QTest::newRow("Align bar") << "alignBar" << "Align bar"
                               << QStringList{"act_PageAlignment", "-", "act_AlignLeft", "act_AlignRight",
                                              "act_AlignTop", "act_AlignBottom", "act_AlignHCenter",
                                              "act_AlignVCenter", "act_RepositionGuardAndAction"};
    QTest::newRow("Tools bar") << "toolsToolBar" << "Tools bar"
                               << QStringList{"act_GenerateBuildCode", "act_Simulate"};
}

void TestFsmEditorForm::toolBarsInOrder()
{
    QFETCH(QString, bar);
    QFETCH(QString, title);
    QFETCH(QStringList, entries);
    EditorWindow window;
    auto *toolBar = window->findChild<QToolBar *>(bar);
    QVERIFY(toolBar);
    QCOMPARE(toolBar->windowTitle(), title);
    // A tool bar that was created but never added to the main window would report no area, so this
    // also proves that the bar is docked.
    QCOMPARE(window->toolBarArea(toolBar), Qt::TopToolBarArea);
    QCOMPARE(::entries(toolBar->actions()), entries);
}

void TestFsmEditorForm::windowAndCentralArea()
{
    EditorWindow window;
    QCOMPARE(window->objectName(), QStringLiteral("FsmEditor"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Orvane editor - [Untitled.xml]"));
    QVERIFY(!window->windowIcon().isNull());
    QVERIFY(!window.form()->menuRecentFiles->isEnabled()); // nothing stored
    // The count matches the five rows of toolBarsInOrder_data; a new bar needs a row there and a
    // new number here.
    QCOMPARE(window->findChildren<QToolBar *>().size(), 5);
    // QMainWindow::statusBar() creates a bar when there is none, so calling it would defeat the
    // check. Searching the children leaves the window unchanged.
    QVERIFY(!window->findChild<QStatusBar *>());
    // The canvas shows the editing model's scene, right of the palette pane,
    // and takes the width the window gains.
    QCOMPARE(window.form()->view->scene(), window->fsmManager()->scene());
    QCOMPARE(window.form()->splitter->widget(0), window.form()->widget_2);
    QCOMPARE(window.form()->splitter->widget(1), window.form()->view);
    QVERIFY(!window.form()->splitter->childrenCollapsible());
    window->resize(900, 600);
    window->show();
    // The widths are read only once the window is on screen, when the layout has given the
    // splitter's panes their real sizes.
    QVERIFY(QTest::qWaitForWindowExposed(window.editor.get()));
    const int paletteWidth = window.form()->widget_2->width();
    const int viewWidth = window.form()->view->width();
    window->resize(1200, 600);
    // The window grows from 900 to 1200, and all 300 pixels must go to the canvas. The check is
    // retried because the new layout may need the event loop; the palette's width is compared only
    // after it has settled.
    QTRY_COMPARE(window.form()->view->width(), viewWidth + 300);
    QCOMPARE(window.form()->widget_2->width(), paletteWidth);
    // The logo in the menu bar's corner opens the About box.
    auto *logo = qobject_cast<QPushButton *>(window.form()->menuBar->cornerWidget(Qt::TopRightCorner));
    QVERIFY(logo);
    QCOMPARE(logo->iconSize(), QSize(100, 21));
    // The script is set up before the click so that its step is ready when the dialog appears. The
    // checks in the lambda count only if it runs, hence the look at finished() afterwards.
    DialogTest::ModalScript script({[](QDialog *dialog) {
        QVERIFY(qobject_cast<AboutDlg *>(dialog));
        dialog->accept();
    }});
    logo->click();
    QVERIFY(script.finished());
}

void TestFsmEditorForm::keysTriggerTheirActions_data()
{
    QTest::addColumn<QString>("name");
    // The keys are built from key codes and not from the shortcut texts of actions_data, so a text
    // that parsed to the wrong key would show up here.
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("Delete") << "act_Cancel" << QKeySequence(Qt::Key_Delete);
    QTest::newRow("Ctrl++") << "act_ZoomIn" << QKeySequence(Qt::CTRL | Qt::Key_Plus);
    QTest::newRow("Ctrl+-") << "act_ZoomOut" << QKeySequence(Qt::CTRL | Qt::Key_Minus);
    QTest::newRow("Ctrl+=") << "act_ZoomEqual" << QKeySequence(Qt::CTRL | Qt::Key_Equal);
    QTest::newRow("Ctrl+Up") << "act_CloseState" << QKeySequence(Qt::CTRL | Qt::Key_Up);
}

void TestFsmEditorForm::keysTriggerTheirActions()
{
    QFETCH(QString, name);
    QFETCH(QKeySequence, keys);
    EditorWindow window;
    window->show();
    // Shortcuts work only in the active window, so being exposed is not enough here.
    QVERIFY(QTest::qWaitForWindowActive(window.editor.get()));
    auto *action = window->findChild<QAction *>(name);
    QSignalSpy triggered(action, &QAction::triggered);
    QTest::keySequence(window.editor.get(), keys);
    // Qt triggers neither of two enabled actions that share a shortcut in the same window, so a
    // clash gives 0 here, although each action still reports the right shortcut in actions().
    QCOMPARE(triggered.count(), 1);
}

// The palette offers five kinds (no history state); a dropped kind becomes a
// state; the zoom actions zoom the canvas.
void TestFsmEditorForm::paletteAndZoom()
{
    EditorWindow window;
    auto *palette = window->findChild<PaletteWidget *>();
    QVERIFY(palette);
    QCOMPARE(palette->parentWidget(), window.form()->widget_2);
    QStringList texts;
    QList<int> kinds;
    for (const PaletteButton *button : palette->buttons()) {
        texts << button->text();
        kinds << int(button->itemId());
        QVERIFY(!button->icon().pixmap(16, 16).isNull());
    }
    QCOMPARE(texts, (QStringList{"Initial state", "State", "Super state OR", "Super state AND", "Junction"}));
    // The ids follow the order of the buttons and are not consecutive: 5 is absent, so an id
    // cannot be derived from a button's position.
    QCOMPARE(kinds, (QList<int>{1, 2, 3, 4, 6}));
    window->resize(900, 600);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.editor.get()));
    FsmView *view = window.form()->view;
    // Index 1 is the second button, "State". The point is used only after the window is shown,
    // when the canvas has its laid-out size.
    QVERIFY(view->dropItem(palette->buttons().at(1), QPoint(200, 150)));
    // One drop must make exactly one entry in the history, so that a single Undo takes it back.
    QCOMPARE(window->fsmManager()->history()->count(), 1);
    QVERIFY(window->isModified());
    window.form()->act_ZoomIn->trigger();
    QVERIFY(view->zoomFactor() > 1.0);
    window.form()->act_ZoomEqual->trigger();
    // The check after ZoomIn asks only for more than 1.0 and so does not depend on the size of a
    // zoom step; ZoomEqual has to come back to 1.0 from any factor.
    QCOMPARE(view->zoomFactor(), 1.0);
    QVERIFY(window.prompts.boxes.isEmpty());
}

void TestFsmEditorForm::aboutBox()
{
    AboutDlg about;
    Ui_AboutDlg *form = about.form();
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.windowTitle(), QStringLiteral("About"));
    QCOMPARE(form->splashWdg->size(), QSize(450, 300));
    QCOMPARE(form->splashWdg->minimumSize(), form->splashWdg->maximumSize());
    QCOMPARE(about.minimumSize(), about.maximumSize()); // cannot be resized
    QVERIFY(about.width() > 450 && about.height() > 300);
    // Qt paints a child widget's palette background only when this flag is set, so the white
    // checked next would not show without it.
    QVERIFY(form->splashWdg->autoFillBackground());
    QCOMPARE(form->splashWdg->palette().color(form->splashWdg->backgroundRole()), QColor(Qt::white));
    QStringList labels;
    // Labels are matched by their text, not by object name, and only those inside the splash area
    // are searched.
    for (const QLabel *label : form->splashWdg->findChildren<QLabel *>())
        labels << label->text();
    QVERIFY2(labels.contains(QStringLiteral("Version 2.1")), qPrintable(labels.join('|')));
    // The date is formatted with the default locale, as day and month change places between, say,
    // British and American English. Date and build number are written out here, so they must
    // change together with those the dialog shows.
    const QString build = QStringLiteral("Release Date: %1 (Build No: 739)")
                              .arg(QLocale().toString(QDate(2017, 3, 1), QLocale::ShortFormat));
    QVERIFY2(labels.contains(build), qPrintable(labels.join('|')));
    QSignalSpy accepted(&about, &QDialog::accepted);
    form->closeBtn->click();
    // The button has to accept the dialog; one that rejected it would also close it but leave this
    // count at 0.
    QCOMPARE(accepted.count(), 1);
}

// The test class is defined in a .cpp file, so the code that moc generates for it is included
// below, after the class definition it needs.
ORV_TEST_MAIN(TestFsmEditorForm)
#include "tst_fsmeditorform.moc"
