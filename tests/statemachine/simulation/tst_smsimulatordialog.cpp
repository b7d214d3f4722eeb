#include "simulation/SimulationDlg.h"
#include "simulation/SimulationLogDlg.h"
#include "simulation/SmSimulator.h"

#include "Common/ApplicationExit.h"
#include "Common/ApplicationSettings.h"

#include "GraphicItems/StateItem.h"

#include "ChannelCases.h"
#include "DrawnDocuments.h"
#include "FakeSimulationBlock.h"
#include "SimulationDocuments.h"
#include "StandardErrorCapture.h"
#include "TestEnvironment.h"
#include "WaitFor.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

using OrvTest::FakeSimulationBlock;
using OrvTest::pumpInputs;
using OrvTest::waitFor;
namespace Documents = OrvTest::SimulationDocuments;

namespace {

const int BuildTimeoutMs = 240000;

// The names of the states marked current in the dialog's diagram.
QStringList currentStates(SimulationDlg *dialog)
{
    return OrvTest::currentStateNames(dialog->findChild<QGraphicsView *>("graphicsView")->scene());
}

} // namespace

// "-simulate" without "-bgsim": the host builds the library with g++, hands
// the link to the dialog, which connects, shows the diagram and steps the
// machine when played, marking the active states. With
// ORV_SIMULATION_SCREENSHOT set it saves a picture of the run there.
class TestSmSimulatorDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void dialogConnectsAndStepsWhenPlayed();
    void impossibleChannelIsRefusedInABox_data();
    void impossibleChannelIsRefusedInABox();
    void refusalIsWrittenBeforeTheUserIsAsked_data();
    void refusalIsWrittenBeforeTheUserIsAsked();
    void dialogStartFailureIsWritten();

private:
    QTemporaryDir dir_;
};

void TestSmSimulatorDialog::initTestCase()
{
    QVERIFY(dir_.isValid());
    ApplicationSettings *settings = ApplicationSettings::instance();
    settings->initialise(ApplicationSettings::OrganisationName, ApplicationSettings::ApplicationName);
    settings->setCompilerType(QStringLiteral("GCC"));
    settings->setCompilerPath(QString());
    QVERIFY(OrvTest::writeDrawnPump(dir_.filePath(QStringLiteral("pump.xml"))));
}

// A run that ended asked the program to quit: the next one starts afresh.
void TestSmSimulatorDialog::init()
{
    ApplicationExit::reset();
}

void TestSmSimulatorDialog::dialogConnectsAndStepsWhenPlayed()
{
    FakeSimulationBlock block;
    QVERIFY(block.listen());
    const QString work = dir_.filePath(QStringLiteral("tmp_orv_gen_files"));
    {
        SmSimulator host({"Orvane", "-simulate", "-channel", block.serverName(), "-id", "3", "-path", dir_.path(),
                          dir_.filePath(QStringLiteral("pump.xml"))});
        host.setWaitsForUserOnFailure(false);
        QVERIFY2(host.run(), qPrintable(host.errorString()));
        SimulationDlg *dialog = host.simulationDialog();
        QVERIFY(dialog);
        QVERIFY(QFileInfo::exists(work + "/Pump_3.so"));
        const FakeSimulationBlock::Handshake handshake = block.readHandshake();
        QVERIFY(handshake.complete);
        QCOMPARE(handshake.mode, 0);
        QVERIFY(waitFor([&] { return dialog->isVisible(); }));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("pump.xml"));
        QCOMPARE(currentStates(dialog), QStringList{"Idle"});

        // Paused: the frame waits for Play.
        block.send(FakeSimulationBlock::inputFrame(1, pumpInputs(4)));
        QVERIFY(block.staysQuiet(200));
        dialog->findChild<QPushButton *>("playBtn")->click();
        FakeSimulationBlock::Reply reply = block.readReply(Documents::PumpOutputSize);
        QVERIFY(reply.complete);
        QCOMPARE(int(reply.status), 0);
        QCOMPARE(reply.events, 1u); // started
        QCOMPARE(currentStates(dialog), QStringList{"Running"});

        for (int step = 2; step <= 3; ++step)
            QVERIFY(block.step(0, pumpInputs(step), Documents::PumpOutputSize).complete);
        // scripts/screenshot-simulation.sh takes the picture of the README here.
        const QString screenshot = qEnvironmentVariable("ORV_SIMULATION_SCREENSHOT");
        if (!screenshot.isEmpty()) {
            dialog->resize(900, 640);
            auto *tree = dialog->findChild<QTreeWidget *>("debugTreeWdg");
            QTreeWidgetItem *last = tree->topLevelItem(tree->topLevelItemCount() - 1);
            last->setExpanded(true);
            last->child(0)->setExpanded(true);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(last).center());
            QCoreApplication::processEvents();
            QVERIFY(dialog->grab().save(screenshot));
        }
        reply = block.step(2, pumpInputs(0), Documents::PumpOutputSize); // stop
        QCOMPARE(reply.events, 2u);                                      // stopped
        QCOMPARE(currentStates(dialog), QStringList{"Idle"});
        // The diagram cannot be selected while it is simulated.
        for (QGraphicsItem *item : dialog->findChild<QGraphicsView *>("graphicsView")->scene()->items())
            QVERIFY(!dynamic_cast<StateItem *>(item) || !(item->flags() & QGraphicsItem::ItemIsSelectable));

        // The block ends the run: the program is to quit.
        block.closeClient();
        QVERIFY(waitFor([] { return ApplicationExit::quitRequested(); }));
    }
    // The host's end removes the generated files.
    QVERIFY(!QFileInfo::exists(work));
}

void TestSmSimulatorDialog::impossibleChannelIsRefusedInABox_data()
{
    OrvTest::addImpossibleChannelRows(dir_.path());
}

// Without "-bgsim" the refusal of "-bgsim" (tst_orvanesimulatefailures) is
// shown in a box, before the diagram is loaded or anything is built; stderr
// has said it when the box comes.
void TestSmSimulatorDialog::impossibleChannelIsRefusedInABox()
{
    QFETCH(QString, channel);
    QFETCH(QString, reason);
    const QString out = dir_.filePath(QStringLiteral("refused"));
    QStringList boxes;
    OrvTest::StandardErrorCapture standardError;
    QVERIFY(standardError.isValid());
    SmSimulator host({"Orvane", "-simulate", "-channel", channel, "-id", "3", "-path", out,
                      dir_.filePath(QStringLiteral("pump.xml"))});
    host.setMessageFunction(
        [&](QWidget *, QMessageBox::Icon icon, const QString &, const QString &text, QMessageBox::StandardButtons) {
            boxes << QStringLiteral("%1: %2").arg(int(icon)).arg(text) << QString::fromUtf8(standardError.text());
            return QMessageBox::Ok;
        });
    QVERIFY(!host.run());
    const QString refusal = QStringLiteral("Invalid value for \" -channel \": %1").arg(reason);
    QCOMPARE(host.errorString(), refusal);
    QCOMPARE(boxes, (QStringList{QStringLiteral("%1: %2").arg(int(QMessageBox::Critical)).arg(refusal),
                                 QStringLiteral("Orvane: %1\n").arg(refusal)}));
    QVERIFY(!host.simulationDialog());
    QVERIFY(!QFileInfo::exists(out));
}

void TestSmSimulatorDialog::refusalIsWrittenBeforeTheUserIsAsked_data()
{
    QTest::addColumn<QStringList>("options"); // "<block>": the block's name, "<doc>": the document
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("shown"); // "box" (the error in it) or the log window's title
    QTest::addColumn<bool>("told");     // whether the block gets the failure handshake

    const QString log = QStringLiteral("Simulation Log (%1)").arg(dir_.filePath(QStringLiteral("pump.xml")));
    const QString noChannel = QStringLiteral("Mandatory option \" -channel \" is missing");
    QTest::newRow("no channel, dialog mode") << QStringList{"-id", "3", "<doc>"} << noChannel << "box" << false;
    QTest::newRow("no channel, background") << QStringList{"-id", "3", "-bgsim", "<doc>"} << noChannel << log << false;
    QTest::newRow("channel without its value")
        << QStringList{"-channel", "-id", "3", "<doc>"} << "Missing argument for \" -channel \""
        << "box" << false;
    QTest::newRow("impossible channel, background")
        << QStringList{"-channel", dir_.path(), "-id", "3", "-bgsim", "<doc>"}
        << "Invalid value for \" -channel \": its socket path \"" + dir_.path() + "\" is a folder, not a socket" << log
        << false;
    QTest::newRow("no -id, dialog mode") << QStringList{"-channel", "<block>", "<doc>"}
                                         << "Mandatory option \" -id \" is missing" << log << true;
}

// The box or the log window waits for the user; whoever started the host
// has read the reason on stderr by then, and that the log window waits. The log window names the document
// also when the channel is refused before the document is read.
void TestSmSimulatorDialog::refusalIsWrittenBeforeTheUserIsAsked()
{
    QFETCH(QStringList, options);
    QFETCH(QString, error);
    QFETCH(QString, shown);
    QFETCH(bool, told);
    FakeSimulationBlock block;
    QVERIFY(block.listen());
    options.replaceInStrings(QStringLiteral("<block>"), block.serverName());
    options.replaceInStrings(QStringLiteral("<doc>"), dir_.filePath(QStringLiteral("pump.xml")));
    QStringList seen; // what the user was shown, each followed by stderr so far
    OrvTest::StandardErrorCapture standardError;
    QVERIFY(standardError.isValid());
    SmSimulator host(QStringList{"Orvane", "-simulate"} + options);
    host.setMessageFunction(
        [&](QWidget *, QMessageBox::Icon, const QString &, const QString &text, QMessageBox::StandardButtons) {
            seen << QStringLiteral("box") << text << QString::fromUtf8(standardError.text());
            return QMessageBox::Ok;
        });
    // The user closes the log window once it is there.
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (qobject_cast<SimulationLogDlg *>(window) && window->isVisible()) {
                seen << window->windowTitle() << QString::fromUtf8(standardError.text());
                window->close();
            }
        }
    });
    user.start(10);
    QVERIFY(!host.run());
    QCOMPARE(host.errorString(), error);
    const QString line = QStringLiteral("Orvane: %1\n").arg(error);
    const QString wait = QStringLiteral("Orvane: the log window \"%1\" waits to be closed (the program ends then%2, "
                                        "with status 1)\n")
                             .arg(shown, told ? QStringLiteral(", or when the block closes the link") : QString());
    const QStringList expected =
        shown == QLatin1String("box") ? QStringList{shown, error, line} : QStringList{shown, line + wait};
    QCOMPARE(seen, expected);
    const FakeSimulationBlock::Handshake handshake = block.readHandshake(told ? 30000 : 0);
    QCOMPARE(handshake.complete, told);
    if (told)
        QCOMPARE(handshake.mode, 2);
}

// No block answers when the dialog starts the run: its box says so, and
// stderr too, for whoever started the host; then the program is to end.
void TestSmSimulatorDialog::dialogStartFailureIsWritten()
{
    const QString channel = FakeSimulationBlock::uniqueName();
    QStringList boxes;
    OrvTest::StandardErrorCapture standardError;
    QVERIFY(standardError.isValid());
    SmSimulator host({"Orvane", "-simulate", "-channel", channel, "-id", "3", "-path", dir_.path(),
                      dir_.filePath(QStringLiteral("pump.xml"))});
    host.setMessageFunction(
        [&](QWidget *, QMessageBox::Icon, const QString &title, const QString &text, QMessageBox::StandardButtons) {
            boxes << title + QStringLiteral(": ") + text;
            return QMessageBox::Ok;
        });
    bool failed = false;
    connect(&host, &SmSimulator::startFailed, this, [&] { failed = true; });
    QVERIFY2(host.run(), qPrintable(host.errorString()));
    QVERIFY(waitFor([&] { return failed; }, BuildTimeoutMs));
    const QString notResponding = QStringLiteral("Cannot start the simulation, the Scicos Block is not responding");
    QCOMPARE(boxes, QStringList{QStringLiteral("Connection Error: ") + notResponding});
    const QString reason = QStringLiteral("%1 (Connection timed out: no simulation block answered on channel \"%2\" "
                                          "(socket %3) within 10 s)")
                               .arg(notResponding, channel, QDir::tempPath() + QLatin1Char('/') + channel);
    QCOMPARE(host.errorString(), reason);
    QCOMPARE(QString::fromUtf8(standardError.text()), QStringLiteral("Orvane: %1\n").arg(reason));
}

ORV_TEST_MAIN(TestSmSimulatorDialog)
#include "tst_smsimulatordialog.moc"
