// The system diagram window: what it shows at start, the palette drop, and
// how it closes together with the machine's editor, including the editor's
// unsaved-changes question and the settings writes that may wait.
#include "WindowTestSupport.h"

#include "MachineBuilder.h"
#include "SceneMouse.h"
#include "SettingsWaits.h"

#include "app/diagram/DataItem.h"
#include "app/diagram/GraphicStateMachine.h"
#include "app/diagram/MainWindow.h"
#include "app/diagram/StateMachineItem.h"
#include "app/window/CheckReportWdg.h"

#include "Common/DataModel.h"
#include "editor/PaletteButton.h"
#include "editor/PaletteWidget.h"
#include "files/SettingsFile.h"

#include "ui_FsmEditor.h"
#include "ui_MainWindow.h"

#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>

namespace {

const QString Question =
    QStringLiteral("The current state machine has been modified.\nDo you want to save your changes?");

// The system window as start-up builds it, with the test's answers to every
// box and file choice, and a document with two inputs and an output event.
struct SystemWindow
{
    SystemWindow()
    {
        OrvTest::MachineBuilder builder("i1 r2");
        auto *model = new DataModel;
        model->inputs_.add(1, 1, "speed");
        model->inputs_.add(1, 1, "brake");
        model->outputEvents_.add(1, 1, "stopped");
        builder.top()->setDataModel(model);
        document = editorWindow.writeMachine(builder.take(), QStringLiteral("machine.xml"));
        editorWindow.editor.reset(); // the system window makes its own
    }

    GraphicStateMachine *machine() const { return window.machines().value(1); }
    FsmEditor *editor() const { return machine()->editor(); }

    // Opens the document in the editor through its Open action.
    void openDocument()
    {
        editorWindow.prompts.files.enqueue(document);
        editor()->form()->act_Open->trigger();
    }

    // One edit in the editor: a state from its palette.
    void edit()
    {
        QVERIFY(QMetaObject::invokeMethod(editor(), "SL_AddItem", Q_ARG(EditorItemId, EditorItem_State),
                                          Q_ARG(QPointF, QPointF(300, 200))));
        QVERIFY(editor()->isModified());
    }

    // The machine that the editor shows, as a canonical document.
    QString shownDocument()
    {
        const QString file = editorWindow.path(QStringLiteral("shown.xml"));
        QString error;
        if (!editor()->fsmManager()->save(file, &error))
            QTest::qFail(qPrintable(error), __FILE__, __LINE__);
        return OrvTest::canonicalXml(OrvTest::readFile(file));
    }

    WindowTest::EditorWindow editorWindow; // the prompts and the folder
    MainWindow window;
    QString document;
};

PaletteWidget *palette(const MainWindow &window)
{
    return window.findChild<PaletteWidget *>();
}

} // namespace

class TestSystemDiagramWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void startsWithOneHiddenEditor();
    void openedDocumentGivesThePorts();
    void secondStateMachineIsRefused();
    void everyDragIsAcceptedAndOtherDropsChangeNothing();
    void closingTheSystemWindow_data();
    void closingTheSystemWindow();
    void closingTheEditorClosesTheSystemWindow_data();
    void closingTheEditorClosesTheSystemWindow();
    void closedWindowsAreGoneWhileTheSettingsWait();
    void closeSuperStateAtTopBringsTheWindowBack_data();
    void closeSuperStateAtTopBringsTheWindowBack();
    void destroyedWithoutCloseTheEditorStillWritesItsSettings();
    void machineDroppedOnAnEmptyDiagram();
};

void TestSystemDiagramWindow::initTestCase()
{
    WindowTest::initialiseSettings();
    qRegisterMetaType<ViewCommand>();
}

void TestSystemDiagramWindow::startsWithOneHiddenEditor()
{
    SystemWindow system;
    const MainWindow &window = system.window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Orvane external view"));
    QCOMPARE(window.size(), QSize(800, 600));
    QVERIFY(window.menuBar()->actions().isEmpty());
    QCOMPARE(window.machines().keys(), QList<int>{1});
    QCOMPARE(system.machine()->block()->pos(), QPointF(310, 280));
    QCOMPARE(system.machine()->block()->scene(), system.window.scene());
    QCOMPARE(system.window.scene()->sceneRect().topLeft(), QPointF(0, 0));
    QVERIFY(system.machine()->ports().empty());
    QVERIFY(system.editor()->isHidden());

    const PaletteWidget *diagrams = palette(window);
    QVERIFY(diagrams);
    QCOMPARE(diagrams->buttons().size(), 1);
    QCOMPARE(diagrams->buttons().first()->text(), QStringLiteral("State machine"));
    QCOMPARE(diagrams->buttons().first()->itemId(), EditorItem_StateMachine);
    QVERIFY(!diagrams->buttons().first()->icon().isNull());
}

void TestSystemDiagramWindow::openedDocumentGivesThePorts()
{
    SystemWindow system;
    system.openDocument();
    QStringList ports;
    for (const DataItem *port : system.machine()->ports())
        ports << QStringLiteral("%1 %2 %3").arg(port->name()).arg(port->pos().x()).arg(port->pos().y());
    QCOMPARE(ports, (QStringList{"speed -100 -11", "brake -100 12", "stopped 0 100"}));
}

void TestSystemDiagramWindow::secondStateMachineIsRefused()
{
    SystemWindow system;
    MainView *view = system.window.form()->view;
    PaletteButton *button = palette(system.window)->buttons().first();
    QVERIFY(view->dropItem(button, QPoint(50, 50)));
    QCOMPARE(system.editorWindow.prompts.boxes.size(), 1);
    const auto &box = system.editorWindow.prompts.boxes.first();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.title, QStringLiteral("Orvane editor"));
    QCOMPARE(box.text, QStringLiteral("State machine already present!"));
    QCOMPARE(box.buttons, QMessageBox::Ok);
    QCOMPARE(system.window.machines().size(), 1);
    QCOMPARE(system.window.scene()->items().size(), 1);
}

void TestSystemDiagramWindow::everyDragIsAcceptedAndOtherDropsChangeNothing()
{
    SystemWindow system;
    MainView *view = system.window.form()->view;
    QMimeData text;
    text.setText(QStringLiteral("anything"));
    QDragEnterEvent enter(QPoint(40, 40), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    QApplication::sendEvent(view->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QCOMPARE(enter.dropAction(), Qt::CopyAction);
    QDragMoveEvent move(QPoint(60, 60), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    move.ignore();
    QApplication::sendEvent(view->viewport(), &move);
    QVERIFY(move.isAccepted());

    PaletteButton state(QIcon(), QStringLiteral("State"), EditorItem_State);
    QObject stranger;
    QVERIFY(!view->dropItem(&state, QPoint(60, 60)));
    QVERIFY(!view->dropItem(&stranger, QPoint(60, 60)));
    QVERIFY(!view->dropItem(nullptr, QPoint(60, 60)));
    QDropEvent drop(QPointF(60, 60), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    QVERIFY(system.editorWindow.prompts.boxes.isEmpty());
    QCOMPARE(system.window.machines().size(), 1);
}

void TestSystemDiagramWindow::closingTheSystemWindow_data()
{
    QTest::addColumn<bool>("editorShown");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    const int none = QMessageBox::NoButton;
    QTest::newRow("editor never shown, modified") << false << true << none << false << true << false;
    QTest::newRow("editor shown, unmodified") << true << false << none << false << true << false;
    QTest::newRow("editor shown, modified, cancel") << true << true << int(QMessageBox::Cancel) << true << false
                                                     << false;
    QTest::newRow("editor shown, modified, no") << true << true << int(QMessageBox::No) << true << true << false;
    QTest::newRow("editor shown, modified, yes") << true << true << int(QMessageBox::Yes) << true << true << true;
}

// A hidden editor never asks; a visible one asks its question, which
// decides. An accepted close deletes the machine with its editor.
void TestSystemDiagramWindow::closingTheSystemWindow()
{
    QFETCH(bool, editorShown);
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    SystemWindow system;
    system.openDocument();
    const QString onDisk = WindowTest::EditorWindow::documentAt(system.document);
    if (modified)
        system.edit();
    const QString shown = system.shownDocument();
    system.window.show();
    if (editorShown)
        OrvTest::SceneMouse(system.window.scene()).doubleClick(QPointF(310, 280));
    QCOMPARE(system.editor()->isVisible(), editorShown);
    QPointer<FsmEditor> editor = system.editor();
    if (answer != QMessageBox::NoButton)
        system.editorWindow.prompts.answers.enqueue(QMessageBox::StandardButton(answer));

    QCOMPARE(system.window.close(), closes);
    QCOMPARE(system.editorWindow.prompts.texts(), asked ? QStringList{Question} : QStringList());
    QCOMPARE(system.window.isVisible(), !closes);
    QCOMPARE(editor.isNull(), closes);
    QCOMPARE(system.window.machines().size(), closes ? 0 : 1);
    QCOMPARE(system.window.scene()->items().isEmpty(), closes);
    if (!closes)
        QVERIFY(editor->isVisible() && editor->isModified());
    QCOMPARE(WindowTest::EditorWindow::documentAt(system.document), saved ? shown : onDisk);
}

void TestSystemDiagramWindow::closingTheEditorClosesTheSystemWindow_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("no") << int(QMessageBox::No) << true;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false;
}

// The editor asks once; when it closes, the system window follows without
// asking again and the machine goes with it.
void TestSystemDiagramWindow::closingTheEditorClosesTheSystemWindow()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    SystemWindow system;
    system.openDocument();
    system.edit();
    system.window.show();
    system.machine()->showEditor();
    QPointer<FsmEditor> editor = system.editor();
    system.editorWindow.prompts.answers.enqueue(QMessageBox::StandardButton(answer));
    QCOMPARE(editor->close(), closes);
    if (closes) {
        QTRY_VERIFY(!system.window.isVisible());
        QVERIFY(editor.isNull());
        QVERIFY(system.window.machines().isEmpty());
    } else {
        QTest::qWait(50);
        QVERIFY(system.window.isVisible());
        QVERIFY(editor->isVisible());
    }
    QCOMPARE(system.editorWindow.prompts.texts(), QStringList{Question});
}

// The writes of an accepted close (the editor's window, the generation's
// destination folder) may wait for another run's lock: the diagram, the
// editor and its check report are gone from the screen while they wait, and
// the writes land once the lock is free.
void TestSystemDiagramWindow::closedWindowsAreGoneWhileTheSettingsWait()
{
    ApplicationSettings *settings = ApplicationSettings::instance();
    settings->setRecentFiles({});
    SystemWindow system;
    system.openDocument();
    system.window.show();
    system.machine()->showEditor();
    FsmEditor *editor = system.editor();
    editor->checkReport()->show();
    const QString destination = system.editorWindow.path(QStringLiteral("generated"));
    editor->findChild<QLineEdit *>(QStringLiteral("dstFolderLe"))->setText(destination);
    OrvTest::WindowsDuringAWait wait(
        SettingsFile::userPath(ApplicationSettings::OrganisationName, ApplicationSettings::ApplicationName),
        {&system.window, editor, editor->checkReport()});
    QVERIFY(wait.isHeld());

    QVERIFY(system.window.close());
    QVERIFY2(wait.end(), "no settings write waited for the held lock");
    QCOMPARE(wait.shownWhileWaiting().join(", "), QString());
    QCOMPARE(settings->recentFiles(), QStringList{system.document});
    QCOMPARE(settings->destinationPath(), destination);
}

void TestSystemDiagramWindow::closeSuperStateAtTopBringsTheWindowBack_data()
{
    QTest::addColumn<bool>("maximized");
    QTest::newRow("maximized") << true;
    QTest::newRow("normal") << false;
}

// The editor's close-super-state command at the top level brings the system
// window back in its maximized or normal state.
void TestSystemDiagramWindow::closeSuperStateAtTopBringsTheWindowBack()
{
    QFETCH(bool, maximized);
    SystemWindow system;
    if (maximized)
        system.window.showMaximized();
    else
        system.window.showMinimized();
    system.machine()->showEditor();
    system.editor()->form()->act_CloseState->trigger();
    QVERIFY(system.window.isVisible());
    QCOMPARE(system.window.isMaximized(), maximized);
    QVERIFY(!system.window.isMinimized());
    QVERIFY(system.editor()->isVisible());
}

// Ended from outside (no close event), the window still deletes its
// machine: the editor writes its settings, here its recent files.
void TestSystemDiagramWindow::destroyedWithoutCloseTheEditorStillWritesItsSettings()
{
    ApplicationSettings::instance()->setRecentFiles({});
    auto system = std::make_unique<SystemWindow>();
    system->openDocument();
    QPointer<FsmEditor> editor = system->editor();
    const QString document = system->document;
    system.reset();
    QVERIFY(editor.isNull());
    QCOMPARE(ApplicationSettings::instance()->recentFiles(), QStringList{document});
}

// After an accepted close the diagram is empty; a dropped "State machine"
// then becomes the new machine, with a hidden editor of its own.
void TestSystemDiagramWindow::machineDroppedOnAnEmptyDiagram()
{
    SystemWindow system;
    QVERIFY(system.window.close());
    QVERIFY(system.window.machines().isEmpty());
    MainView *view = system.window.form()->view;
    QVERIFY(view->dropItem(palette(system.window)->buttons().first(), QPoint(250, 200)));
    QCOMPARE(system.window.machines().keys(), QList<int>{1});
    QCOMPARE(system.machine()->block()->pos(), view->mapToScene(QPoint(250, 200)));
    QVERIFY(system.editor()->isHidden());
    QVERIFY(system.editorWindow.prompts.boxes.isEmpty());
}

ORV_TEST_MAIN(TestSystemDiagramWindow)
#include "tst_systemdiagramwindow.moc"
