// Export of the shown level to an image: the name gets the format's suffix,
// the picture a white margin all around, and a saved file that no longer
// holds the level shown is refused with a message, never a crash.
// (tst_fsmeditorcommands covers the export's refusals and the level chosen.)
#include "WindowTestSupport.h"

#include "EditorFixture.h"
#include "MachineBuilder.h"

#include "Common/DataStructures/SuperStateData.h"

#include "ui_FsmEditor.h"

#include <QImage>
#include <QImageReader>

using WindowTest::EditorWindow;

class TestFsmEditorExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void suffixIsAdded_data();
    void suffixIsAdded();
    void marginAllAround_data();
    void marginAllAround();
    void shownLevelMissingFromTheFile_data();
    void shownLevelMissingFromTheFile();
};

namespace {

// S1 at the top left, the OR super state S2 and the junction J3 at the
// bottom right, a transition with a guard from S1 to J3; inside S2 the
// state S4 at its frame's top left and the junction J5.
TopStateData *liftMachine()
{
    OrvTest::MachineBuilder builder("r1 o2{r4 j5} j3");
    OrvTest::placeState(builder.state(1), 60, 50);
    OrvTest::placeState(builder.state(2), 300, 200);
    OrvTest::placeState(builder.state(3), 500, 320, 20, 20);
    OrvTest::placeState(builder.state(4), 40, 30);
    OrvTest::placeState(builder.state(5), 300, 200, 20, 20);
    builder.superState(2)->superHmi().width = 400;
    builder.superState(2)->superHmi().height = 260;
    builder.addTransition(-1, 1, 1, 3, 1, "ready");
    builder.addTransition(2, 2, 4, 5, 1, "done");
    return builder.take();
}

// Exports the level shown as name through the format's action; the boxes
// shown go to the window's prompts.
void exportAs(EditorWindow &window, QAction *action, const QString &name)
{
    window.prompts.saveFiles.enqueue(window.path(name));
    action->trigger();
}

// Whether every pixel of the image within band pixels of its border is white.
bool whiteBorder(const QImage &picture, int band)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool inBand = x < band || y < band || x >= image.width() - band || y >= image.height() - band;
            if (inBand && image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
        }
    }
    return true;
}

} // namespace

void TestFsmEditorExport::initTestCase()
{
    WindowTest::initialiseSettings();
}

void TestFsmEditorExport::suffixIsAdded_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("read"); // the format that the image reader finds
    QTest::newRow("png") << "png" << "lift" << "lift.png" << QByteArray("png");
    QTest::newRow("bmp") << "bmp" << "lift" << "lift.bmp" << QByteArray("bmp");
    QTest::newRow("jpg, dotted folder") << "jpg" << "v1.2/lift" << "v1.2/lift.jpg" << QByteArray("jpeg");
    QTest::newRow("own suffix kept") << "png" << "lift.PNG" << "lift.PNG" << QByteArray("png");
}

void TestFsmEditorExport::suffixIsAdded()
{
    QFETCH(QString, format);
    QFETCH(QString, name);
    QFETCH(QString, written);
    QFETCH(QByteArray, read);
    EditorWindow window;
    QVERIFY(QDir(window.folder.path()).mkpath(QStringLiteral("v1.2")));
    window->openFile(window.writeMachine(liftMachine(), QStringLiteral("lift.xml")));
    QAction *action = format == "png" ? window.form()->act_ExportToPng
                      : format == "bmp" ? window.form()->act_ExportToBmp
                                        : window.form()->act_ExportToJpg;
    exportAs(window, action, name);
    QVERIFY2(window.prompts.boxes.isEmpty(), qPrintable(window.prompts.texts().join('\n')));
    QVERIFY(!QFile::exists(window.path(name)) || name == written);
    QImageReader reader(window.path(written));
    QCOMPARE(reader.format(), read);
    QVERIFY(!reader.read().isNull());
}

void TestFsmEditorExport::marginAllAround_data()
{
    QTest::addColumn<int>("shown");
    QTest::newRow("top level") << -1;
    QTest::newRow("inside a super state") << 2;
}

// States, junctions and labels keep clear of every border by the export
// margin (10 unless changed).
void TestFsmEditorExport::marginAllAround()
{
    QFETCH(int, shown);
    EditorWindow window;
    window->openFile(window.writeMachine(liftMachine(), QStringLiteral("lift.xml")));
    if (shown != -1)
        window->fsmManager()->openSuperState(shown);
    exportAs(window, window.form()->act_ExportToPng, QStringLiteral("lift.png"));
    QVERIFY2(window.prompts.boxes.isEmpty(), qPrintable(window.prompts.texts().join('\n')));
    const QImage image(window.path(QStringLiteral("lift.png")));
    QVERIFY(!image.isNull());
    QVERIFY(!whiteBorder(image, image.width() / 2)); // something is drawn
    QVERIFY(whiteBorder(image, 8));
}

void TestFsmEditorExport::shownLevelMissingFromTheFile_data()
{
    QTest::addColumn<QByteArray>("replacement"); // empty: the file is removed
    QTest::addColumn<QString>("tree");
    QTest::newRow("file removed") << QByteArray() << QString();
    QTest::newRow("file no document") << QByteArray("not a machine") << QString();
    QTest::newRow("super state gone") << QByteArray() << "r1";
    QTest::newRow("id names a regular state") << QByteArray() << "r1 r2";
}

// The window shows the super state S2 of a saved document whose file then
// changes behind it: the export is refused with a message and writes
// nothing; the window goes on showing S2.
void TestFsmEditorExport::shownLevelMissingFromTheFile()
{
    QFETCH(QByteArray, replacement);
    QFETCH(QString, tree);
    EditorWindow window;
    const QString path = window.writeMachine(liftMachine(), QStringLiteral("lift.xml"));
    window->openFile(path);
    window->fsmManager()->openSuperState(2);
    QVERIFY(QFile::remove(path));
    if (!tree.isEmpty())
        window.writeMachine(OrvTest::MachineBuilder(tree.toStdString()).take(), QStringLiteral("lift.xml"));
    else if (!replacement.isEmpty())
        QVERIFY(OrvTest::writeFile(path, replacement));

    exportAs(window, window.form()->act_ExportToPng, QStringLiteral("lift.png"));
    QCOMPARE(window.prompts.boxes.size(), 1);
    QCOMPARE(window.prompts.boxes.first().icon, QMessageBox::Warning);
    QVERIFY2(window.prompts.texts().first().contains(path), qPrintable(window.prompts.texts().first()));
    QVERIFY(!QFile::exists(window.path(QStringLiteral("lift.png"))));
    QCOMPARE(window->fsmManager()->getOpenSuperStateId(), 2);
}

ORV_TEST_MAIN(TestFsmEditorExport)
#include "tst_fsmeditorexport.moc"
