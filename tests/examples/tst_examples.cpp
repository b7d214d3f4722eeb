#include "Common/CodeGenerator/SimulationCodeGenerator.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/Xml/XmlDataManager.h"

#include "CProgram.h"
#include "ErrorLines.h"
#include "LoadedSimulationLibrary.h"
#include "SharedLibraryBuild.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Every machine document under examples/ works as the README and
// docs/orvane.md show: it passes the model check, its target C from both
// batch generators, with and without -O, compiles with gcc -Wall -Wextra
// without a warning (output events defined by the header that
// docs/orvane.md names) and no statement is left untranslated, and its
// simulation library builds, loads and takes a step.
class TestExamples : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void examplesAreFound();
    void passesTheModelCheck_data();
    void passesTheModelCheck();
    void targetCodeCompiles_data();
    void targetCodeCompiles();
    void simulationLibraryLoads_data();
    void simulationLibraryLoads();

private:
    QScopedPointer<QTemporaryDir> dir_;
};

namespace {

// Lists plain names, sorted, from the directory itself; subdirectories are not searched. Callers
// add the directory to get a path.
QStringList exampleDocuments()
{
    return QDir(QStringLiteral(ORV_EXAMPLES_DIR)).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
}

void addExamples()
{
    QTest::addColumn<QString>("document");
    for (const QString &name : exampleDocuments())
        QTest::newRow(qPrintable(name)) << QDir(QStringLiteral(ORV_EXAMPLES_DIR)).filePath(name);
}

// The caller owns the machine. The tests take a null result as a failed load and show error as the
// reason.
std::unique_ptr<TopStateData> load(const QString &document, std::string *error)
{
    return std::unique_ptr<TopStateData>(XmlDataManager::load(error, OrvTest::pathText(document)));
}

} // namespace

void TestExamples::init()
{
    dir_.reset(new QTemporaryDir);
    QVERIFY(dir_->isValid());
}

// Gives a wrong or empty examples directory a failure of its own, since the other tests get their
// rows from the same list.
void TestExamples::examplesAreFound()
{
    QVERIFY(!exampleDocuments().isEmpty());
}

void TestExamples::passesTheModelCheck_data()
{
    addExamples();
}

void TestExamples::passesTheModelCheck()
{
    QFETCH(QString, document);
    std::string error;
    const std::unique_ptr<TopStateData> machine = load(document, &error);
    QVERIFY2(machine, error.c_str());
    const bool passed = machine->check();
    // Compared before passed is verified, so that a failed check shows its error lines. The second
    // test still catches a check that fails without any.
    QCOMPARE(OrvTest::takeErrorLines(*machine->errors()), QStringList());
    QVERIFY(passed);
}

// Each document gives four rows: -target and -microdaq, each without and with -O.
void TestExamples::targetCodeCompiles_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("optimized");
    for (const QString &name : exampleDocuments()) {
        for (const QString &mode : {QStringLiteral("-target"), QStringLiteral("-microdaq")}) {
            for (const bool optimized : {false, true}) {
                QTest::newRow(qPrintable(QStringLiteral("%1 %2%3").arg(name, mode, optimized ? " -O" : "")))
                    << QDir(QStringLiteral(ORV_EXAMPLES_DIR)).filePath(name) << mode << optimized;
            }
        }
    }
}

// Runs the generator as a user would from a shell, then compiles each C file it wrote on its own.
void TestExamples::targetCodeCompiles()
{
    QFETCH(QString, document);
    QFETCH(QString, mode);
    QFETCH(bool, optimized);
    QVERIFY(OrvTest::writeFile(dir_->filePath(QStringLiteral("machines.txt")), "1 " + QFile::encodeName(document)));
    QVERIFY(OrvTest::writeFile(dir_->filePath(QStringLiteral("blocks.txt")), "10 1\n"));
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("out")));

    // The relative names here work because the process starts in dir_, where the two lists and
    // "out" were just made.
    QStringList arguments{mode,
                          QStringLiteral("-descr"),
                          QStringLiteral("machines.txt"),
                          QStringLiteral("blocks.txt"),
                          QStringLiteral("-path"),
                          QStringLiteral("out")};
    if (optimized)
        arguments << QStringLiteral("-O");
    QProcess orvane;
    orvane.setWorkingDirectory(dir_->path());
    orvane.start(QStringLiteral(ORV_ORVANE_EXECUTABLE), arguments);
    // Also false when the executable cannot be started, or still runs after two minutes.
    QVERIFY(orvane.waitForFinished(120000));
    const QString errors = QString::fromLocal8Bit(orvane.readAllStandardError());
    QVERIFY2(orvane.exitStatus() == QProcess::NormalExit && orvane.exitCode() == 0, qPrintable(errors));
    // Looked for apart from the exit status, so that a run that ends with 0 but reports such a
    // statement fails too.
    const QStringList untranslated =
        errors.split(QLatin1Char('\n')).filter(QStringLiteral("cannot be translated into target code"));
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char('\n'))));

    // Compiled the way docs/orvane.md gives: output events through a header of
    // the user's own that the compiler reads first; the block file against a
    // stand-in of the block interface.
    const QString out = dir_->filePath(QStringLiteral("out"));
    // -Werror turns a warning into a failed build, and -c stops before linking, so the sources
    // need no main function.
    OrvTest::CProgram compiler(
        QStringLiteral("gcc"),
        {QStringLiteral("-std=c99"), QStringLiteral("-Wall"), QStringLiteral("-Wextra"), QStringLiteral("-Werror"),
         QStringLiteral("-c"), QStringLiteral("-include"), QStringLiteral(ORV_EXAMPLES_DIR "/orvane_events.h"),
         QStringLiteral("-I") + out, QStringLiteral("-I") + out + QStringLiteral("/orvane-ext-files"),
         QStringLiteral("-I" ORV_SCICOS_STUB_DIR)});
    const QStringList sources = QDir(out).entryList({QStringLiteral("*.c")}, QDir::Files, QDir::Name);
    // The block file has to be there with -microdaq and must be absent with -target.
    QCOMPARE(sources.contains(QStringLiteral("orvane_block.c")), mode == QStringLiteral("-microdaq"));
    for (const QString &source : sources) {
        // The object keeps the whole source name: orvane_block.c becomes orvane_block.c.o.
        QVERIFY2(compiler.build({out + QLatin1Char('/') + source}, out, source + QStringLiteral(".o")),
                 qPrintable(source + QStringLiteral(": ") + compiler.error()));
    }
}

void TestExamples::simulationLibraryLoads_data()
{
    addExamples();
}

void TestExamples::simulationLibraryLoads()
{
    QFETCH(QString, document);
    std::string error;
    const std::unique_ptr<TopStateData> machine = load(document, &error);
    QVERIFY2(machine, error.c_str());
    // The generator gets a plain pointer; machine is declared before it and so outlives it.
    SimulationCodeGenerator generator(machine.get());
    QVERIFY2(generator.generate(dir_->path()), generator.lastError().message.c_str());
    QStringList sources;
    // Only the .cpp files go to the compiler. Their names are resolved against dir_, the directory
    // given to generate(), so the build does not depend on the current directory.
    for (const QString &file : generator.generatedFiles().filter(QRegularExpression(QStringLiteral("\\.cpp$"))))
        sources << QDir(dir_->path()).absoluteFilePath(file);
    const QString path = dir_->filePath(QStringLiteral("libexample.so"));
    const OrvTest::SharedLibraryBuild build = OrvTest::buildSharedLibrary(sources, path);
    QVERIFY2(build.built, build.diagnostics.constData());

    OrvTest::LoadedSimulationLibrary library;
    QVERIFY2(library.load(path), qPrintable(library.errorString()));
    library.init();
    // One step, taken after init() with the input that the library object itself hands out.
    QVERIFY2(library.dispatch(library.input()), qPrintable(library.lastError()));
}

ORV_TEST_MAIN(TestExamples)
#include "tst_examples.moc"
