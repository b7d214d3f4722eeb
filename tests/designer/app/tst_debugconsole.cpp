/*
 * Opens the debug console on a loaded panel and checks its text in two situations: with a link
 * that was not started, and with one that waits for its other side. Both tests load the panel from
 * a temporary file, pass it with the link and the load's skipped elements to createDebugConsole,
 * and then poll the text while events are processed.
 */
#include "app/DebugConsole.h"
#include "link/Communicator.h"
#include "panelfile/GUIReader.h"

#include "Common/SetupTypes.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"

#include "PanelFiles.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QTemporaryDir>

#include <memory>

class TestDebugConsole : public QObject
{
    Q_OBJECT

private slots:
    void listsWhatTheLoadSkippedFirst();
    void showsWhatTheLinkWaitsFor();
};

void TestDebugConsole::listsWhatTheLoadSkippedFirst()
{
    SetupGUITypes();
    QTemporaryDir folder;
    const QString path = folder.filePath("panel.xml");
    QVERIFY(OrvTest::writeFile(path, LxTest::panelFile("<inputs><port name=\"count\" type=\"integer-input\"/></inputs>"
                                                       "<frame><element type=\"swtich\"/></frame>")));
    std::unique_ptr<GUI> gui(loadGUIFile(path));
    QVERIFY(gui);
    Communicator link(QStringLiteral("not-started"));
    // Declared last, so the console is destroyed before the link and the panel it was given.
    const std::unique_ptr<Console> console = createDebugConsole(gui.get(), &link, guiLoadSkipped());
    QCOMPARE(console->windowTitle(), QString("Debug Console"));
    QVERIFY(console->isVisible());
    QByteArray input(4, '\0');
    // The lowest byte comes first: 7, 0, 0, 0 reads as 7.
    input[0] = 7;
    QVERIFY(gui->readInput(input));
    QTRY_COMPARE(console->text(), QString("Skipped element \"\" of unknown type \"swtich\" at line 2\n"
                                          "Port: count value: 7"));
}

// The panel is played while the link waits for a server that never comes.
void TestDebugConsole::showsWhatTheLinkWaitsFor()
{
    SetupGUITypes();
    QTemporaryDir folder;
    const QString path = folder.filePath("panel.xml");
    QVERIFY(OrvTest::writeFile(path, LxTest::panelFile("")));
    std::unique_ptr<GUI> gui(loadGUIFile(path));
    QVERIFY(gui);
    // Nothing listens at this path in a new folder, so the link stays waiting.
    const QString channel = folder.filePath("channel");
    Communicator link(channel);
    link.setGUI(gui.get());
    const std::unique_ptr<Console> console = createDebugConsole(gui.get(), &link, guiLoadSkipped());
    link.start();
    QTRY_COMPARE(console->text(), QStringLiteral("Waiting for the simulation side to listen on \"%1\"").arg(channel));
}

ORV_TEST_MAIN(TestDebugConsole)
#include "tst_debugconsole.moc"
