// A host that cannot start tells the block why with a failure handshake, says
// so on stderr and ends with status 1 once the block closes the link.
#include "Common/ApplicationSettings.h"

#include "ChannelCases.h"
#include "FakeCompiler.h"
#include "FakeSimulationBlock.h"
#include "FakeSimulationLibrary.h"
#include "OrvaneProcess.h"
#include "SimulationDocuments.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "WaitFor.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <climits>

using OrvTest::FakeCompiler;
using OrvTest::FakeSimulationBlock;
using OrvTest::FakeSimulationLibrary;
using OrvTest::OrvaneProcess;
namespace Documents = OrvTest::SimulationDocuments;

namespace {

const int BuildTimeoutMs = 240000;
// The compiler column's value for settings that name no compiler.
const int NoCompiler = -2;

} // namespace

class TestOrvaneSimulateFailures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void failureHandshake_data();
    void failureHandshake();
    void shortArgumentLists_data();
    void shortArgumentLists();
    void causeComesBeforeAFailedReport_data();
    void causeComesBeforeAFailedReport();
    void linkFailureExplainsExternalSources_data();
    void linkFailureExplainsExternalSources();
    void quitDuringTheWaitForAMissingBlock();
    void noBlockOnAPlatformWithoutWindows_data();
    void dialogModeNeedsADisplay();
    void noBlockOnAPlatformWithoutWindows();
    void impossibleChannelIsRefusedBeforeTheBuild_data();
    void impossibleChannelIsRefusedBeforeTheBuild();
    void waitedChannelIsServedLater_data();
    void waitedChannelIsServedLater();

private:
    // Starts the host for a block with options (between the channel and the
    // document) in folder; it must send the failure handshake with code and
    // end with status 1 once the block goes. Its stderr in error.
    void failToStart(const QStringList &options, const QString &document, const QString &folder, int code,
                     QString *error);
    // The same for the host started with arguments for block.
    void failToStart(FakeSimulationBlock &block, const QStringList &arguments, const QString &folder, int code,
                     QString *error);

    QTemporaryDir dir_;
    FakeCompiler compiler_;
};

void TestOrvaneSimulateFailures::initTestCase()
{
    QVERIFY(dir_.isValid());
    QVERIFY(compiler_.isValid());
    ApplicationSettings::instance()->initialise(ApplicationSettings::OrganisationName,
                                                ApplicationSettings::ApplicationName);
    QVERIFY(Documents::writePump(dir_.filePath(QStringLiteral("pump.xml"))));
    // An external source brings the access macros header into the folder.
    QVERIFY(OrvTest::writeFile(dir_.filePath(QStringLiteral("helper.c")), "int helper(void) { return 1; }\n"));
    QVERIFY(Documents::writePump(dir_.filePath(QStringLiteral("with-source.xml")),
                                 dir_.filePath(QStringLiteral("helper.c"))));
    // External files whose copies would share a name in the work folder.
    const QString other = QStringLiteral("\u65e5\u672c");
    QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("inc")) && QDir(dir_.path()).mkdir(other));
    for (const QString &name : {QStringLiteral("inc/hx.h"), other + "/hx.h", QStringLiteral("inc/sx.c"), other + "/sx.c"})
        QVERIFY(OrvTest::writeFile(dir_.filePath(name), "/* " + name.toUtf8() + " */\n"));
    QVERIFY(Documents::writePumpWithExternalFiles(dir_.filePath(QStringLiteral("two-headers.xml")),
                                                  {dir_.filePath("inc/hx.h"), dir_.filePath(other + "/hx.h")}, {}));
    QVERIFY(Documents::writePumpWithExternalFiles(dir_.filePath(QStringLiteral("two-sources.xml")), {},
                                                  {dir_.filePath("inc/sx.c"), dir_.filePath(other + "/sx.c")}));
    QVERIFY(Documents::writeWithoutInitialState(dir_.filePath(QStringLiteral("headless.xml"))));
    QVERIFY(Documents::writeHugeFrames(dir_.filePath(QStringLiteral("huge.xml"))));
    for (int multiplicity : {0, -1, INT_MIN}) {
        QVERIFY(Documents::writePumpWithLevelMultiplicity(
            dir_.filePath(QStringLiteral("level%1.xml").arg(multiplicity)), multiplicity));
    }
    QVERIFY(Documents::writeMixerCallingAnUndefinedFunction(dir_.filePath(QStringLiteral("mixer.xml"))));
    QVERIFY(Documents::writeMixerCallingAnUndefinedFunction(dir_.filePath(QStringLiteral("mixer-header-only.xml")),
                                                            Documents::NoSource));
    QVERIFY(Documents::writeMixerCallingAnUndefinedFunction(dir_.filePath(QStringLiteral("mixer-defined-nowhere.xml")),
                                                            Documents::SourceWithoutTheFunction));
    QVERIFY(OrvTest::writeFile(dir_.filePath(QStringLiteral("broken.c")), "int broken(void) { return }\n"));
    QVERIFY(Documents::writePump(dir_.filePath(QStringLiteral("broken-source.xml")),
                                 dir_.filePath(QStringLiteral("broken.c"))));
    // A library that the build delivers with a symbol that nothing defines.
    QString undefined;
    QString error;
    QVERIFY2(FakeSimulationLibrary::build(dir_.path(), QStringLiteral("undefined"), Documents::PumpInputSize,
                                          Documents::PumpOutputSize, {QStringLiteral("UNDEFINED_CALL=ext_fn")},
                                          &undefined, &error),
             qPrintable(error));
    QVERIFY(compiler_.setDelivered(undefined));
    // Code that cannot be translated, one document per kind of code.
    const struct {
        const char *name;
        Documents::CodePlace place;
        const char *code;
    } untranslatable[] = {{"entry.xml", Documents::IdleEntry, "int Index = 0; Out(flow) = Index;"},
                          {"exit.xml", Documents::IdleExit, "Out(7) = 1;"},
                          {"while.xml", Documents::IdleWhile, "Index = 1;"},
                          {"guard.xml", Documents::StartGuard, "In(level) > Index"},
                          {"action.xml", Documents::StartAction, "Event(started)(1);"},
                          {"events.xml", Documents::StartEvents, "start halt"}};
    for (const auto &document : untranslatable) {
        QVERIFY(Documents::writePumpWithCode(dir_.filePath(QLatin1String(document.name)), document.place,
                                             document.code));
    }
    // A file where the folder of generated files would have to be.
    QDir().mkpath(dir_.filePath(QStringLiteral("blocked")));
    QFile blocker(dir_.filePath(QStringLiteral("blocked/tmp_orv_gen_files")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
}

void TestOrvaneSimulateFailures::init()
{
    ApplicationSettings *settings = ApplicationSettings::instance();
    settings->setCompilerType(QStringLiteral("GCC"));
    settings->setCompilerPath(QString());
}

void TestOrvaneSimulateFailures::failureHandshake_data()
{
    QTest::addColumn<QStringList>("options"); // between the channel and the document
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("compiler"); // -1: g++, NoCompiler, else a FakeCompiler behaviour
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    const QStringList usual{"-id", "3", "-path", "out", "-bgsim"};
    QTest::newRow("-id missing") << QStringList{"-path", "out", "-bgsim", "-debug"} << "pump.xml" << -1 << 2
                                 << "Mandatory option \" -id \" is missing";
    QTest::newRow("-id not an identifier") << QStringList{"-id", "../x", "-path", "out", "-bgsim"} << "pump.xml" << -1
                                           << 2 << "only letters, digits and underscores";
    // The dialog mode loads the document into the diagram.
    QTest::newRow("dialog mode, missing document")
        << QStringList{"-id", "3", "-path", "out", "-debug"} << "nothing.xml" << -1 << 3 << "Error while loading";
    QTest::newRow("folder cannot be made")
        << QStringList{"-id", "3", "-path", dir_.filePath("blocked"), "-bgsim"} << "pump.xml" << -1 << 4
        << "Error while creating the destination files folder";
    QTest::newRow("missing document") << usual << "nothing.xml" << -1 << 3 << "Error while loading";
    QTest::newRow("frames over 16 MiB") << usual << "huge.xml" << -1 << 3 << "more than 16777216 bytes";
    QTest::newRow("failed check") << usual << "headless.xml" << -1 << 4 << "initial";
    // Sized by the check, as the target generators are, not by the frame.
    for (int multiplicity : {0, -1, INT_MIN}) {
        QTest::addRow("input of multiplicity %d", multiplicity)
            << usual << QStringLiteral("level%1.xml").arg(multiplicity) << -1 << 4
            << QStringLiteral("Orvane: Errors occurred in state machine, please check it in the editor.\n"
                              "- Input multiplicity %1 of \"level\" is below 1\n")
                   .arg(multiplicity);
    }
    // A generation error names its state or transition, its kind of code and,
    // as target generation does, the piece of code that holds a malformed
    // access (events, which target code does not read, in the whole code).
    QTest::newRow("entry action") << usual << "entry.xml" << -1 << 4
                                  << "Orvane: State Idle: Error in entry action: Malformed In in Index\n";
    QTest::newRow("exit action") << usual << "exit.xml" << -1 << 4
                                 << "Orvane: State Idle: Error in exit action: Out of range";
    QTest::newRow("while action") << usual << "while.xml" << -1 << 4
                                  << "Orvane: State Idle: Error in while action: Malformed In in Index\n";
    QTest::newRow("guard") << usual << "guard.xml" << -1 << 4
                           << "Orvane: Transition 2: Error in guard: Malformed In in In(level) > Index\n";
    QTest::newRow("transition action") << usual << "action.xml" << -1 << 4
                                       << "Orvane: Transition 2: Error in action: Malformed Event in Event(started)(1);\n";
    QTest::newRow("events") << usual << "events.xml" << -1 << 4
                            << "Orvane: Transition 2: Error in events: Invalid event name halt";
    // Refused before anything is written, naming both files as written, in
    // the order listed, and the document as given.
    const QString sameName =
        QStringLiteral("Orvane: External files \"%1\" of \"%3\" and \"%2\" of \"%3\" are different "
                       "files whose copies would take one name, \"%4\": they cannot both be "
                       "copied into \"%5\"");
    // "<row>" stands for the row's own folder.
    const QString work = QStringLiteral("<row>/out/tmp_orv_gen_files");
    QTest::newRow("two headers of one name")
        << usual << "two-headers.xml" << -1 << 4
        << sameName.arg(dir_.filePath(QStringLiteral("inc/hx.h")), dir_.filePath(QStringLiteral("\u65e5\u672c/hx.h")),
                        dir_.filePath(QStringLiteral("two-headers.xml")), "hx.h", work);
    QTest::newRow("two sources of one name")
        << usual << "two-sources.xml" << -1 << 4
        << sameName.arg(dir_.filePath(QStringLiteral("inc/sx.c")), dir_.filePath(QStringLiteral("\u65e5\u672c/sx.c")),
                        dir_.filePath(QStringLiteral("two-sources.xml")), "sx.cpp", work);
    // As after Skip in the compiler selection: told at once, nothing made.
    QTest::newRow("no compiler chosen")
        << usual << "pump.xml" << NoCompiler << 5
        << "Orvane: no compiler is chosen, so the simulation library cannot be built: choose one with \"Orvane "
           "-install\", or set \"CodeGeneration/CompilerType\" and \"CodeGeneration/CompilerPath\" in the "
           "settings\n";
    QTest::newRow("failed build") << usual << "pump.xml" << int(FakeCompiler::Fail) << 5 << "Build error:";
    QTest::newRow("failed build with an external source")
        << usual << "with-source.xml" << int(FakeCompiler::Fail) << 5 << "Build error:";
    // Named as the linker names it, before anything is loaded.
    QTest::newRow("symbol that nothing defines")
        << usual << "mixer.xml" << -1 << 5 << "undefined reference to `ext_fn'";
    QTest::newRow("library does not load")
        << usual << "pump.xml" << int(FakeCompiler::Succeed) << 6 << "Error while loading library (Load library: ";
    // Bound at the load, never at a step.
    QTest::newRow("symbol missing at the load")
        << usual << "pump.xml" << int(FakeCompiler::Deliver) << 6 << "undefined symbol: ext_fn";
}

void TestOrvaneSimulateFailures::failureHandshake()
{
    QFETCH(QStringList, options);
    QFETCH(QString, document);
    QFETCH(int, compiler);
    QFETCH(int, code);
    QFETCH(QString, message);
    if (compiler >= 0) {
        compiler_.setBehaviour(static_cast<FakeCompiler::Behaviour>(compiler));
        ApplicationSettings::instance()->setCompilerPath(compiler_.path());
    }
    // Without a display Orvane stores the g++ of PATH when none is chosen:
    // this PATH has none.
    const QByteArray path = qgetenv("PATH");
    const auto restorePath = qScopeGuard([&] { qputenv("PATH", path); });
    if (compiler == NoCompiler) {
        ApplicationSettings::instance()->setCompilerType(QString());
        qputenv("PATH", QFile::encodeName(dir_.filePath(QStringLiteral("inc"))));
    }
    // Each row runs in a folder of its own: what a failed row leaves there
    // cannot fail the rows after it.
    QTemporaryDir rowDir(dir_.filePath(QStringLiteral("row-XXXXXX")));
    QVERIFY(rowDir.isValid());
    QString error;
    failToStart(options, document, rowDir.path(), code, &error);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(error.contains(message.replace(QLatin1String("<row>"), rowDir.path())), qPrintable(error));
    const QString work = rowDir.filePath(QStringLiteral("out/tmp_orv_gen_files"));
    QVERIFY2(!QFileInfo::exists(work), qPrintable(QDir(work).entryList().join(' ')));
    if (compiler == NoCompiler)
        QVERIFY(!QFileInfo::exists(rowDir.filePath(QStringLiteral("out"))));
}

void TestOrvaneSimulateFailures::failToStart(const QStringList &options, const QString &document, const QString &folder,
                                             int code, QString *error)
{
    FakeSimulationBlock block;
    QVERIFY(block.listen());
    failToStart(block, QStringList{"-simulate", "-channel", block.serverName()} + options +
                           QStringList{dir_.filePath(document)},
                folder, code, error);
}

void TestOrvaneSimulateFailures::failToStart(FakeSimulationBlock &block, const QStringList &arguments,
                                             const QString &folder, int code, QString *error)
{
    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    orvane.start(arguments, folder);
    // A host that tells another channel ends without a word to this block.
    QVERIFY(OrvTest::waitFor([&] { return block.hasClient() || !orvane.isRunning(); }, BuildTimeoutMs));
    QVERIFY2(block.hasClient(), qPrintable(orvane.standardError()));
    const FakeSimulationBlock::Handshake handshake = block.readHandshake(BuildTimeoutMs);
    QVERIFY2(handshake.complete, qPrintable(orvane.standardError()));
    QCOMPARE(handshake.bytes, FakeSimulationBlock::word(code) + QByteArray(8, ' '));
    // The block reads the code and goes: the host ends.
    block.closeClient();
    QVERIFY(orvane.waitForFinished());
    QVERIFY(orvane.exitedNormally());
    QCOMPARE(orvane.exitCode(), 1);
    *error = orvane.standardError();
}

void TestOrvaneSimulateFailures::shortArgumentLists_data()
{
    QTest::addColumn<QStringList>("arguments"); // after "-simulate"; "<block>": the block's name
    QTest::addColumn<bool>("told");             // whether the block gets the failure handshake
    QTest::addColumn<QString>("error");

    const QString noId = QStringLiteral("Mandatory option \" -id \" is missing");
    const QString noDocument = QStringLiteral("The document to simulate is missing: it comes last, after the options");
    const QString noChannel = QStringLiteral("Mandatory option \" -channel \" is missing");
    const QString noChannelValue = QStringLiteral("Missing argument for \" -channel \"");
    QTest::newRow("no -id") << QStringList{"-channel", "<block>", "pump.xml"} << true << noId;
    QTest::newRow("no -id, -channel last") << QStringList{"-bgsim", "pump.xml", "-channel", "<block>"} << true << noId;
    QTest::newRow("no document") << QStringList{"-channel", "<block>", "-id", "3"} << true << noDocument;
    QTest::newRow("-path value last") << QStringList{"-channel", "<block>", "-id", "3", "-path", "out"} << true
                                      << noDocument;
    QTest::newRow("-id without its value") << QStringList{"-channel", "<block>", "-id", "-bgsim", "pump.xml"} << true
                                           << "Missing argument for \" -id \"";
    // No channel to tell: said at once, with no wait for a block.
    QTest::newRow("nothing") << QStringList{} << false << noChannel;
    QTest::newRow("only the document") << QStringList{"pump.xml"} << false << noChannel;
    QTest::newRow("no -channel") << QStringList{"-id", "3", "-path", "out", "-bgsim", "pump.xml"} << false
                                 << noChannel;
    QTest::newRow("-channel last") << QStringList{"-id", "3", "pump.xml", "-channel"} << false << noChannelValue;
    QTest::newRow("-channel before another option")
        << QStringList{"-channel", "-id", "3", "pump.xml"} << false << noChannelValue;
}

// However short the command line, the host names what is missing; a block on
// the named channel gets the failure of bad arguments, and without a channel
// nothing is waited for.
void TestOrvaneSimulateFailures::shortArgumentLists()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, told);
    QFETCH(QString, error);
    FakeSimulationBlock block;
    QVERIFY(block.listen());
    arguments.replaceInStrings(QStringLiteral("<block>"), block.serverName());
    arguments.prepend(QStringLiteral("-simulate"));
    QString standardError;
    if (told) {
        failToStart(block, arguments, dir_.path(), 2, &standardError);
        if (QTest::currentTestFailed())
            return;
    } else {
        OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
        orvane.start(arguments, dir_.path());
        QVERIFY(orvane.waitForFinished());
        QVERIFY(orvane.exitedNormally());
        QCOMPARE(orvane.exitCode(), 1);
        standardError = orvane.standardError();
    }
    QCOMPARE(standardError, QStringLiteral("Orvane: %1\n").arg(error));
    QVERIFY(!QFileInfo::exists(dir_.filePath(QStringLiteral("out"))));
}

void TestOrvaneSimulateFailures::causeComesBeforeAFailedReport_data()
{
    QTest::addColumn<QStringList>("options"); // between the channel and the document
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("cause");
    QTest::newRow("no -id") << QStringList{"-bgsim"} << "pump.xml"
                            << "Mandatory option \" -id \" is missing";
    QTest::newRow("document not found") << QStringList{"-id", "3", "-path", "out", "-bgsim"} << "nothing.xml"
                                        << "Error while loading " + dir_.filePath(QStringLiteral("nothing.xml"));
}

// Nobody serves the channel: the failure report waits for a block in vain.
// The cause is said at once, while the host still waits; then that the
// report failed, naming the channel and its socket.
void TestOrvaneSimulateFailures::causeComesBeforeAFailedReport()
{
    QFETCH(QStringList, options);
    QFETCH(QString, document);
    QFETCH(QString, cause);
    const QString channel = FakeSimulationBlock::uniqueName();
    QTemporaryDir rowDir(dir_.filePath(QStringLiteral("row-XXXXXX")));
    QVERIFY(rowDir.isValid());
    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    orvane.start(QStringList{"-simulate", "-channel", channel} + options + QStringList{dir_.filePath(document)},
                 rowDir.path());
    const QString said = QStringLiteral("Orvane: ") + cause;
    QVERIFY2(orvane.waitForStandardError(said, BuildTimeoutMs), qPrintable(orvane.standardError()));
    // The report starts its wait once the cause is written.
    QVERIFY2(!orvane.standardError().contains(QStringLiteral("reported")), qPrintable(orvane.standardError()));
    QVERIFY(orvane.waitForFinished());
    QVERIFY(orvane.exitedNormally());
    QCOMPARE(orvane.exitCode(), 1);
    const QStringList lines = orvane.standardError().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines.at(0).startsWith(said), qPrintable(lines.at(0)));
    QCOMPARE(lines.at(1), QStringLiteral("Orvane: the failure could not be reported to the block: Connection timed "
                                         "out: no simulation block answered on channel \"%1\" (socket %2) within "
                                         "10 s")
                              .arg(channel, QDir::tempPath() + QLatin1Char('/') + channel));
    QVERIFY(lines.at(2).isEmpty());
}

void TestOrvaneSimulateFailures::linkFailureExplainsExternalSources_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<bool>("explained");
    QTest::newRow("source that does not include its header") << "mixer.xml" << true;
    QTest::newRow("header without a source") << "mixer-header-only.xml" << false;
    QTest::newRow("source that does not compile") << "broken-source.xml" << false;
    QTest::newRow("function defined nowhere") << "mixer-defined-nowhere.xml" << false;
}

// g++ names the function that nothing defines, not why: where an external
// source defines it as a C++ function, the failure says how they are compiled.
void TestOrvaneSimulateFailures::linkFailureExplainsExternalSources()
{
    QFETCH(QString, document);
    QFETCH(bool, explained);
    QTemporaryDir rowDir(dir_.filePath(QStringLiteral("row-XXXXXX")));
    QVERIFY(rowDir.isValid());
    QString error;
    failToStart({"-id", "3", "-path", "out", "-bgsim"}, document, rowDir.path(), 5, &error);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(error.startsWith(QStringLiteral("Orvane: Build error:")), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("compiles external sources as C++")) == explained, qPrintable(error));
}

void TestOrvaneSimulateFailures::quitDuringTheWaitForAMissingBlock()
{
    // The failure report waits up to ten seconds for a block that is not
    // there; the termination signal ends the wait and the program. Asked for
    // before the failure, the end would come before the mode, with none.
    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    orvane.start({"-simulate", "-channel", FakeSimulationBlock::uniqueName(), "-id", "3", "-bgsim",
                  dir_.filePath(QStringLiteral("nothing.xml"))},
                 dir_.path());
    QVERIFY2(orvane.waitForStandardError(QStringLiteral("Error while loading")), qPrintable(orvane.standardError()));
    orvane.terminate();
    QVERIFY(orvane.waitForFinished());
    QVERIFY(orvane.exitedNormally());
    QCOMPARE(orvane.exitCode(), 1);
    // Cut short by the end, not by the wait's time-out.
    QVERIFY2(orvane.standardError().contains(
                 QStringLiteral("Orvane: the failure could not be reported to the block: Connection cancelled\n")),
             qPrintable(orvane.standardError()));
}

void TestOrvaneSimulateFailures::noBlockOnAPlatformWithoutWindows_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("socket"); // the path the host looked at

    const QString name = FakeSimulationBlock::uniqueName();
    QTest::newRow("offscreen, a name") << "offscreen" << name << QDir::tempPath() + QLatin1Char('/') + name;
    const QString path = dir_.filePath(QStringLiteral("absent-socket"));
    QTest::newRow("minimal, a path") << "minimal" << path << path;
}

// The caller chose a platform where no one can close the log window: the
// host gives up after the connection time-out, says where it waited and ends.
void TestOrvaneSimulateFailures::noBlockOnAPlatformWithoutWindows()
{
    QFETCH(QString, platform);
    QFETCH(QString, channel);
    QFETCH(QString, socket);
    qputenv("QT_QPA_PLATFORM", platform.toLatin1());
    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    orvane.start({"-simulate", "-channel", channel, "-id", "3", "-path", "late", "-bgsim",
                  dir_.filePath(QStringLiteral("pump.xml"))},
                 dir_.path());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QVERIFY(orvane.waitForFinished(BuildTimeoutMs));
    QVERIFY(orvane.exitedNormally());
    QCOMPARE(orvane.exitCode(), 1);
    const QString error = orvane.standardError();
    QVERIFY2(error.startsWith(QStringLiteral("Orvane: Connection timed out")), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("channel \"%1\"").arg(channel)), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("socket %1").arg(socket)), qPrintable(error));
    QVERIFY(!QFileInfo::exists(dir_.filePath(QStringLiteral("late/tmp_orv_gen_files"))));
}

// Without "-bgsim" the dialog must be shown: with no display and no platform
// chosen the host tells the block that it cannot run (an arguments failure),
// says why and ends before it builds anything.
void TestOrvaneSimulateFailures::dialogModeNeedsADisplay()
{
    FakeSimulationBlock block;
    QVERIFY(block.listen());
    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        orvane.unsetVariable(QLatin1String(name));
    orvane.start({"-simulate", "-channel", block.serverName(), "-id", "3", "-path", "nodisplay",
                  dir_.filePath(QStringLiteral("pump.xml"))},
                 dir_.path());

    const FakeSimulationBlock::Handshake handshake = block.readHandshake();
    QVERIFY2(handshake.complete, qPrintable(orvane.standardError()));
    QCOMPARE(handshake.bytes, FakeSimulationBlock::word(2) + QByteArray(8, ' '));
    block.closeClient();
    QVERIFY(orvane.waitForFinished());
    QVERIFY(orvane.exitedNormally());
    QCOMPARE(orvane.exitCode(), 1);
    QVERIFY2(orvane.standardError().contains(QStringLiteral("Orvane: the simulation dialog needs a display")),
             qPrintable(orvane.standardError()));
    QVERIFY(!QFileInfo::exists(dir_.filePath(QStringLiteral("nodisplay"))));
}

void TestOrvaneSimulateFailures::impossibleChannelIsRefusedBeforeTheBuild_data()
{
    OrvTest::addImpossibleChannelRows(dir_.path());
}

// The player's refusals (tst_simulatemode plays the same table): no block
// can ever serve such a channel, so nothing is built, nothing is reported to
// a block and no wait follows. The document cannot be read and the "-path"
// folder is not there: a refusal that came after reading the one or making
// the other would say another thing or leave the folder behind.
void TestOrvaneSimulateFailures::impossibleChannelIsRefusedBeforeTheBuild()
{
    QFETCH(QString, channel);
    QFETCH(QString, reason);
    FakeCompiler compiler;
    QVERIFY(compiler.isValid());
    compiler.setBehaviour(FakeCompiler::Fail);
    ApplicationSettings::instance()->setCompilerPath(compiler.path());
    QTemporaryDir rowDir(dir_.filePath(QStringLiteral("row-XXXXXX")));
    QVERIFY(rowDir.isValid());
    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    orvane.start({"-simulate", "-channel", channel, "-id", "3", "-path", "out", "-bgsim",
                  dir_.filePath(QStringLiteral("nothing.xml"))},
                 rowDir.path());
    QVERIFY(orvane.waitForFinished());
    QVERIFY(orvane.exitedNormally());
    QCOMPARE(orvane.exitCode(), 1);
    QCOMPARE(orvane.standardError(), QStringLiteral("Orvane: Invalid value for \" -channel \": %1\n").arg(reason));
    QVERIFY(!compiler.ran());
    QVERIFY(!QFileInfo::exists(rowDir.filePath(QStringLiteral("out"))));
}

void TestOrvaneSimulateFailures::waitedChannelIsServedLater_data()
{
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("served"); // where the block listens
    QVector<OrvTest::WaitedChannel> channels;
    QVERIFY(OrvTest::waitedChannels(dir_.path(), &channels));
    for (const OrvTest::WaitedChannel &channel : channels)
        QTest::newRow(channel.row) << channel.channel << channel.servedPath;
}

// A block may still serve these channels: the host takes them and, here
// with a document it cannot load, reports the failure to the block that
// listens once the host is past its start-up.
void TestOrvaneSimulateFailures::waitedChannelIsServedLater()
{
    QFETCH(QString, channel);
    QFETCH(QString, served);
    QTemporaryDir rowDir(dir_.filePath(QStringLiteral("row-XXXXXX")));
    QVERIFY(rowDir.isValid());
    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    orvane.start({"-simulate", "-channel", channel, "-id", "3", "-path", "out", "-bgsim",
                  dir_.filePath(QStringLiteral("nothing.xml"))},
                 rowDir.path());
    // The folder of generated files comes after the arguments' check.
    const QString work = rowDir.filePath(QStringLiteral("out/tmp_orv_gen_files"));
    QVERIFY(OrvTest::waitFor([&] { return QFileInfo::exists(work) || !orvane.isRunning(); }, 60000));
    QVERIFY2(orvane.isRunning(), qPrintable(orvane.standardError()));
    FakeSimulationBlock block;
    QVERIFY(block.listen(served));
    const FakeSimulationBlock::Handshake handshake = block.readHandshake();
    QVERIFY2(handshake.complete, qPrintable(orvane.standardError()));
    QCOMPARE(handshake.mode, 3);
    block.closeClient();
    QVERIFY(orvane.waitForFinished());
    QCOMPARE(orvane.exitCode(), 1);
    QVERIFY2(orvane.standardError().contains(QStringLiteral("Error while loading")), qPrintable(orvane.standardError()));
}

ORV_TEST_MAIN(TestOrvaneSimulateFailures)
#include "tst_orvanesimulatefailures.moc"
