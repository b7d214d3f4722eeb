// The document lifecycle of the editor window: the unsaved-changes question
// of New, Open and closing with every answer, Save and Save As, converted
// documents, the five recent files, the settings written on close and the
// single-file mode of "-editor".
#include "WindowTestSupport.h"

#include "EditorFixture.h"
#include "MachineBuilder.h"
#include "SceneMouse.h"

#include "Common/DataModel.h"
#include "Common/DataStructures/ExternalFiles.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "GraphicObjects/GraphicState.h"

#include "ui_FsmEditor.h"

#include <QCloseEvent>
#include <QDir>
#include <QSignalSpy>

using WindowTest::EditorWindow;

namespace {

// The path is joined at compile time from ORV_TESTS_DIR. Tests copy this document into their
// window's folder and save there, so the source tree is not written.
const QString OldVersionDocument = QStringLiteral(ORV_TESTS_DIR "/statemachine/Common/OldVersionsSupport/data/base-v1.xml");

// One edit through the window's palette slot: a regular state at point.
void addState(FsmEditor *editor, QPointF point = QPointF(200, 150))
{
    // The slot and its argument types are looked up by name at run time, so a rename still
    // compiles and fails only here. QVERIFY returns from this helper alone: the calling test is
    // marked as failed but carries on.
    QVERIFY(QMetaObject::invokeMethod(editor, "SL_AddItem", Q_ARG(EditorItemId, EditorItem_State),
                                      Q_ARG(QPointF, point)));
}

// Builds a machine from the text tree and writes it into the window's own folder, returning the
// full path. The number after each letter is the state's id, as in builder.state(2) and
// getGraphicState(2).
QString machine(EditorWindow &window, const QString &name, const std::string &tree = "i1 r2")
{
    OrvTest::MachineBuilder builder(tree);
    return window.writeMachine(builder.take(), name);
}

// Lists the recent files by menu position. A hidden entry yields an empty string instead of being
// dropped, so a gap stays visible to the caller: a, hidden, c, hidden, hidden gives {a, "", c, "",
// ""}.
QStringList recentMenu(const EditorWindow &window)
{
    QStringList paths;
    for (const QAction *action : window.form()->menuRecentFiles->actions()) {
        // Actions with an object name, such as act_ClearRecentFiles, are commands in the same menu
        // and not file entries.
        if (!action->isSeparator() && action->objectName().isEmpty())
            paths << (action->isVisible() ? action->data().toString() : QString());
    }
    return paths;
}

// Opens path through the Open action.
void open(EditorWindow &window, const QString &path)
{
    // The path has to be queued before the trigger, because the action asks for its file while
    // trigger() is still running.
    window.prompts.files.enqueue(path);
    window.form()->act_Open->trigger();
}

} // namespace

// Qt Test runs initTestCase() once and init() before each test function and each data row. The
// tests build their own windows and share only ApplicationSettings::instance(), which a window
// reads when it is built and writes when it is destroyed.
class TestFsmEditorLifecycle : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void unsavedChangesQuestion_data();
    void unsavedChangesQuestion();
    void saveUntitledRunsSaveAs();
    void saveAsAddsTheSuffix_data();
    void saveAsAddsTheSuffix();
    void saveAsFailureKeepsTheDocument_data();
    void saveAsFailureKeepsTheDocument();
    void convertedDocumentAsksOnce();
    void newAndFailedOpenKeepTheConvertedFlagRight();
    void openEditSaveReopen();
    void numberThatIsNoNumberIsNotOpened_data();
    void numberThatIsNoNumberIsNotOpened();
    void recentFilesKeepFive();
    void failedRecentFileLeavesAGap();
    void clearMenu();
    void settingsRestoredAndWrittenOnClose();
    void singleFileMode();
};

void TestFsmEditorLifecycle::initTestCase()
{
    WindowTest::initialiseSettings();
    // QSignalSpy can record a signal argument only if its type is known to the meta-type system,
    // so the pointer type is registered before any spy is made.
    qRegisterMetaType<const DataModel *>("const DataModel*");
}

void TestFsmEditorLifecycle::init()
{
    // Windows of an earlier test or row left their lists in the settings when they were destroyed.
    // Without this reset the tests that compare the whole menu would start with foreign entries.
    ApplicationSettings::instance()->setRecentFiles({});
}

void TestFsmEditorLifecycle::unsavedChangesQuestion_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveFails");
    // goesOn tells whether the command is carried out after the question, savedFirst whether
    // first.xml receives the edit before that.
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("savedFirst");
    // Three commands with four outcomes give twelve rows. A failed save must stop the command just
    // as Cancel does, so its goesOn is false although the answer was Yes.
    for (const char *command : {"new", "open", "close"}) {
        const QByteArray c(command);
        QTest::newRow(c + " cancel") << QString::fromLatin1(c) << int(QMessageBox::Cancel) << false << false << false;
        QTest::newRow(c + " no") << QString::fromLatin1(c) << int(QMessageBox::No) << false << true << false;
        QTest::newRow(c + " yes") << QString::fromLatin1(c) << int(QMessageBox::Yes) << false << true << true;
        QTest::newRow(c + " yes, save fails") << QString::fromLatin1(c) << int(QMessageBox::Yes) << true << false << false;
    }
}

// Edits an opened document, gives one command and answers its question. The checks then go from
// the question itself to the file on disk and last to the window, which either is untouched or has
// carried out the command.
void TestFsmEditorLifecycle::unsavedChangesQuestion()
{
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(bool, saveFails);
    QFETCH(bool, goesOn);
    QFETCH(bool, savedFirst);
    EditorWindow window;
    // The document gets a folder of its own, so that the failing rows can remove that folder and
    // leave second.xml in place.
    QDir(window.folder.path()).mkdir(QStringLiteral("sub"));
    const QString first = machine(window, QStringLiteral("sub/first.xml"));
    // A different tree from the default one, so the shown document tells which of the two files is
    // loaded.
    const QString second = machine(window, QStringLiteral("second.xml"), "r1 r2 r3");
    const QString firstOnDisk = EditorWindow::documentAt(first);
    open(window, first);
    addState(window.editor.get());
    // Taken before the command runs, since New and Open replace what the window shows.
    const QString edited = window.shownDocument();
    QCOMPARE(window->windowTitle(), QStringLiteral("Orvane editor - [first.xml*]"));
    // With its folder gone first.xml cannot be written, which makes the save after Yes fail
    // without relying on file permissions.
    if (saveFails)
        QVERIFY(QDir(window.path(QStringLiteral("sub"))).removeRecursively());
    // A window that was never shown is not visible anyway, and the check that closing hides it
    // would then hold without any closing.
    window->show();
    // Both spies start after the first document is open, so that opening is not counted and New or
    // Open must give exactly one SI_FsmEditor.
    QSignalSpy closed(window.editor.get(), &FsmEditor::SI_Closed);
    QSignalSpy shown(window.editor.get(), &FsmEditor::SI_FsmEditor);
    window.prompts.boxes.clear();
    window.prompts.answers.enqueue(QMessageBox::StandardButton(answer));
    if (command == "new") {
        window.form()->act_New->trigger();
    } else if (command == "open") {
        window.prompts.files.enqueue(second);
        window.form()->act_Open->trigger();
    } else {
        window->close();
    }
    const auto &box = window.prompts.boxes.first();
    QCOMPARE(box.title, QStringLiteral("Orvane editor"));
    QCOMPARE(box.text, QStringLiteral("The current state machine has been modified.\nDo you want to save your changes?"));
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // A failed save adds an error box after the question, so the failing rows look at the last
    // text and the others expect the question alone.
    if (saveFails)
        QVERIFY(window.prompts.texts().last().startsWith("Errors occur when saving file\n\n" + first + "\n\n"));
    else
        QCOMPARE(window.prompts.boxes.size(), 1);
    if (savedFirst)
        QCOMPARE(EditorWindow::documentAt(first), edited);
    else if (!saveFails)
        QCOMPARE(EditorWindow::documentAt(first), firstOnDisk);
    // The command was stopped: file, flag, contents and visibility must be as before, and neither
    // signal may have been sent.
    if (!goesOn) {
        QCOMPARE(window->currentFile(), first);
        QVERIFY(window->isModified());
        QCOMPARE(window.shownDocument(), edited);
        QVERIFY(window->isVisible());
        QCOMPARE(closed.count(), 0);
        QCOMPARE(shown.count(), 0);
        return;
    }
    if (command == "new") {
        QVERIFY(window->currentFile().isEmpty());
        QCOMPARE(window->windowTitle(), QStringLiteral("Orvane editor - [Untitled.xml]"));
        // An undo step left over from the previous document would apply to the new one.
        QVERIFY(!window->fsmManager()->history()->canUndo());
        QCOMPARE(shown.count(), 1);
    } else if (command == "open") {
        QCOMPARE(window->currentFile(), second);
        QCOMPARE(window.shownDocument(), EditorWindow::documentAt(second));
        QCOMPARE(shown.count(), 1);
    } else {
        QVERIFY(!window->isVisible());
        QCOMPARE(closed.count(), 1);
    }
    // After New and Open the flag is clear. For closing it depends on the save: "close no" leaves
    // it set, "close yes" has cleared it by saving.
    QCOMPARE(window->isModified(), command == "close" && !savedFirst); // closing discards nothing itself
}

void TestFsmEditorLifecycle::saveUntitledRunsSaveAs()
{
    EditorWindow window;
    addState(window.editor.get());
    // No path is queued in saveFiles at this point, which the prompts treat as a cancelled dialog;
    // the request itself is still recorded.
    window.form()->act_Save->trigger(); // the save dialog is cancelled
    QCOMPARE(window.prompts.saveRequests.size(), 1);
    QCOMPARE(window.prompts.saveRequests.first(), (QStringList{"Save file", "untitled.xml", "*.xml"}));
    QVERIFY(window->currentFile().isEmpty());
    // The cancelled dialog must leave the edit unsaved, so that the second Save below has
    // something to ask about.
    QVERIFY(window->isModified());
    const QString path = window.path(QStringLiteral("saved.xml"));
    window.prompts.saveFiles.enqueue(path);
    window.form()->act_Save->trigger();
    QCOMPARE(window->currentFile(), path);
    QVERIFY(!window->isModified());
    QCOMPARE(window->windowTitle(), QStringLiteral("Orvane editor - [saved.xml]"));
    QCOMPARE(EditorWindow::documentAt(path), window.shownDocument());
    QCOMPARE(recentMenu(window).first(), path);
    QVERIFY(window.prompts.boxes.isEmpty());
}

void TestFsmEditorLifecycle::saveAsAddsTheSuffix_data()
{
    // In the rows below, NoButton means that no question is expected, and then no answer is
    // queued.
    QTest::addColumn<QString>("given");   // the name the file dialog gives
    QTest::addColumn<bool>("taken");      // lift.xml exists before
    QTest::addColumn<int>("answer");      // to the replace question, if asked
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("written");    // lift.xml holds the shown machine
    QTest::newRow("no suffix") << "lift" << false << int(QMessageBox::NoButton) << false << true;
    QTest::newRow("no suffix, taken, replaced") << "lift" << true << int(QMessageBox::Yes) << true << true;
    QTest::newRow("no suffix, taken, kept") << "lift" << true << int(QMessageBox::No) << true << false;
    // The file dialog asked about the name it gives.
    QTest::newRow("own suffix, taken") << "lift.xml" << true << int(QMessageBox::NoButton) << false << true;
}

// A name without a suffix saves the document under that name with ".xml",
// which the Open dialog shows, and the question before a file is replaced
// names the file that is written.
void TestFsmEditorLifecycle::saveAsAddsTheSuffix()
{
    QFETCH(QString, given);
    QFETCH(bool, taken);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, written);
    EditorWindow window;
    const QString lift = window.path(QStringLiteral("lift.xml"));
    // The existing file holds a single state "r1", which differs from the machine shown, so the
    // final comparison can tell a kept file from a replaced one.
    if (taken)
        machine(window, QStringLiteral("lift.xml"), "r1");
    addState(window.editor.get());
    window.prompts.saveFiles.enqueue(window.path(given));
    if (answer != QMessageBox::NoButton)
        window.prompts.answers.enqueue(QMessageBox::StandardButton(answer));
    window.form()->act_SaveAs->trigger();

    QCOMPARE(window.prompts.boxes.size(), asked ? 1 : 0);
    if (asked)
        QCOMPARE(window.prompts.boxes.first().text, QStringLiteral("lift.xml already exists.\nDo you want to replace it?"));
    // The name without the suffix must not appear on disk, not even beside lift.xml.
    QVERIFY(!QFile::exists(window.path(QStringLiteral("lift"))));
    QCOMPARE(window->currentFile(), written ? lift : QString());
    QCOMPARE(window->isModified(), !written);
    // The equality is compared with written, so the files must differ when the user declines: in
    // "no suffix, taken, kept" lift.xml still holds r1 and both sides are false.
    QCOMPARE(EditorWindow::documentAt(lift) == window.shownDocument(), written);
}

void TestFsmEditorLifecycle::saveAsFailureKeepsTheDocument_data()
{
    QTest::addColumn<bool>("bound");
    QTest::addColumn<bool>("modified");
    QTest::newRow("untitled, modified") << false << true;
    // The clean row shows that a failed save does not set the modified flag: closing then asks
    // nothing.
    QTest::newRow("bound, clean") << true << false;
    QTest::newRow("bound, modified") << true << true;
}

// A Save As that writes nothing leaves the window as it was: the same file,
// flag, title and recent files, and its external files stored as before;
// closing still asks about unsaved changes.
void TestFsmEditorLifecycle::saveAsFailureKeepsTheDocument()
{
    QFETCH(bool, bound);
    QFETCH(bool, modified);
    EditorWindow window;
    QString first;
    if (bound) {
        // The bound document refers to a header by a path relative to its own folder, which a Save
        // As into another folder could rewrite. The last check of this test needs that reference.
        auto *machine = OrvTest::MachineBuilder("i1 r2").take();
        ExternalFile header;
        header.absolutePath = window.path(QStringLiteral("src/a.h"));
        header.relativePath = QStringLiteral("src/a.h");
        header.onSimulation = true;
        machine->externalFiles()->headerFiles.push_back(header);
        first = window.writeMachine(machine, QStringLiteral("first.xml"));
        open(window, first);
    }
    if (modified)
        addState(window.editor.get());
    const QString title = window->windowTitle();
    const QStringList recent = recentMenu(window);

    // The folder is never created, so the write fails. Seen from there the header would be
    // "../src/a.h" instead of "src/a.h".
    const QString path = window.path(QStringLiteral("missing-folder/saved.xml"));
    window.prompts.saveFiles.enqueue(path);
    window.form()->act_SaveAs->trigger();
    QCOMPARE(window.prompts.boxes.size(), 1);
    QCOMPARE(window.prompts.boxes.first().icon, QMessageBox::Critical);
    QVERIFY(window.prompts.texts().first().startsWith("Errors occur when saving file\n\n" + path + "\n\n"));
    QCOMPARE(window->currentFile(), first);
    QCOMPARE(window->isModified(), modified);
    QCOMPARE(window->windowTitle(), title);
    QCOMPARE(recentMenu(window), recent);

    window->show();
    // The answer is queued in every row, but only a modified document asks for it.
    window.prompts.answers.enqueue(QMessageBox::Cancel);
    window->close();
    // One box comes from the failed save, and a modified document adds the question on closing.
    // Cancel keeps that window open, while the clean one closes at once.
    QCOMPARE(window.prompts.boxes.size(), modified ? 2 : 1);
    QCOMPARE(window->isVisible(), modified);
    if (bound) {
        // Saving to the old file shows which header path the window still holds. The quotes in the
        // search text matter: "../src/a.h" also contains src/a.h, but not with a quote directly
        // before it.
        window.form()->act_Save->trigger();
        QVERIFY(OrvTest::readFile(first).contains("\"src/a.h\""));
    }
}

void TestFsmEditorLifecycle::convertedDocumentAsksOnce()
{
    EditorWindow window;
    const QString path = window.path(QStringLiteral("old.xml"));
    QVERIFY(QFile::copy(OldVersionDocument, path));
    // QFile::copy carries the permissions over, so a read-only source would give a copy that Save
    // cannot write.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray before = OrvTest::readFile(path);
    open(window, path);
    QVERIFY(window.prompts.boxes.isEmpty());
    window.prompts.answers.enqueue(QMessageBox::No);
    window.form()->act_Save->trigger();
    QCOMPARE(window.prompts.boxes.size(), 1);
    QCOMPARE(window.prompts.boxes.first().title, QStringLiteral("Old Version File"));
    QVERIFY(window.prompts.boxes.first().text.startsWith("This file has been produced with an older version"));
    // Answering No must leave the file byte for byte as it was, and the next Save has to ask
    // again.
    QCOMPARE(OrvTest::readFile(path), before);
    window.prompts.answers.enqueue(QMessageBox::Yes);
    window.form()->act_Save->trigger();
    QCOMPARE(window.prompts.boxes.size(), 2);
    // The version attribute in the file shows that the second Save really wrote the converted
    // document.
    QVERIFY(OrvTest::readFile(path).contains("version=\"2.1\""));
    window.form()->act_Save->trigger();
    QCOMPARE(window.prompts.boxes.size(), 2); // asked once only
}

// New gives an unconverted document; a failed open leaves the shown
// document's flag as it was.
void TestFsmEditorLifecycle::newAndFailedOpenKeepTheConvertedFlagRight()
{
    EditorWindow window;
    const QString path = window.path(QStringLiteral("old.xml"));
    QVERIFY(QFile::copy(OldVersionDocument, path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    open(window, path);
    // This open fails after a converted document is already shown. The Save below must still ask
    // the old-version question, so the failure may not have cleared the flag.
    open(window, window.path(QStringLiteral("missing.xml")));
    QCOMPARE(window.prompts.boxes.size(), 1);
    QVERIFY(window.prompts.texts().first().startsWith("Errors occur when loading file\n\n" +
                                                      window.path(QStringLiteral("missing.xml"))));
    QCOMPARE(window->currentFile(), path);
    window.prompts.answers.enqueue(QMessageBox::No);
    window.form()->act_Save->trigger();
    QCOMPARE(window.prompts.boxes.last().title, QStringLiteral("Old Version File"));

    window.form()->act_New->trigger();
    window.prompts.saveFiles.enqueue(window.path(QStringLiteral("new.xml")));
    // Counted after New, so only a box raised by the Save itself can change the number. A flag
    // left over from old.xml would raise one here.
    const int boxes = window.prompts.boxes.size();
    window.form()->act_Save->trigger();
    QCOMPARE(window.prompts.boxes.size(), boxes);
    QVERIFY(QFile::exists(window.path(QStringLiteral("new.xml"))));
}

void TestFsmEditorLifecycle::openEditSaveReopen()
{
    EditorWindow window;
    // Braces nest states: state 4 lies inside state 3. States 2 and 3 get fixed places below, so
    // the drag is sure to start on state 2.
    OrvTest::MachineBuilder builder("i1 r2 o3{r4}");
    OrvTest::placeState(builder.state(2), 200, 150);
    OrvTest::placeState(builder.state(3), 500, 150);
    const QString path = window.writeMachine(builder.take(), QStringLiteral("machine.xml"));
    open(window, path);
    // A state dragged on the canvas, and a new one from the palette's slot.
    OrvTest::SceneMouse(window->fsmManager()->scene()).drag(QPointF(200, 150), QPointF(260, 230));
    // The drag moves the mouse by (60, 80), and the state must follow by exactly that, from (200,
    // 150) to (260, 230).
    QCOMPARE(window->fsmManager()->getGraphicState(2)->pos(), QPointF(260, 230));
    addState(window.editor.get(), QPointF(400, 400));
    const QString edited = window.shownDocument();
    // Makes sure the edits reached the document; otherwise the comparison after reopening would
    // hold even if they had been lost.
    QVERIFY(edited != EditorWindow::documentAt(path));
    window.form()->act_Save->trigger();
    QVERIFY(!window->isModified());
    // A second window knows nothing but the file, so equal documents mean that the edits survived
    // both writing and reading.
    EditorWindow reopened;
    reopened->openFile(path);
    QCOMPARE(reopened.shownDocument(), edited);
}

void TestFsmEditorLifecycle::numberThatIsNoNumberIsNotOpened_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("opens");
    // Common text-to-number conversions accept these words, so a successful conversion alone does
    // not make a coordinate valid.
    for (const char *value : {"nan", "inf", "-inf"})
        QTest::newRow(value) << value << false;
    // The control row: it goes through the same text replacement and must open, so a refusal in
    // the other rows is due to the value and not to the replacing.
    QTest::newRow("-160.5") << "-160.5" << true;
}

// A state placed at no number is refused with the reader's reason; the shown
// document stays.
void TestFsmEditorLifecycle::numberThatIsNoNumberIsNotOpened()
{
    QFETCH(QString, value);
    QFETCH(bool, opens);
    EditorWindow window;
    OrvTest::MachineBuilder builder("i1 r2 r3");
    OrvTest::placeState(builder.state(2), 160, 150);
    OrvTest::placeState(builder.state(3), 400, 150);
    const QString path = window.writeMachine(builder.take(), QStringLiteral("machine.xml"));
    QByteArray text = OrvTest::readFile(path);
    // Only state 2 is placed at x 160, which makes this text a handle on its coordinate in the
    // file.
    const int at = text.indexOf("x=\"160\"");
    QVERIFY(at >= 0);
    const int line = text.left(at).count('\n') + 1;
    // The 7 is the length of x="160" with its quotes.
    QVERIFY(OrvTest::writeFile(path, text.replace(at, 7, "x=\"" + value.toLatin1() + '"')));
    open(window, path);
    if (opens) {
        QVERIFY(window.prompts.boxes.isEmpty());
        QCOMPARE(window->fsmManager()->getGraphicState(2)->pos().x(), value.toDouble());
        return;
    }
    QCOMPARE(window.prompts.texts(), QStringList{QStringLiteral("Errors occur when loading file\n\n%1\n\n"
                                                                "Point node attribute \"x\" at line %2 is not valid")
                                                     .arg(path)
                                                     .arg(line)});
    // Nothing was open before, so the refused file must leave the window untitled.
    QVERIFY(window->currentFile().isEmpty());
}

void TestFsmEditorLifecycle::recentFilesKeepFive()
{
    EditorWindow window;
    QStringList paths;
    for (const char *name : {"a", "b", "c", "d", "e", "f"})
        paths << machine(window, name + QStringLiteral(".xml"));
    for (int i = 0; i < 5; ++i)
        open(window, paths.at(i));
    // New entries go to the end, so the oldest file stands first.
    QCOMPARE(recentMenu(window), paths.mid(0, 5));
    open(window, paths.at(5));
    // The sixth file pushes out the oldest: a to e becomes b to f.
    QCOMPARE(recentMenu(window), paths.mid(1, 5));
    open(window, paths.at(2));
    // Opening c.xml again neither moves its entry nor adds a second one.
    QCOMPARE(recentMenu(window), paths.mid(1, 5));
    // A recent entry opens its document.
    window.form()->menuRecentFiles->actions().at(0)->trigger();
    // After a.xml dropped out, the first entry is b.xml, hence index 1 of paths.
    QCOMPARE(window->currentFile(), paths.at(1));
    QVERIFY(window.prompts.boxes.isEmpty());
}

void TestFsmEditorLifecycle::failedRecentFileLeavesAGap()
{
    EditorWindow window;
    const QString a = machine(window, QStringLiteral("a.xml"));
    const QString b = machine(window, QStringLiteral("b.xml"));
    const QString c = machine(window, QStringLiteral("c.xml"));
    open(window, a);
    open(window, b);
    open(window, c);
    // The file goes while its entry stays, so choosing the entry at position 1 has to fail.
    QVERIFY(QFile::remove(b));
    window.form()->menuRecentFiles->actions().at(1)->trigger();
    QCOMPARE(window.prompts.boxes.size(), 1);
    QVERIFY(window.prompts.texts().first().startsWith("Errors occur when loading file\n\n" + b));
    // Only the failed entry is emptied; c.xml keeps its third position and remains the open
    // document.
    QCOMPARE(recentMenu(window), (QStringList{a, QString(), c, QString(), QString()}));
    QCOMPARE(window->currentFile(), c);
    const QString d = machine(window, QStringLiteral("d.xml"));
    open(window, d);
    // The next opened file fills the gap and is not put after c.xml.
    QCOMPARE(recentMenu(window), (QStringList{a, d, c, QString(), QString()}));

    // With unsaved changes, Cancel keeps the document and loads nothing.
    addState(window.editor.get());
    window.prompts.answers.enqueue(QMessageBox::Cancel);
    window.form()->menuRecentFiles->actions().at(0)->trigger();
    QCOMPARE(window->currentFile(), d);
    QVERIFY(window->isModified());

    // The last entry gone disables the menu.
    EditorWindow lone;
    // The first window still exists and has not stored its list, so this one starts with an empty
    // menu and e.xml becomes its only entry.
    const QString e = machine(lone, QStringLiteral("e.xml"));
    open(lone, e);
    QVERIFY(QFile::remove(e));
    lone.form()->menuRecentFiles->actions().at(0)->trigger();
    QVERIFY(!lone.form()->menuRecentFiles->isEnabled());
}

void TestFsmEditorLifecycle::clearMenu()
{
    // The path need not exist, because the stored list is only shown and written here, never
    // opened.
    ApplicationSettings::instance()->setRecentFiles({QStringLiteral("/stored/a.xml")});
    {
        EditorWindow window;
        open(window, machine(window, QStringLiteral("b.xml")));
        QVERIFY(window.form()->menuRecentFiles->isEnabled());
        window->findChild<QAction *>(QStringLiteral("act_ClearRecentFiles"))->trigger();
        QCOMPARE(recentMenu(window), (QStringList{"", "", "", "", ""}));
        QVERIFY(!window.form()->menuRecentFiles->isEnabled());
        // The store changes only when the window goes.
        QCOMPARE(ApplicationSettings::instance()->recentFiles(), QStringList{"/stored/a.xml"});
    }
    // The inner block has ended and destroyed the window, which wrote its cleared list over the
    // stored one.
    QVERIFY(ApplicationSettings::instance()->recentFiles().isEmpty());
}

void TestFsmEditorLifecycle::settingsRestoredAndWrittenOnClose()
{
    QStringList eight;
    // Eight stored paths exceed the five the menu holds; the window must take the first five and
    // write back only those.
    for (int i = 0; i < 8; ++i)
        eight << QStringLiteral("/stored/%1.xml").arg(i);
    ApplicationSettings::instance()->setRecentFiles(eight);
    // Emptied so that the values found after the block can only come from the window closed there.
    ApplicationSettings::instance()->setWindowGeometry(QByteArray());
    ApplicationSettings::instance()->setWindowState(QByteArray());
    {
        EditorWindow window;
        QCOMPARE(recentMenu(window), eight.mid(0, 5));
        QVERIFY(window.form()->menuRecentFiles->isEnabled());
        window->resize(1000, 700);
        window.form()->alignBar->hide();
    }
    const ApplicationSettings *settings = ApplicationSettings::instance();
    QCOMPARE(settings->recentFiles(), eight.mid(0, 5));
    QVERIFY(!settings->windowGeometry().isEmpty());
    QVERIFY(!settings->windowState().isEmpty());
    EditorWindow again;
    QCOMPARE(again->size(), QSize(1000, 700));
    // This window is never shown, so isVisible() would be false for every bar; isHidden() is true
    // only for one that was explicitly hidden. The file tool bar is the counterpart that must not
    // be.
    QVERIFY(again.form()->alignBar->isHidden());
    QVERIFY(!again.form()->fileToolBar->isHidden());
}

void TestFsmEditorLifecycle::singleFileMode()
{
    EditorWindow window;
    const QString path = window.path(QStringLiteral("broken.xml"));
    // Unfinished XML makes the load fail. The restrictions of the mode are checked on this window
    // too, since they must not depend on a successful load.
    QVERIFY(OrvTest::writeFile(path, "<Orvane"));
    window->openFile(path);
    QCOMPARE(window.prompts.boxes.size(), 1);
    QVERIFY(window.prompts.texts().first().startsWith("Errors occur when loading file\n\n" + path));
    QVERIFY(window->currentFile().isEmpty());
    QCOMPARE(window->windowTitle(), QStringLiteral("Orvane editor - [Untitled.xml]"));
    Ui_FsmEditor *form = window.form();
    QVERIFY(!form->act_New->isEnabled());
    QVERIFY(!form->act_Open->isEnabled());
    QVERIFY(!form->act_SaveAs->isEnabled());
    QVERIFY(!form->menuRecentFiles->isEnabled());
    QVERIFY(!form->act_Simulate->isVisible());
    QVERIFY(form->act_Save->isEnabled() && form->act_GenerateBuildCode->isEnabled());
    // Saving the untitled document names it, but the recent files stay off.
    window.prompts.saveFiles.enqueue(window.path(QStringLiteral("named.xml")));
    // The document is untitled after the failed load, so Save takes its name from the queued path,
    // as Save As would.
    form->act_Save->trigger();
    QCOMPARE(window->currentFile(), window.path(QStringLiteral("named.xml")));
    QVERIFY(!form->menuRecentFiles->isEnabled());

    EditorWindow bound;
    const QString good = machine(bound, QStringLiteral("good.xml"));
    QSignalSpy shown(bound.editor.get(), &FsmEditor::SI_FsmEditor);
    bound->openFile(good);
    QCOMPARE(bound->currentFile(), good);
    QCOMPARE(bound.shownDocument(), EditorWindow::documentAt(good));
    // Unlike the Open action, which sends SI_FsmEditor once, openFile() must not send it.
    QCOMPARE(shown.count(), 0);
    QVERIFY(!bound.form()->act_Open->isEnabled());
}

// The class with Q_OBJECT is declared in this source file, so the generated moc code has to be
// included below it.
ORV_TEST_MAIN(TestFsmEditorLifecycle)
#include "tst_fsmeditorlifecycle.moc"
