// The editor and setPath modes as the program runs them: the editor mode
// with its splash and its window, driven through the window only (the boxes
// answered by the test); setPath as a run of the real program, checked
// through the settings it leaves (over faulty settings in
// tst_setpathsettings).
#include "app/AppParameters.h"
#include "app/EditorMode.h"
#include "window/Editor.h"

#include "codegen/GeneratedFile.h"
#include "codegen/LibraryPath.h"

#include "panelfile/GUIReader.h"

#include "appinfo/CustomSplashScreen.h"
#include "appinfo/SplashScreenWrapper.h"

#include "Elements/Element.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"

#include "files/GeneratedFiles.h"

#include "EditedPanel.h"
#include "EditorWindow.h"
#include "ScriptedPrompts.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

using LxTest::ScriptedPrompts;

namespace {

// Returns the editor window as soon as it exists, visible or not, and null before that.
// splashThenWindow relies on getting it while it is still hidden.
Editor *shownEditor()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *editor = qobject_cast<Editor *>(widget))
            return editor;
    }
    return nullptr;
}

// Tells whether a splash is on screen; one that exists but is hidden does not count.
bool splashVisible()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<CustomSplashScreen *>(widget) && widget->isVisible())
            return true;
    }
    return false;
}

// Runs the script once the mode has made its window (the splash paints
// before that), then closes every window, so that a failed check never
// leaves the event loop running.
void runWhenWindowExists(const std::function<void()> &script)
{
    // Tries again every 10 ms through the event loop. The timer keeps only a reference to the
    // script, which stays valid because runEditor's caller holds it until the mode returns.
    if (!shownEditor()) {
        QTimer::singleShot(10, [&script] { runWhenWindowExists(script); });
        return;
    }
    // A failed QVERIFY inside the script returns from the script only, so the windows are still
    // closed afterwards.
    script();
    QApplication::closeAllWindows();
}

// Runs the editor mode on the command line's arguments with the script.
int runEditor(const QStringList &arguments, const std::function<void()> &script)
{
    AppParameters parameters;
    // The tests expect 0 from the mode, so -100 shows that the command line itself was refused.
    if (!parameters.parse(QStringList{"LumetraGUI"} + arguments))
        return -100;
    // Set up before the mode starts, because runEditorMode returns only after the windows are
    // closed. The script runs from within the mode's event processing.
    QTimer::singleShot(0, [&script] { runWhenWindowExists(script); });
    return runEditorMode(parameters);
}

// Counts the elements in the stored file by loading it again. An empty panel gives 0, an
// unreadable file -1.
int elementCount(const QString &path)
{
    std::unique_ptr<GUI> gui(loadGUIFile(path));
    return gui ? gui->frame()->elements().size() : -1;
}

// Runs a program to its end and returns its exit code, with its stderr in errors if asked for. The
// result is -1000 if it did not start, crashed or ran longer than a minute; no exit code has that
// value, and errors is then left as it was.
int runProgram(const QStringList &arguments, QByteArray *errors = nullptr,
               const QString &program = QStringLiteral(LX_LUMETRAGUI_EXECUTABLE))
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return -1000;
    if (errors)
        *errors = process.readAllStandardError();
    return process.exitCode();
}

} // namespace

// The setPath tests work on one settings store, shared with the program they start. Each test
// therefore writes or clears the store first instead of relying on what an earlier one left.
class TestEditorMode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void splashThenWindow();
    void unreadableFileIsKeptUnlessConfirmed_data();
    void unreadableFileIsKeptUnlessConfirmed();
    void splashWithoutWindow();
    void splashShowsWholeLogo();
    void noDisplay();
    void setPath_data();
    void setPath();
    void setPathOnAnInstallation();
};

void TestEditorMode::initTestCase()
{
    LxTest::prepareDesigner();
    // QSettings without arguments finds its file by the organization and application names, so
    // this process needs the same ones as the program to see what that program stored.
    LxTest::setDesignerIdentity();
}

void TestEditorMode::splashThenWindow()
{
    ScriptedPrompts prompts;
    QTemporaryDir dir;
    const QString path = dir.filePath("new.xml");
    // The script only records what it sees; the checks follow once the mode has ended, where a
    // failure ends the test itself.
    bool splashFirst = false;
    bool windowShown = false;
    bool splashGone = false;
    const int result = runEditor({"--editor", path, "other.xml"}, [&] {
        Editor *editor = shownEditor();
        // Sampled at once, before any further event can show the window: the editor exists but is
        // hidden, and the splash is up.
        splashFirst = editor && !editor->isVisible() && splashVisible();
        windowShown = QTest::qWaitFor([editor] { return editor && editor->isVisible(); }, 10000);
        // Looked at only after the wait for the window, so a splash that outlives the window's
        // appearance is noticed.
        splashGone = !splashVisible();
    });
    QCOMPARE(result, 0);
    QVERIFY(splashFirst);
    QVERIFY(windowShown);
    QVERIFY(splashGone);
    // A missing file is created with an empty panel, the second name ignored.
    QCOMPARE(elementCount(path), 0);
    // The second name is relative, so a file made from it would lie in the working directory.
    QVERIFY(!QFile::exists("other.xml"));
    QVERIFY(prompts.boxes.isEmpty());
}

void TestEditorMode::unreadableFileIsKeptUnlessConfirmed_data()
{
    QTest::addColumn<int>("replace"); // the answer to the question before saving
    QTest::addColumn<bool>("replaced");
    // Answer 1 refuses the replacement and answer 0 agrees to it.
    QTest::newRow("kept") << 1 << false;
    QTest::newRow("replaced with consent") << 0 << true;
}

void TestEditorMode::unreadableFileIsKeptUnlessConfirmed()
{
    QFETCH(int, replace);
    QFETCH(bool, replaced);
    ScriptedPrompts prompts;
    // Saving asks first; closing with unsaved changes discards them.
    prompts.answers = {replace, 1};
    QTemporaryDir dir;
    const QString path = dir.filePath("panel.xml");
    const QByteArray broken = "<gui version=\"1.6\"><frame><name>cut off";
    QVERIFY(OrvTest::writeFile(path, broken));

    const int result = runEditor({"--editor", path}, [&] {
        Editor *editor = shownEditor();
        QVERIFY(QTest::qWaitFor([editor] { return editor->isVisible(); }, 10000));
        // Qt matches a shortcut only in the active window; without this, Ctrl+S might not reach
        // the save action.
        QApplication::setActiveWindow(editor);
        // Adds one element through the window's own action. The panel then has a change to save,
        // and a replaced file is recognized by its element count of 1.
        for (QAction *action : editor->findChildren<QAction *>()) {
            if (action->text() == "Slider")
                action->trigger();
        }
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    });
    QCOMPARE(result, 0);
    // The broken file is reported once, on opening; saving and closing add no further message.
    QCOMPARE(prompts.messages, QStringList{"Warning: Error reading GUI file:\n" + path +
                                           "\nNot well-formed XML (line 1: unexpected end of file)"});
    // After a refused save the change is still unsaved, so closing asks a second question. After a
    // successful save there is nothing to discard, and the question about the file is the only
    // one.
    QCOMPARE(prompts.questions.size(), replaced ? 1 : 2);
    QVERIFY(prompts.questions.first().startsWith("Replace File: "));
    if (replaced)
        QCOMPARE(elementCount(path), 1);
    else
        QCOMPARE(OrvTest::readFile(path), broken);
}

void TestEditorMode::splashWithoutWindow()
{
    // The window goes before the splash ends: the splash closes, nothing else.
    auto *splash = new SplashScreenWrapper(QPixmap(), QPixmap());
    // A QPointer becomes null when its object is destroyed, so these two show the end of the
    // wrapper and its splash without owning them.
    QPointer<SplashScreenWrapper> guard(splash);
    QPointer<CustomSplashScreen> screen(splash->splash());
    // With null pictures the splash still has its full size, so the size does not depend on the
    // images.
    QCOMPARE(screen->size(), QSize(450, 300));
    auto *window = new QWidget;
    // Even with a delay of 0 the test continues before the event loop runs, so the window is
    // already deleted when the splash is due to end.
    splash->finishAfter(0, window);
    delete window;
    // Processes events until the wrapper has deleted itself; the splash must be gone by then too.
    QTRY_VERIFY(guard.isNull());
    QVERIFY(screen.isNull());
}

// The product logo fits the splash, and no stroke of it is cut by the
// picture's own edge.
void TestEditorMode::splashShowsWholeLogo()
{
    const QPixmap logo(QStringLiteral(":/images/LumetraGUI_logo.png"));
    QVERIFY(!logo.isNull());
    // A fixed 32-bit format with alpha, so that every pixel can be read the same way whatever the
    // file's format is.
    const QImage image = logo.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        // The first and last columns must be fully transparent: a stroke that touched them would
        // look cut off.
        QCOMPARE(qAlpha(image.pixel(0, y)), 0);
        QCOMPARE(qAlpha(image.pixel(image.width() - 1, y)), 0);
    }
    auto *splash = new SplashScreenWrapper(logo, QPixmap(QStringLiteral(":/images/vantreso_logo.png")));
    QPointer<CustomSplashScreen> screen(splash->splash());
    auto *label = screen->findChild<QLabel *>(QStringLiteral("productLogo"));
    QVERIFY(label);
    // The label's inner area in the splash's coordinates, since the label may be nested in other
    // widgets.
    const QRect shown(label->mapTo(screen, label->contentsRect().topLeft()), label->contentsRect().size());
    QVERIFY2(QRect(QPoint(0, 0), screen->size()).contains(shown), qPrintable(QStringLiteral("%1 wide at %2")
                                                                                  .arg(shown.width())
                                                                                  .arg(shown.x())));
    // A label smaller than its picture would crop it, even when the label itself lies within the
    // splash.
    QVERIFY(shown.width() >= logo.width() && shown.height() >= logo.height());
    auto *window = new QWidget;
    splash->finishAfter(0, window);
    delete window;
    QTRY_VERIFY(screen.isNull());
}

void TestEditorMode::noDisplay()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("panel.xml");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // All three have to go: the first could choose a platform that needs no display, and the other
    // two name one.
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(name);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(LX_LUMETRAGUI_EXECUTABLE), {"--editor", path});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 255);
    QVERIFY(process.readAllStandardError().contains("Error: The editor needs a display"));
    // A missing file is otherwise created on opening, so its absence shows that the program
    // stopped before that step.
    QVERIFY(!QFile::exists(path));
}

void TestEditorMode::setPath_data()
{
    // The sub-folders of a complete library, as the successful row copies them.
    const QStringList whole{"Common", "GUI", "Ports", "Elements", "Support", "qmake"};
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("library"); // sub-folders of the staged library copied to gui-lib
    QTest::addColumn<QString>("removed");     // a file then taken out of the copy
    QTest::addColumn<int>("exitCode");
    // Pieces that must each occur in stderr, with %1 standing for the installation folder. A long
    // list of files is checked by several pieces of it.
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("both") << QStringList{"default-images"} << whole << QString() << 0 << QStringList();
    QTest::newRow("no library") << QStringList{"default-images"} << QStringList() << QString() << 255
                                << QStringList{"Error: The folder %1 has no sub-folder \"gui-lib\"."};
    QTest::newRow("no images") << QStringList() << whole << QString() << 255
                               << QStringList{"Error: The folder %1 has no sub-folder \"default-images\"."};
    // With nothing to create or copy, the installation folder itself is never made.
    QTest::newRow("no folder") << QStringList() << QStringList() << QString() << 255
                               << QStringList{"Error: The folder %1 does not exist."};
    // Generated projects include the library's headers and qmake files, and
    // build every file that those list.
    QTest::newRow("library without headers")
        << QStringList{"default-images"} << QStringList{"Support", "qmake"} << QString() << 255
        << QStringList{"Error: The folder %1/gui-lib lacks what generated projects include: "
                       "Common/AudioOutputStreamer.cpp, Common/AudioOutputStreamer.h, Common/Coord2D.cpp, ",
                       ", Common/SetupTypes.h, ", ", Elements/PlotElement.cpp, Elements/PlotElement.h, ",
                       ", GUI/Frame.cpp, GUI/Frame.h, GUI/GUI.cpp, GUI/GUI.h, GUI/PortsList.cpp, GUI/PortsList.h, Ports/"};
    // The full stop and line break after the name prove that no other file is reported.
    QTest::newRow("one element header missing")
        << QStringList{"default-images"} << whole << QString("Elements/SliderElement.h") << 255
        << QStringList{"Error: The folder %1/gui-lib lacks what generated projects include: "
                       "Elements/SliderElement.h.\n"};
    QTest::newRow("one element source missing")
        << QStringList{"default-images"} << whole << QString("Elements/PlotElement.cpp") << 255
        << QStringList{"Error: The folder %1/gui-lib lacks what generated projects include: "
                       "Elements/PlotElement.cpp.\n"};
    // With the list itself gone, only the list is reported, not the sources it would name.
    QTest::newRow("the list of the library's files missing")
        << QStringList{"default-images"} << whole << QString("qmake/LxGUIFiles.pri") << 255
        << QStringList{"Error: The folder %1/gui-lib lacks what generated projects include: qmake/LxGUIFiles.pri.\n"};
    QTest::newRow("a qmake file missing")
        << QStringList{"default-images"} << whole << QString("qmake/NonQtBuild.pri") << 255
        << QStringList{"Error: The folder %1/gui-lib lacks what generated projects include: qmake/NonQtBuild.pri.\n"};
}

// A refused folder leaves the settings of an earlier installation as they
// were, byte for byte.
void TestEditorMode::setPath()
{
    QFETCH(QStringList, folders);
    QFETCH(QStringList, library);
    QFETCH(QString, removed);
    QFETCH(int, exitCode);
    QFETCH(QStringList, messages);
    QString settingsFile;
    {
        QSettings earlier;
        earlier.clear();
        earlier.setValue("defaultImagesPath", "/opt/earlier/default-images");
        earlier.setValue("libraryPath", "/opt/earlier/gui-lib");
        // Writes the values to disk now, because the test reads the file's bytes next and another
        // process reads it after that.
        earlier.sync();
        settingsFile = earlier.fileName();
    }
    const QByteArray before = OrvTest::readFile(settingsFile);
    QTemporaryDir dir;
    const QString install = dir.filePath("install");
    for (const QString &folder : folders)
        QVERIFY(QDir().mkpath(install + "/" + folder));
    // The library tree staged beside the program, as an installation holds it.
    const QDir staged(QFileInfo(LX_LUMETRAGUI_EXECUTABLE).dir().filePath("LxGUILib"));
    GeneratedFiles files;
    QString error;
    // The copies are gathered in files first and put on disk by the single writeFiles call below.
    // A row without library folders gathers nothing.
    for (const QString &folder : library)
        QVERIFY2(addDirectoryCopy(QDir(staged.filePath(folder)), install + "/gui-lib/" + folder, files, &error),
                 qPrintable(error));
    QVERIFY2(writeFiles(files, &error), qPrintable(error));
    if (!removed.isEmpty())
        QVERIFY(QFile::remove(install + "/gui-lib/" + removed));
    QByteArray errors;
    QCOMPARE(runProgram({"--setPath", install}, &errors), exitCode);
    if (exitCode != 0) {
        // A failure names the folder or the files that are missing.
        for (const QString &message : messages)
            QVERIFY2(errors.contains(message.arg(install).toUtf8()), errors.constData());
        QCOMPARE(OrvTest::readFile(settingsFile), before);
        return;
    }
    // Exit code 0 is not enough: a run that succeeds must not print an error either.
    QVERIFY2(!errors.contains("Error"), errors.constData());
    QSettings settings;
    // Rereads the file, which the other process has changed in the meantime.
    settings.sync();
    QCOMPARE(settings.value("defaultImagesPath").toString(), install + "/default-images");
    QCOMPARE(settings.value("libraryPath").toString(), install + "/gui-lib");
}

// An installation holds the program with the image library and the library
// tree beside it, and --setPath on that folder records both.
void TestEditorMode::setPathOnAnInstallation()
{
    // Clears the store, so that paths left by an earlier test cannot pass for this run's result.
    QSettings().clear();
    QSettings().sync();
    QTemporaryDir dir;
    QProcess install;
    // Puts stderr into the same stream, so that a failed installation shows its errors in the
    // test's message.
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(LX_CMAKE_COMMAND), {"--install", LX_BUILD_DIR, "--prefix", dir.path()});
    QVERIFY(install.waitForFinished(120000));
    QVERIFY2(install.exitCode() == 0, install.readAll().constData());
    const QString bin = dir.filePath("bin");
    // Samples from the image library and from several folders of the library tree, so that a part
    // left out of the installation is named here rather than by --setPath.
    for (const char *file : {"default-images/switch/switchON.png", "gui-lib/qmake/LxGUILib.pri",
                             "gui-lib/Elements/Element.h", "gui-lib/Support/GUIChannel.h"})
        QVERIFY2(QFile::exists(bin + "/" + file), file);
    QByteArray errors;
    // Runs the installed copy of the program, not the one in the build tree.
    QCOMPARE(runProgram({"--setPath", bin}, &errors, bin + "/LumetraGUI"), 0);
    QSettings settings;
    settings.sync();
    QCOMPARE(settings.value("defaultImagesPath").toString(), bin + "/default-images");
    QCOMPARE(settings.value("libraryPath").toString(), bin + "/gui-lib");
}

ORV_TEST_MAIN(TestEditorMode)

#include "tst_editormode.moc"
