// The example panels: each is stored as the designer writes it, so that a
// user's first save changes only what the user changed. The tank panel plays
// offscreen as the simulate mode does, with a run of input frames of the
// example's tank model, and its picture is saved as tank-panel.png beside
// the test program, or at the path in LXGUI_SCREENSHOT. The picture in docs/
// is made by this test.
#include "panelfile/GUIReader.h"
#include "panelfile/GUIWriter.h"

#include "appinfo/Version.h"

#include "Common/SetupTypes.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"

#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDomDocument>

#include <QFrame>
#include <QtEndian>

#include <cmath>
#include <memory>

class TestExamplePanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void storedAsWritten_data();
    void storedAsWritten();
    void playsAndRenders();
};

void TestExamplePanel::initTestCase()
{
    QCoreApplication::setApplicationVersion(versionString());
    SetupGUITypes();
}

void TestExamplePanel::storedAsWritten_data()
{
    QTest::addColumn<QString>("path");
    const QDir examples(QStringLiteral(LX_EXAMPLES_DIR "/panels"));
    for (const QString &name : examples.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        // The plant's functional model lies beside the panels.
        QDomDocument document;
        QVERIFY2(document.setContent(OrvTest::readFile(examples.filePath(name))), qPrintable(name));
        if (document.documentElement().tagName() == QLatin1String("gui"))
            QTest::newRow(qPrintable(name)) << examples.filePath(name);
    }
}

// Opened and saved unchanged, each example gives back its own bytes.
void TestExamplePanel::storedAsWritten()
{
    QFETCH(QString, path);
    std::unique_ptr<GUI> gui(loadGUIFile(path));
    QVERIFY2(gui, qPrintable(guiLoadError()));
    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("saved.xml"));
    QVERIFY(saveGUIFile(gui.get(), saved));
    QCOMPARE(QString::fromUtf8(OrvTest::readFile(saved)), QString::fromUtf8(OrvTest::readFile(path)));
}

void TestExamplePanel::playsAndRenders()
{
    std::unique_ptr<GUI> gui(loadGUIFile(QStringLiteral(LX_EXAMPLES_DIR "/panels/tank-panel.xml")));
    QVERIFY(gui);
    QVERIFY(guiLoadWarning().isEmpty());
    QCOMPARE(gui->inputPortsList()->totalByteSize(), 37);
    QCOMPARE(gui->outputPortsList()->totalByteSize(), 5);
    const QList<Element *> elements = gui->frame()->elements();
    QCOMPARE(elements.size(), 8);
    for (Element *element : elements) {
        // Every element but the title is bound to a port of the panel.
        const bool bound = !element->property("inputPort").value<InputPortRef>().isNull() ||
                           !element->property("outputPort").value<OutputPortRef>().isNull();
        QVERIFY2(bound || element->name() == QLatin1String("title"), qPrintable(element->name()));
    }

    gui->open();
    QVERIFY(QTest::qWaitForWindowExposed(gui->frame()->qFrame()));
    QByteArray inputs(37, '\0');
    for (int step = 0; step < 200; ++step) {
        qToLittleEndian<qint32>(20 + step / 5, inputs.data());
        qToLittleEndian<double>(18 + 30 * (1 - std::exp(-step / 60.0)) + std::sin(step / 6.0), inputs.data() + 4);
        inputs[12] = 1;
        inputs.replace(13, 24, QByteArray("pump on, setpoint 60 %").leftJustified(24, '\0'));
        QVERIFY(gui->readInput(inputs));
        QTest::qWait(2); // at the pace of a simulation: the plot redraws at most every 40 ms
    }
    QByteArray outputs(5, '\x7f');
    QCOMPARE(gui->writeOutput(outputs), 5);
    QCOMPARE(qFromLittleEndian<qint32>(outputs.constData()), 60);

    const QImage shot = gui->frame()->qFrame()->grab().toImage();
    QCOMPARE(shot.size(), QSize(480, 320));
    const QString path = qEnvironmentVariableIsSet("LXGUI_SCREENSHOT")
        ? qEnvironmentVariable("LXGUI_SCREENSHOT")
        : QDir(QCoreApplication::applicationDirPath()).filePath("tank-panel.png");
    QVERIFY(shot.save(path));
}

ORV_TEST_MAIN(TestExamplePanel)
#include "tst_examplepanel.moc"
