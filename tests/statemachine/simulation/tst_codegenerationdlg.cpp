#include "simulation/CodeGenerationDlg.h"
#include "simulation/CompilerType.h"
#include "simulation/DetectedCompilers.h"

#include "Common/ApplicationSettings.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/Xml/XmlDataManager.h"

#include "EndingSignals.h"
#include "FakeCompiler.h"
#include "ProcessRuns.h"
#include "SimulationDocuments.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "WaitFor.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <memory>

using OrvTest::FakeCompiler;
using OrvTest::waitFor;
namespace Documents = OrvTest::SimulationDocuments;

namespace {

const int BuildTimeoutMs = 240000;

std::unique_ptr<TopStateData> load(const QString &path)
{
    std::string error;
    return std::unique_ptr<TopStateData>(XmlDataManager::load(&error, QFile::encodeName(path).toStdString(), nullptr));
}

} // namespace

// Generate, build and load through the dialog, with g++ or a fake compiler;
// the log tells each step, and the work folder goes when it is not needed.
class TestCodeGenerationDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void generateBuildAndLoad();
    void failures_data();
    void failures();
    void oneFileListedTwiceIsBuiltOnce();
    void compilerNotFound();
    void compilerReadWhenRun();
    void generateWaitsForTheRunningBuild();
    void buildStoppedByASignalIsNoFailure();
    void logShowsTextAsWritten();

private:
    // document: the path that the dialog's messages name.
    std::unique_ptr<CodeGenerationDlg> dialog(TopStateData *machine, const QString &document = QString());
    QStringList logLines(CodeGenerationDlg &dialog) const;
    // Clicks Generate and waits for the last line of a run.
    void generate(CodeGenerationDlg &dialog);
    // Runs the dialog modally and closes it at once.
    static void runAndClose(CodeGenerationDlg &dialog);

    QTemporaryDir dir_;
    FakeCompiler compiler_;
    QStringList boxes_;
};

void TestCodeGenerationDlg::initTestCase()
{
    // The compilers that the rows kill with SIGINT would inherit it ignored
    // (a script's "cmd &" starts the test so).
    OrvTest::defaultEndingSignals();
    QVERIFY(dir_.isValid());
    QVERIFY(compiler_.isValid());
    ApplicationSettings::instance()->initialise(ApplicationSettings::OrganisationName,
                                                ApplicationSettings::ApplicationName);
    QVERIFY(Documents::writePump(dir_.filePath(QStringLiteral("pump.xml"))));
    QVERIFY(Documents::writeWithoutInitialState(dir_.filePath(QStringLiteral("headless.xml"))));
    QVERIFY(Documents::writeMixerCallingAnUndefinedFunction(dir_.filePath(QStringLiteral("mixer.xml"))));
    QVERIFY(Documents::writePumpWithCode(dir_.filePath(QStringLiteral("entry.xml")), Documents::IdleEntry,
                                         "int Index = 0; Out(flow) = Index;"));
    QVERIFY(Documents::writePumpWithCode(dir_.filePath(QStringLiteral("action.xml")), Documents::StartAction,
                                         "Out(7) = 1;"));
    QFile blocker(dir_.filePath(QStringLiteral("blocked")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    // External files whose copies share a name, and one listed twice.
    const QString other = QStringLiteral("\u65e5\u672c");
    QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("inc")) && QDir(dir_.path()).mkdir(other));
    QVERIFY(OrvTest::writeFile(dir_.filePath(QStringLiteral("inc/hx.h")), "int sx_fn(void);\n"));
    QVERIFY(OrvTest::writeFile(dir_.filePath(other + "/hx.h"), "#define OTHER_HX 1\n"));
    QVERIFY(OrvTest::writeFile(dir_.filePath(QStringLiteral("inc/sx.c")),
                               "#include \"hx.h\"\nint sx_fn(void) { return 1; }\n"));
    QVERIFY(OrvTest::writeFile(dir_.filePath(QStringLiteral("inc/sx.cpp")), "int other_fn() { return 2; }\n"));
    QVERIFY(Documents::writePumpWithExternalFiles(dir_.filePath(QStringLiteral("two-headers.xml")),
                                                  {dir_.filePath("inc/hx.h"), dir_.filePath(other + "/hx.h")}, {}));
    QVERIFY(Documents::writePumpWithExternalFiles(dir_.filePath(QStringLiteral("two-sources.xml")), {},
                                                  {dir_.filePath("inc/sx.c"), dir_.filePath("inc/sx.cpp")}));
    QVERIFY(OrvTest::writeFile(dir_.filePath(QStringLiteral("inc/Pump.h")), "int sx_fn(void);\n"));
    QVERIFY(Documents::writePumpWithExternalFiles(dir_.filePath(QStringLiteral("generated-name.xml")),
                                                  {dir_.filePath("inc/Pump.h")}, {}));
    QVERIFY(Documents::writePumpWithExternalFiles(dir_.filePath(QStringLiteral("listed-twice.xml")),
                                                  {dir_.filePath("inc/hx.h"), dir_.filePath("inc/hx.h")},
                                                  {dir_.filePath("inc/sx.c"), dir_.filePath("inc/sx.c")}));
}

void TestCodeGenerationDlg::init()
{
    boxes_.clear();
    ApplicationSettings *settings = ApplicationSettings::instance();
    settings->setCompilerType(QStringLiteral("GCC"));
    settings->setCompilerPath(QString());
    settings->setDestinationPath(dir_.filePath(QStringLiteral("out")));
}

std::unique_ptr<CodeGenerationDlg> TestCodeGenerationDlg::dialog(TopStateData *machine, const QString &document)
{
    return std::make_unique<CodeGenerationDlg>(
        machine, document, nullptr,
        [this](QWidget *, QMessageBox::Icon, const QString &title, const QString &text, QMessageBox::StandardButtons) {
            boxes_ << title + ": " + text;
            return QMessageBox::Ok;
        });
}

QStringList TestCodeGenerationDlg::logLines(CodeGenerationDlg &dialog) const
{
    return dialog.findChild<QPlainTextEdit *>("logTe")->toPlainText().split(QLatin1Char('\n'));
}

void TestCodeGenerationDlg::generate(CodeGenerationDlg &dialog)
{
    dialog.findChild<QPushButton *>("clearBtn")->click();
    QVERIFY(dialog.findChild<QPlainTextEdit *>("logTe")->toPlainText().isEmpty());
    dialog.findChild<QPushButton *>("generateBtn")->click();
    // A run ends with its loaded library or with an error line.
    QVERIFY(waitFor(
        [&] {
            const QString text = dialog.findChild<QPlainTextEdit *>("logTe")->toPlainText();
            return text.contains(QStringLiteral("Library loaded")) || text.contains(QStringLiteral("Cannot")) ||
                   text.contains(QStringLiteral("Error")) || text.contains(QStringLiteral("Build failed")) ||
                   text.contains(QStringLiteral("Build error"));
        },
        BuildTimeoutMs));
}

void TestCodeGenerationDlg::generateBuildAndLoad()
{
    auto machine = load(dir_.filePath(QStringLiteral("pump.xml")));
    QVERIFY(machine);
    const QString work = dir_.filePath(QStringLiteral("out/tmp_orv_gen_files"));
    {
        auto dlg = dialog(machine.get());
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Pump"));
        QCOMPARE(dlg->findChild<QLineEdit *>("dstFolderLe")->text(), dir_.filePath(QStringLiteral("out")));
        generate(*dlg);
        QCOMPARE(logLines(*dlg), (QStringList{"Start code generation for Pump", "Start generation in " + work,
                                              "Build done", "Start loading library Pump.so", "Library loaded"}));
        // The library stays loaded for Simulate, and the dialog accepted.
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        QVERIFY(dlg->isLibraryLoaded());
        QDateTime built;
        QVERIFY(dlg->libraryLastModified(built));
        QVERIFY(QFileInfo::exists(work + "/Pump.so"));

        // A second run releases and cleans the first one's library first.
        generate(*dlg);
        QCOMPARE(logLines(*dlg).last(), QStringLiteral("Library loaded"));
        QVERIFY(dlg->isLibraryLoaded());
        QVERIFY(boxes_.isEmpty());
    }
    // The folder goes with the dialog; the destination is kept.
    QVERIFY(!QFileInfo::exists(work));
    QCOMPARE(ApplicationSettings::instance()->destinationPath(), dir_.filePath(QStringLiteral("out")));
}

void TestCodeGenerationDlg::failures_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("compiler"); // -1: g++, -2: a missing compiler, else a FakeCompiler behaviour
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QStringList>("lastLines");

    const QString out = QStringLiteral("out");
    QTest::newRow("folder cannot be made")
        << "pump.xml" << -1 << "blocked"
        << QStringList{"Cannot create the destination folder " + dir_.filePath("blocked/tmp_orv_gen_files")};
    // A generation error is a line of its own, its message whole.
    QTest::newRow("generation fails")
        << "headless.xml" << -1 << out
        << QStringList{"Error: Errors occurred in state machine, please check it in the editor."};
    // A translation error names its state or transition, its kind of code and
    // the piece of code that holds a malformed access, as target generation
    // does.
    QTest::newRow("entry action cannot be translated")
        << "entry.xml" << -1 << out << QStringList{"Error: State Idle: Error in entry action: Malformed In in Index"};
    QTest::newRow("transition action cannot be translated")
        << "action.xml" << -1 << out << QStringList{"Error: Transition 2: Error in action: Out of range"};
    // Copies of external files share the work folder: names stay as written,
    // in the order listed, and the document is named by its path.
    const QString sameName = QStringLiteral("Error: External files \"%1\" of \"%3\" and \"%2\" of \"%3\" are different "
                                            "files whose copies would take one name, \"%4\": they cannot both be "
                                            "copied into \"%5\"");
    const QString work = dir_.filePath(QStringLiteral("out/tmp_orv_gen_files"));
    QTest::newRow("two headers of one name")
        << "two-headers.xml" << -1 << out
        << QStringList{sameName.arg(dir_.filePath(QStringLiteral("inc/hx.h")),
                                    dir_.filePath(QStringLiteral("\u65e5\u672c/hx.h")),
                                    dir_.filePath(QStringLiteral("two-headers.xml")), "hx.h", work)};
    // A C source is copied as C++.
    QTest::newRow("two sources of one copy")
        << "two-sources.xml" << -1 << out
        << QStringList{sameName.arg(dir_.filePath(QStringLiteral("inc/sx.c")),
                                    dir_.filePath(QStringLiteral("inc/sx.cpp")),
                                    dir_.filePath(QStringLiteral("two-sources.xml")), "sx.cpp", work)};
    // The class header of the machine would be replaced.
    QTest::newRow("header named like a generated file")
        << "generated-name.xml" << -1 << out
        << QStringList{QStringLiteral("Error: External file \"Pump.h\" of \"%1\" (%2) has the name of the generated "
                                      "file \"Pump.h\": it cannot be copied into \"%3\"")
                           .arg(dir_.filePath(QStringLiteral("generated-name.xml")),
                                dir_.filePath(QStringLiteral("inc/Pump.h")), work)};
    QTest::newRow("compiler fails") << "pump.xml" << int(FakeCompiler::Fail) << out
                                    << QStringList{"Build failed: " + FakeCompiler::failureErrorOutput().trimmed(),
                                                   FakeCompiler::failureOutput().trimmed()};
    // The editor would load it and run it in its own process. The log says
    // how the external source that leaves it undefined is compiled.
    QTest::newRow("symbol that nothing defines")
        << "mixer.xml" << -1 << out
        << QStringList{"Build failed: ", "undefined reference to `ext_fn'", "ld returned 1 exit status",
                       "compiles external sources as C++"};
    QTest::newRow("compiler crashes") << "pump.xml" << int(FakeCompiler::Crash) << out << QStringList{"Build error: "};
    QTest::newRow("library does not load")
        << "pump.xml" << int(FakeCompiler::Succeed) << out
        << QStringList{"Build done", "Start loading library Pump.so", "Cannot load library: "};
    QTest::newRow("no compiler") << "pump.xml" << -2 << out << QStringList{"Cannot build library: "};
}

void TestCodeGenerationDlg::failures()
{
    QFETCH(QString, document);
    QFETCH(int, compiler);
    QFETCH(QString, destination);
    QFETCH(QStringList, lastLines);
    if (compiler >= 0) {
        compiler_.setBehaviour(static_cast<FakeCompiler::Behaviour>(compiler));
        ApplicationSettings::instance()->setCompilerPath(compiler_.path());
    } else if (compiler == -2) {
        ApplicationSettings::instance()->setCompilerPath(dir_.filePath(QStringLiteral("no-compiler")));
    }
    ApplicationSettings::instance()->setDestinationPath(dir_.filePath(destination));
    auto machine = load(dir_.filePath(document));
    QVERIFY(machine);
    auto dlg = dialog(machine.get(), dir_.filePath(document));
    QSignalSpy errors(dlg.get(), &CodeGenerationDlg::error);
    generate(*dlg);
    // The expected pieces end the log, in order.
    const QString log = dlg->findChild<QPlainTextEdit *>("logTe")->toPlainText();
    int at = 0;
    for (const QString &piece : lastLines) {
        at = log.indexOf(piece, at);
        QVERIFY2(at >= 0, qPrintable(log));
    }
    QVERIFY2(log.mid(at).count(QLatin1Char('\n')) <= 3, qPrintable(log));
    // Only a failed generation is signalled as an error of the machine.
    const bool generationError = lastLines.first().startsWith(QLatin1String("Error: "));
    QCOMPARE(errors.count(), generationError ? 1 : 0);
    if (generationError)
        QCOMPARE(logLines(*dlg).last(), lastLines.first());
    QVERIFY(!dlg->isLibraryLoaded());
    QCOMPARE(dlg->result(), int(QDialog::Rejected));
    // Failures are red.
    QVERIFY(dlg->findChild<QPlainTextEdit *>("logTe")->document()->toHtml().contains(QStringLiteral("#ff0000")));
    QVERIFY2(!QFileInfo::exists(dir_.filePath(QStringLiteral("out/tmp_orv_gen_files"))),
             qPrintable(QDir(dir_.filePath(QStringLiteral("out/tmp_orv_gen_files"))).entryList().join(' ')));
}

// One file listed twice is one copy, compiled once.
void TestCodeGenerationDlg::oneFileListedTwiceIsBuiltOnce()
{
    auto machine = load(dir_.filePath(QStringLiteral("listed-twice.xml")));
    QVERIFY(machine);
    auto dlg = dialog(machine.get());
    generate(*dlg);
    QVERIFY2(dlg->isLibraryLoaded(), qPrintable(logLines(*dlg).join(QLatin1Char('\n'))));
}

void TestCodeGenerationDlg::runAndClose(CodeGenerationDlg &dialog)
{
    QTimer::singleShot(0, &dialog, &QDialog::reject);
    dialog.exec();
}

void TestCodeGenerationDlg::compilerNotFound()
{
    ApplicationSettings::instance()->setCompilerPath(dir_.filePath(QStringLiteral("no-compiler")));
    auto dlg = dialog(nullptr);
    runAndClose(*dlg);
    QCOMPARE(boxes_, QStringList{"ERROR: Compiler not found, please select the compiler to simulate."});
    QCOMPARE(dlg->findChild<QLineEdit *>("compilerLe")->text(), QStringLiteral("Not found!"));
}

// The editor window makes its dialog before the start-up check configures a
// compiler: each run shows the compiler configured then.
void TestCodeGenerationDlg::compilerReadWhenRun()
{
    ApplicationSettings *settings = ApplicationSettings::instance();
    settings->setCompilerType(QString());
    auto dlg = dialog(nullptr);
    settings->setCompilerType(QStringLiteral("GCC"));
    settings->setCompilerPath(compiler_.path());
    runAndClose(*dlg);
    QCOMPARE(dlg->findChild<QLineEdit *>("compilerLe")->text(), compiler_.path());
    settings->setCompilerPath(QString());
    runAndClose(*dlg);
    QCOMPARE(dlg->findChild<QLineEdit *>("compilerLe")->text(), DetectedCompilers().executablePath(CompilerType::GCC));
    QVERIFY(boxes_.isEmpty());
}

// Generate is refused while the compiler of the last one runs: a second run
// would remove the sources it reads. The dialog going (the editor closed,
// the program ended) stops the compiler with every process it started.
void TestCodeGenerationDlg::generateWaitsForTheRunningBuild()
{
    ApplicationSettings::instance()->setCompilerPath(compiler_.path());
    auto machine = load(dir_.filePath(QStringLiteral("pump.xml")));
    QVERIFY(machine);
    const QDir work(dir_.filePath(QStringLiteral("out/tmp_orv_gen_files")));
    QList<qint64> compiler;
    {
        compiler_.setBehaviour(FakeCompiler::Hold);
        auto dlg = dialog(machine.get());
        auto *generateBtn = dlg->findChild<QPushButton *>("generateBtn");
        generateBtn->click();
        QVERIFY(!generateBtn->isEnabled());
        QVERIFY(waitFor([&] { return !compiler_.heldProcesses().isEmpty(); }, BuildTimeoutMs));
        compiler = compiler_.heldProcesses();
        const QStringList sources = work.entryList(QDir::Files);
        QVERIFY(!sources.isEmpty());
        generateBtn->click();
        QCOMPARE(logLines(*dlg).count(QStringLiteral("Start code generation for Pump")), 1);
        QCOMPARE(work.entryList(QDir::Files), sources);
    }
    QVERIFY2(waitFor([&] { return !OrvTest::anyProcessRuns(compiler); }), "a compiler process still runs");
    // The end of a build gives the button back.
    compiler_.setBehaviour(FakeCompiler::Fail);
    auto dlg = dialog(machine.get());
    generate(*dlg);
    QVERIFY(dlg->findChild<QPushButton *>("generateBtn")->isEnabled());
}

// Someone stopped the compiler: the log says so, not as a failure, and the
// folder goes as after a failed build.
void TestCodeGenerationDlg::buildStoppedByASignalIsNoFailure()
{
    ApplicationSettings::instance()->setCompilerPath(compiler_.path());
    compiler_.setBehaviour(FakeCompiler::Hold);
    auto machine = load(dir_.filePath(QStringLiteral("pump.xml")));
    QVERIFY(machine);
    auto dlg = dialog(machine.get());
    dlg->findChild<QPushButton *>("generateBtn")->click();
    QVERIFY(waitFor([&] { return !compiler_.heldProcesses().isEmpty(); }, BuildTimeoutMs));
    QVERIFY(::kill(pid_t(compiler_.heldProcesses().first()), SIGINT) == 0);
    QVERIFY(waitFor([&] { return dlg->findChild<QPushButton *>("generateBtn")->isEnabled(); }, BuildTimeoutMs));
    QCOMPARE(logLines(*dlg).last(), QStringLiteral("The build was stopped (the compiler ended by SIGINT)"));
    QVERIFY(!dlg->findChild<QPlainTextEdit *>("logTe")->document()->toHtml().contains(QStringLiteral("#ff0000")));
    QVERIFY(!dlg->isLibraryLoaded());
    QVERIFY(!QFileInfo::exists(dir_.filePath(QStringLiteral("out/tmp_orv_gen_files"))));
}

void TestCodeGenerationDlg::logShowsTextAsWritten()
{
    ApplicationSettings::instance()->setDestinationPath(dir_.filePath(QStringLiteral("a<b>&c")));
    compiler_.setBehaviour(FakeCompiler::Fail);
    ApplicationSettings::instance()->setCompilerPath(compiler_.path());
    auto machine = load(dir_.filePath(QStringLiteral("pump.xml")));
    auto dlg = dialog(machine.get());
    generate(*dlg);
    QVERIFY(
        logLines(*dlg).contains("Start generation in " + dir_.filePath(QStringLiteral("a<b>&c/tmp_orv_gen_files"))));
}

ORV_TEST_MAIN(TestCodeGenerationDlg)
#include "tst_codegenerationdlg.moc"
