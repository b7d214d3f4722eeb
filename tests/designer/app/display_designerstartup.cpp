// The real LumetraGUI on a real X display (on a virtual X server), started as a
// script or a build job starts it: nothing waits for a click, every message
// goes to stderr and the program ends by itself with a failure status.
#include "DesignerProcess.h"
#include "PanelFiles.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

class DisplayDesignerStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void batchRunsNeverWait_data();
    void batchRunsNeverWait();
};

void DisplayDesignerStartup::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "no X display: run this test through ctest, on a virtual X server");
}

void DisplayDesignerStartup::batchRunsNeverWait_data()
{
    QTest::addColumn<QStringList>("arguments"); // {folder}: a folder of the test
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("generate without cosPath") << QStringList{"--generate", "panel.xml", "{folder}/out"} << 255
                                              << "Error: Missing cosPath for generate option\n";
    QTest::newRow("simulate without channel") << QStringList{"--simulate", "panel.xml"} << 255
                                              << "Error: Missing channel for simulate option\n";
    QTest::newRow("help") << QStringList{"--help"} << 2
                          << "Error: No startup option specified.\nusage: LumetraGUI --editor <panel file>\n";
    QTest::newRow("refused panel")
        << QStringList{"--generate", "{folder}/model.xml", "--cosPath", "{folder}", "--outputPath", "{folder}/out"}
        << 255 << "\"Property \"yMinimum\" of \"plot\" in panel.xml is nan, which C++ code cannot spell\"\n";
}

// The program ends by itself: one that waits for a click fails the test
// when the wait runs out, and is killed.
void DisplayDesignerStartup::batchRunsNeverWait()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(OrvTest::writeFile(folder.filePath("model.xml"),
                               "<Kelvoran.functional:Model name=\"Plant\"><block type=\"LUMETRAGUI_BLOCK\">"
                               "<parameter symbol=\"gui_model\" value=\"panel.xml\"/></block>"
                               "</Kelvoran.functional:Model>"));
    QVERIFY(OrvTest::writeFile(folder.filePath("panel.xml"),
                               LxTest::panelFile("<frame><element type=\"plot\"><name>plot</name>"
                                                 "<yMinimum>nan</yMinimum></element></frame>")));
    arguments.replaceInStrings(QStringLiteral("{folder}"), folder.path());

    LxTest::DesignerProcess designer(QStringLiteral(LX_LUMETRAGUI_EXECUTABLE));
    designer.unsetVariable(QStringLiteral("QT_QPA_PLATFORM"));
    designer.start(arguments);
    QVERIFY2(designer.waitForFinished(30000), "the designer still runs: it waits for a click");
    QCOMPARE(designer.exitCode(), exitCode);
    QVERIFY2(designer.standardError().contains(message), qPrintable(designer.standardError()));
    QVERIFY(!QFileInfo::exists(folder.filePath("out")));
}

ORV_DISPLAY_TEST_MAIN(DisplayDesignerStartup)
#include "display_designerstartup.moc"
