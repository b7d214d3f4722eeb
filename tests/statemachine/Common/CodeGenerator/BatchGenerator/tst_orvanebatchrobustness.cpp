#include "BatchFixture.h"

#include "CProgram.h"
#include "ChildProcess.h"
#include "EndlessFifo.h"
#include "MachineDocumentText.h"
#include "NonRegularFiles.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include "files/BoundedRead.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <vector>

using namespace OrvTest;

// The real Orvane program on hostile and careless input: documents nested
// too deep, machines that fail in the middle of a run, paths that would end
// the banner comment, file names in UTF-8.
class TestOrvaneBatchRobustness : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void nesting_data();
    void nesting();
    void failedMachineLeavesNoFile_data();
    void failedMachineLeavesNoFile();
    void pathCannotEndTheBannerComment();
    void documentNamedInUtf8();
    void oversizedFilesAreRefused_data();
    void oversizedFilesAreRefused();
    void fileSizeLimitFailsWithReason();
    void failedWriteKeepsTheEarlierFile_data();
    void failedWriteKeepsTheEarlierFile();
    void generatedNameOnNoFileIsRefused_data();
    void generatedNameOnNoFileIsRefused();
    void earlierOutputOnNoFileIsRefused_data();
    void earlierOutputOnNoFileIsRefused();
    void landingLockOfTheCopiesCheckedFirst_data();
    void landingLockOfTheCopiesCheckedFirst();
    void machineIndexes_data();
    void machineIndexes();

private:
    using Run = Batch::OrvaneRun;
    Run orvane(const QStringList &arguments, const QStringList &variables = QStringList())
    {
        return Batch::runOrvane(QStringLiteral(ORV_ORVANE_EXECUTABLE), dir_->path(), arguments, variables);
    }
    QString path(const QString &name) const { return dir_->filePath(name); }
    QByteArray read(const QString &name) const { return readFile(path(name)); }
    // mixer.xml with the source ext.c to copy at generation, which the run
    // lists in the fragment of external files.
    void addExternalSourceToMixer();
    // Orvane run in a forked child in the test's folder, with the default
    // action of SIGXFSZ (which ends a process) and no file larger than
    // fileSizeLimit bytes when it is above 0. A root test runs it as "nobody"
    // when asked, for whom a read-only file is read-only.
    Run limitedOrvane(const QStringList &arguments, rlim_t fileSizeLimit, bool asUser = false);
    // The description files of an earlier run and of a later one whose
    // common header or block file is larger.
    struct Descriptions
    {
        QByteArray machines;
        QByteArray blocks;
        QByteArray laterMachines;
        QByteArray laterBlocks;
    };
    static Descriptions earlierAndLaterRun(const QString &mode, const QString &failure);

    QScopedPointer<QTemporaryDir> dir_;
};

void TestOrvaneBatchRobustness::init()
{
    dir_.reset(new QTemporaryDir);
    QVERIFY(dir_->isValid());
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("out")));
    for (const QString &name : {QStringLiteral("heater.xml"), QStringLiteral("mixer.xml")})
        QVERIFY(QFile::copy(Batch::document(name), path(name)));
}

void TestOrvaneBatchRobustness::nesting_data()
{
    QTest::addColumn<int>("levels");
    QTest::addColumn<QString>("error");

    QTest::newRow("90 levels") << 90 << QString();
    QTest::newRow("5,000 levels") << 5000
                                  << QStringLiteral("Orvane: deep.xml: StateMachine node at line 307 is nested deeper "
                                                    "than 100 levels of super states");
}

// A document nested deeper than the limit is refused at once with a located
// message (it used to overflow the stack); one below it generates.
void TestOrvaneBatchRobustness::nesting()
{
    QFETCH(int, levels);
    QFETCH(QString, error);
    QVERIFY(writeFile(path(QStringLiteral("deep.xml")), nestedMachineDocument(levels)));
    QVERIFY(Batch::writeDescriptions(dir_->path(), "1 deep.xml\n", "10 1\n"));
    const Run run = orvane({"-target", "-descr", "machines.txt", "blocks.txt", "-path", "out"});
    QCOMPARE(run.errors, error);
    QCOMPARE(run.exitCode, error.isEmpty() ? 0 : 1);
    if (error.isEmpty()) {
        QVERIFY(read(QStringLiteral("out/orvane_1.c")).contains("S180"));
        QVERIFY(CProgram(QStringLiteral("gcc"), {"-std=c99", "-Wall", "-Werror", "-Wno-unused-function", "-fsyntax-only"})
                    .build({path(QStringLiteral("out/orvane_1.c"))}, path(QStringLiteral("out")), QStringLiteral("deep.o")));
    }
}

void TestOrvaneBatchRobustness::failedMachineLeavesNoFile_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");

    QTest::newRow("untranslatable action") << "entryAction=\"Out(level) = 0;\"" << "entryAction=\"Out(nowhere) = 0;\"";
    QTest::newRow("missing external file")
        << "<SourceFiles/>" << "<SourceFiles><Attribute file=\"gone.c\" onSimulation=\"1\" onGeneration=\"1\"/></SourceFiles>";
}

// Machine 1 generates, the flat machine 2 fails: machine 1's files stay, none
// of machine 2's is written, not even an empty "orvane-ext-files".
void TestOrvaneBatchRobustness::failedMachineLeavesNoFile()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QByteArray mixer = read(QStringLiteral("mixer.xml"));
    QVERIFY(mixer.contains(from.toLatin1()));
    QVERIFY(writeFile(path(QStringLiteral("broken.xml")), mixer.replace(from.toLatin1(), to.toLatin1())));
    QVERIFY(Batch::writeDescriptions(dir_->path(), "1 heater.xml\n2 broken.xml\n", "10 1\n11 2\n"));
    const Run run = orvane({"-target", "-descr", "machines.txt", "blocks.txt", "-path", "out"});
    QVERIFY2(run.errors.startsWith("Orvane: broken.xml: "), qPrintable(run.errors));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(Batch::fileNames(path(QStringLiteral("out"))),
             QStringList({"orvane_1.c", "orvane_1.h", "orvane_1_inout.h", "orvane_1_utils.h"}));
}

// Paths are written into the banner comments of generated files: a folder
// named "q*" with a line feed and a definition below it can neither end the
// comment nor add a line of code.
void TestOrvaneBatchRobustness::pathCannotEndTheBannerComment()
{
    const QString out = path(QStringLiteral("q*/\n#define INJECTED 1"));
    QVERIFY(QDir().mkpath(out));
    QVERIFY(Batch::writeDescriptions(dir_->path(), "1 mixer.xml\n2 heater.xml\n", "10 1\n11 2\n"));
    const Run run = orvane({"-target", "-descr", "machines.txt", "blocks.txt", "-path", out});
    QCOMPARE(run.errors, QString());
    QCOMPARE(run.exitCode, 0);
    for (const QString &name : {QStringLiteral("orvane_1.h"), QStringLiteral("orvane_1.c"), QStringLiteral("orvane_2.c")}) {
        QFile file(out + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY2(!text.contains("\n#define INJECTED"), text.constData());
        // The first comment ends where the banner ends.
        QVERIFY2(text.indexOf("*/") == text.indexOf("\n */\n") + 2, text.constData());
    }
    QVERIFY(writeFile(out + QStringLiteral("/check.c"),
                      "#include \"orvane_1.h\"\n#ifdef INJECTED\n#error injected\n#endif\n"));
    CProgram compiler(QStringLiteral("gcc"), {"-std=c99", "-Wall", "-Werror", "-Wno-unused-function", "-fsyntax-only"});
    QVERIFY2(compiler.build({out + QStringLiteral("/check.c"), out + QStringLiteral("/orvane_1.c"),
                             out + QStringLiteral("/orvane_2.c")},
                            out, QStringLiteral("check.o")),
             qPrintable(compiler.error()));
}

// A document named in UTF-8 is found by its name as the machines file
// writes it.
void TestOrvaneBatchRobustness::documentNamedInUtf8()
{
    const QString name = QStringLiteral("Mischer-\u00fc\u00df.xml");
    QVERIFY(QFile::copy(path(QStringLiteral("mixer.xml")), path(name)));
    QVERIFY(Batch::writeDescriptions(dir_->path(), "4 " + name.toUtf8() + "\n", "10 4\n"));
    const Run run = orvane({"-target", "-descr", "machines.txt", "blocks.txt", "-path", "out"},
                           {QStringLiteral("LC_ALL=C.UTF-8")});
    QCOMPARE(run.errors, QString());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(QFile::exists(path(QStringLiteral("out/orvane_4.c"))));
}

void TestOrvaneBatchRobustness::oversizedFilesAreRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error"); // %1: why the file is refused; {dir}: the test's folder
    QTest::addColumn<QString>("noFileError"); // of a device or a pipe, %1: what it is; empty: error
    QTest::addColumn<int>("exitCode");

    const QStringList target = {"-target", "-descr", "machines.txt", "blocks.txt", "-path", "out"};
    const QStringList microDaq = {"-microdaq", "-descr", "machines.txt", "blocks.txt", "-path", "out"};
    struct Reader
    {
        const char *name;
        QString file;
        QStringList arguments;
        QString error;
        int exitCode;
        QString noFileError = QString();
    };
    // The files of an earlier run that a run reads back are written again:
    // no regular file there is refused before the run writes any file.
    const Reader readers[] = {
        {"machines description", "machines.txt", target,
         "Orvane: State machines description file \"machines.txt\" refused: %1.", 1},
        {"blocks description", "blocks.txt", target, "Orvane: Blocks description file \"blocks.txt\" refused: %1.", 1},
        {"machines description of a block", "machines.txt", microDaq,
         "Orvane: State machines description file \"machines.txt\" refused: %1.", 1},
        {"types file", "types.txt", QStringList(target) << "-types" << "types.txt",
         "Orvane: Error while loading types file Cannot open the file type (%1)...using default types", 0},
        {"machine document", "mixer.xml", target, "Orvane: mixer.xml: Error while open file mixer.xml: %1", 1},
        {"external file", "ext.c", target,
         "Orvane: mixer.xml: External source file \"ext.c\" cannot be read at {dir}/ext.c (%1)", 1},
        {"customized file", "out/orvane_1_utils.h", target,
         "Orvane: mixer.xml: Cannot keep the customization section of file out/orvane_1_utils.h (it cannot be "
         "read: %1)", 1, "Orvane: mixer.xml: Cannot open file out/orvane_1_utils.h (it is a %1, not a regular file)"},
        {"list of external files", "out/orvane-ext-files/orvane-ext-files.pri", target,
         "Orvane: mixer.xml: Cannot read file out/orvane-ext-files/orvane-ext-files.pri (%1)", 1,
         "Orvane: Cannot open the list of external files out/orvane-ext-files/orvane-ext-files.pri (it is a %1, "
         "not a regular file)"},
    };
    for (const Reader &reader : readers) {
        for (const char *kind : {"sparse file", "zero device", "endless FIFO"}) {
            QTest::addRow("%s, %s", reader.name, kind)
                << reader.file << kind << reader.arguments << reader.error << reader.noFileError << reader.exitCode;
        }
    }
}

void TestOrvaneBatchRobustness::addExternalSourceToMixer()
{
    QByteArray mixer = read(QStringLiteral("mixer.xml"));
    QVERIFY(mixer.contains("<SourceFiles/>"));
    mixer.replace("<SourceFiles/>",
                  "<SourceFiles><Attribute file=\"ext.c\" onSimulation=\"1\" onGeneration=\"1\"/></SourceFiles>");
    QVERIFY(writeFile(path(QStringLiteral("mixer.xml")), mixer));
    QVERIFY(writeFile(path(QStringLiteral("ext.c")), "int ext;\n"));
}

// Every file that Orvane reads from the command line is read no further than
// the limit: a file far larger than any the programs write is refused before
// it is read (a sparse file of that size costs nothing), a stream once it
// has given more (a zero device used to be read to 2 GB, a FIFO without end).
// The device is a node in the test's folder: a fault that wrote a generated
// file over it would replace no device of the system.
void TestOrvaneBatchRobustness::oversizedFilesAreRefused()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QFETCH(QString, noFileError);
    QFETCH(int, exitCode);
    QVERIFY(Batch::writeDescriptions(dir_->path(), "1 mixer.xml\n", "10 1\n"));
    addExternalSourceToMixer();
    QVERIFY(QDir().mkpath(path(QStringLiteral("out/orvane-ext-files"))));
    QFile::remove(path(file));

    QScopedPointer<EndlessFifo> fifo;
    if (kind == QLatin1String("sparse file")) {
        QFile big(path(file));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(BoundedRead::MaxFileBytes + 1));
    } else if (kind == QLatin1String("zero device")) {
        if (::geteuid() != 0)
            QSKIP("only root makes a device node");
        QVERIFY(NonRegular::makeZeroDevice(path(file)));
    } else {
        fifo.reset(new EndlessFifo(path(file)));
        QVERIFY(fifo->isValid());
    }
    QString reason = kind == QLatin1String("sparse file")
                         ? QStringLiteral("the file holds 67108865 bytes, more than the 67108864 bytes allowed")
                         : QStringLiteral("the file holds more than the 67108864 bytes allowed");
    if (kind != QLatin1String("sparse file") && !noFileError.isEmpty()) {
        error = noFileError;
        reason = kind == QLatin1String("zero device") ? QStringLiteral("character device") : QStringLiteral("named pipe");
    }
    const Run run = orvane(arguments);
    QCOMPARE(run.errors, error.arg(reason).replace(QLatin1String("{dir}"), dir_->path()));
    QCOMPARE(run.exitCode, exitCode);
}

TestOrvaneBatchRobustness::Run TestOrvaneBatchRobustness::limitedOrvane(const QStringList &arguments,
                                                                         rlim_t fileSizeLimit, bool asUser)
{
    // Everything the child needs is made before the fork.
    const QByteArray folder = QFile::encodeName(dir_->path());
    std::vector<QByteArray> words{QByteArray(ORV_ORVANE_EXECUTABLE)};
    for (const QString &argument : arguments)
        words.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const passwd *nobody = asUser && geteuid() == 0 ? getpwnam("nobody") : nullptr;
    const uid_t uid = nobody ? nobody->pw_uid : 0;
    const gid_t gid = nobody ? nobody->pw_gid : 0;

    const ChildResult result = runInChild([&] {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit = {fileSizeLimit, fileSizeLimit};
        if (fileSizeLimit > 0 && setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(124);
        if (uid != 0 && (setgid(gid) != 0 || setuid(uid) != 0))
            _exit(125);
        if (chdir(folder.constData()) != 0)
            _exit(126);
        execv(argv.front(), argv.data());
        _exit(127);
    }, ProgramChildBoundMs);
    Run run;
    if (result.exited)
        run.exitCode = result.exitCode;
    // Sanitizer summaries may follow; the program's lines start with its name.
    const QStringList lines = QString::fromLocal8Bit(result.standardError).split(QLatin1Char('\n'));
    run.errors = lines.filter(QRegularExpression(QStringLiteral("^Orvane: "))).join(QLatin1Char('\n'));
    return run;
}

// Under a file size limit, with the default action of SIGXFSZ (which ends a
// process), the generation fails with the system's reason instead.
void TestOrvaneBatchRobustness::fileSizeLimitFailsWithReason()
{
    QVERIFY(Batch::writeDescriptions(dir_->path(), "1 mixer.xml\n", "10 1\n"));
    const QStringList arguments = {"-target", "-descr", "machines.txt", "blocks.txt", "-path", "out"};
    QCOMPARE(orvane(arguments).exitCode, 0);
    QVERIFY(QDir(path(QStringLiteral("out"))).removeRecursively() && QDir().mkpath(path(QStringLiteral("out"))));

    const Run run = limitedOrvane(arguments, 1024);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errors.contains("File too large"), qPrintable(run.errors));
    QCOMPARE(Batch::fileNames(path(QStringLiteral("out"))), QStringList());
}

void TestOrvaneBatchRobustness::failedWriteKeepsTheEarlierFile_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("error");

    const QString header = QStringLiteral("Orvane: Cannot %1 the common header out/orv.h (%2)");
    const QString block = QStringLiteral("Orvane: Cannot %1 the block file out/orvane_block.c (%2)");
    const QString readOnly = QStringLiteral("Existing file %1 is not writable");
    const QString noFile = QStringLiteral("it is a %1, not a regular file");
    QTest::newRow("common header, file size limit")
        << "-target" << "out/orv.h" << "file size limit" << header.arg("write", "File too large");
    QTest::newRow("block file, file size limit")
        << "-microdaq" << "out/orvane_block.c" << "file size limit" << block.arg("write", "File too large");
    QTest::newRow("block file, 8 KiB, a second machine and 150 blocks")
        << "-microdaq" << "out/orvane_block.c" << "8 KiB" << block.arg("write", "File too large");
    const struct
    {
        const char *name;
        const char *mode;
        QString file;
        QString error;
    } runFiles[] = {
        {"common header", "-target", "out/orv.h", header},
        {"MicroDAQ common header", "-microdaq", "out/orv.h", header},
        {"block file", "-microdaq", "out/orvane_block.c", block},
    };
    for (const auto &runFile : runFiles) {
        QTest::addRow("%s, read-only", runFile.name)
            << runFile.mode << runFile.file << "read-only" << runFile.error.arg("open", readOnly.arg(runFile.file));
        for (const char *kind : {"named pipe", "folder"})
            QTest::addRow("%s, %s", runFile.name, kind)
                << runFile.mode << runFile.file << kind << runFile.error.arg("open", noFile.arg(kind));
    }
    // The files of the machines are checked alike, with the document named.
    QTest::newRow("flat machine's utils header, read-only")
        << "-target" << "out/orvane_1_utils.h" << "read-only"
        << "Orvane: mixer.xml: Cannot open file out/orvane_1_utils.h (" + readOnly.arg("out/orvane_1_utils.h") + ")";
}

TestOrvaneBatchRobustness::Descriptions TestOrvaneBatchRobustness::earlierAndLaterRun(const QString &mode,
                                                                                  const QString &failure)
{
    Descriptions runs;
    if (failure == QLatin1String("file size limit") && mode == QLatin1String("-target")) {
        // The common header of 60 small machines gets one more, and
        // machine 1 a second instance.
        for (int index = 1; index <= 60; ++index) {
            runs.machines += QByteArray::number(index) + " flat.xml\n";
            runs.blocks += QByteArray::number(index) + ' ' + QByteArray::number(index) + '\n';
        }
        runs.laterMachines = runs.machines + "61 flat.xml\n";
        runs.laterBlocks = runs.blocks + "61 61\n62 1\n";
    } else if (failure == QLatin1String("file size limit")) {
        // The block file gets one more block.
        runs.machines = "1 heater.xml\n2 mixer.xml\n";
        runs.blocks = "10 1\n";
        for (int block = 20; block <= 60; ++block)
            runs.blocks += QByteArray::number(block) + " 2\n";
        runs.laterMachines = runs.machines;
        runs.laterBlocks = runs.blocks + "61 1\n";
    } else {
        // Three instances of the mixer, then the heater added, and with
        // "8 KiB" 146 more mixers.
        runs.machines = "1 mixer.xml\n";
        runs.blocks = "1 1\n2 1\n3 1\n";
        runs.laterMachines = runs.machines + "2 heater.xml\n";
        runs.laterBlocks = runs.blocks;
        for (int block = 4; failure == QLatin1String("8 KiB") && block < 150; ++block)
            runs.laterBlocks += QByteArray::number(block) + " 1\n";
        runs.laterBlocks += "150 2\n";
    }
    return runs;
}

// A run that cannot write the common header or the block file leaves both
// earlier files as they were, byte for byte, and says why: the two are
// written together, whole or not at all. A path that cannot take the file
// (read-only, no regular file) is refused before any file of the run
// changes. A file size limit is met only in writing: at the earlier file's
// size, which every machine file stays within, or at 8 KiB, where the larger
// block file does not fit; the machines' files are written by then.
void TestOrvaneBatchRobustness::failedWriteKeepsTheEarlierFile()
{
    QFETCH(QString, mode);
    QFETCH(QString, file);
    QFETCH(QString, failure);
    QFETCH(QString, error);
    if (failure == QLatin1String("read-only") && geteuid() == 0 && !getpwnam("nobody"))
        QSKIP("root may write a read-only file, and there is no user \"nobody\" to run as");

    QVERIFY(writeFile(path(QStringLiteral("flat.xml")), flatMachineDocument(2)));
    // The user that the runs take may write the folders.
    const QFile::Permissions everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                        QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                        QFile::ExeOther;
    QVERIFY(QFile::setPermissions(dir_->path(), everyone) && QFile::setPermissions(path("out"), everyone));
    const Descriptions runs = earlierAndLaterRun(mode, failure);
    QVERIFY(Batch::writeDescriptions(dir_->path(), runs.machines, runs.blocks));
    const QStringList arguments = {mode, "-descr", "machines.txt", "blocks.txt", "-path", "out"};
    const Run earlier = limitedOrvane(arguments, 0, true);
    QCOMPARE(earlier.errors, QString());
    QCOMPARE(earlier.exitCode, 0);
    QVERIFY(!read(file).isEmpty());

    QVERIFY(Batch::writeDescriptions(dir_->path(), runs.laterMachines, runs.laterBlocks));
    rlim_t limit = 0;
    if (failure == QLatin1String("file size limit"))
        limit = rlim_t(read(file).size());
    else if (failure == QLatin1String("8 KiB"))
        limit = 8 * 1024;
    else if (failure == QLatin1String("read-only"))
        QVERIFY(QFile::setPermissions(path(file), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    else
        QVERIFY(QFile::remove(path(file)) && NonRegular::make(failure, path(file)));
    const QMap<QString, QByteArray> before = NonRegular::entries(path(QStringLiteral("out")));
    const Run run = limitedOrvane(arguments, limit, true);
    QCOMPARE(run.errors, error);
    QCOMPARE(run.exitCode, 1);

    const QMap<QString, QByteArray> after = NonRegular::entries(path(QStringLiteral("out")));
    QStringList kept = {QStringLiteral("orv.h"), QStringLiteral("orvane_block.c")};
    if (limit == 0) {
        QCOMPARE(after.keys(), before.keys());
        kept = before.keys();
    }
    for (const QString &name : qAsConst(kept))
        QVERIFY2(after.value(name) == before.value(name), qPrintable(name + " changed"));
}

void TestOrvaneBatchRobustness::machineIndexes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QByteArray>("machines");
    QTest::addColumn<QByteArray>("blocks");
    QTest::addColumn<QString>("error"); // empty when the run succeeds
    QTest::addColumn<QString>("source"); // the machine's source of a run that succeeds

    const QString invalid = QStringLiteral(" contains an invalid state machine description index at line 2: -1 is "
                                           "negative.");
    for (const char *mode : {"-target", "-microdaq"}) {
        QTest::addRow("%s, -1 in the machines file", mode)
            << mode << QByteArray("1 heater.xml\n-1 mixer.xml\n") << QByteArray("10 1\n11 -1\n")
            << "Orvane: State machines description file \"machines.txt\"" + invalid << QString();
        QTest::addRow("%s, -1 in the blocks file", mode)
            << mode << QByteArray("1 mixer.xml\n") << QByteArray("10 1\n11 -1\n")
            << "Orvane: Blocks description file \"blocks.txt\"" + invalid << QString();
        QTest::addRow("%s, 0", mode) << mode << QByteArray("0 mixer.xml\n") << QByteArray("10 0\n") << QString()
                                     << "orvane_0.c";
        QTest::addRow("%s, 01", mode) << mode << QByteArray("01 mixer.xml\n") << QByteArray("10 01\n") << QString()
                                      << "orvane_1.c";
        QTest::addRow("%s, +1", mode) << mode << QByteArray("+1 mixer.xml\n") << QByteArray("10 +1\n") << QString()
                                      << "orvane_1.c";
    }
}

// A machine index names the machine's files and C functions
// ("orvane_init_1"): a negative one, in either description, is refused
// before anything is written, with the file and the line; a sign or a
// leading zero is read as written, and 0 is an index.
void TestOrvaneBatchRobustness::machineIndexes()
{
    QFETCH(QString, mode);
    QFETCH(QByteArray, machines);
    QFETCH(QByteArray, blocks);
    QFETCH(QString, error);
    QFETCH(QString, source);
    QVERIFY(Batch::writeDescriptions(dir_->path(), machines, blocks));
    const Run run = orvane({mode, "-descr", "machines.txt", "blocks.txt", "-path", "out"});
    QCOMPARE(run.errors, error);
    QCOMPARE(run.exitCode, error.isEmpty() ? 0 : 1);
    if (!error.isEmpty()) {
        QCOMPARE(Batch::fileNames(path(QStringLiteral("out"))), QStringList());
        return;
    }
    QStringList sources = {path("out/" + source)};
    if (mode == QLatin1String("-microdaq"))
        sources << path(QStringLiteral("out/orvane_block.c"));
    CProgram compiler(QStringLiteral("gcc"), {"-std=c99", "-Wall", "-Werror", "-Wno-unused-function",
                                               "-fsyntax-only", "-I" + Batch::stubHeaders()});
    QVERIFY2(compiler.build(sources, path(QStringLiteral("out")), QStringLiteral("check.o")),
             qPrintable(compiler.error()));
}

void TestOrvaneBatchRobustness::generatedNameOnNoFileIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("linked");
    QTest::newRow("link to a device node") << "character device" << true;
    QTest::newRow("link to a named pipe") << "named pipe" << true;
    QTest::newRow("named pipe") << "named pipe" << false;
}

// A generated name that is, or links to, a device or a pipe in the test's own
// folder is refused before any file of the machine is written; the thing
// stays as it was.
void TestOrvaneBatchRobustness::generatedNameOnNoFileIsRefused()
{
    QFETCH(QString, kind);
    QFETCH(bool, linked);
    if (kind == QLatin1String("character device") && ::geteuid() != 0)
        QSKIP("only root makes a device node");
    const QString source = path(QStringLiteral("out/orvane_1.c"));
    const QString thing = linked ? path(kind) : source;
    QVERIFY(NonRegular::make(kind, thing));
    if (linked)
        QVERIFY(QFile::link(thing, source));
    const QString identity = NonRegular::identity(thing);
    QVERIFY(Batch::writeDescriptions(dir_->path(), "1 heater.xml\n", "10 1\n"));
    const Run run = orvane({"-target", "-descr", "machines.txt", "blocks.txt", "-path", "out"});
    QCOMPARE(run.errors, QStringLiteral("Orvane: heater.xml: Cannot open file out/orvane_1.c (it is a %1, not a "
                                        "regular file)").arg(kind));
    QCOMPARE(run.exitCode, 1);
    const QDir::Filters everything = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    QCOMPARE(QDir(path(QStringLiteral("out"))).entryList(everything), QStringList{"orvane_1.c"});
    QCOMPARE(NonRegular::identity(thing), identity);
    QCOMPARE(QFileInfo(source).isSymLink(), linked);
}

void TestOrvaneBatchRobustness::earlierOutputOnNoFileIsRefused_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("error");

    const QString machineFile = QStringLiteral("Orvane: %1: Cannot open file %2 (it is a named pipe, not a regular file)");
    for (const QString mode : {"-target", "-microdaq"}) {
        const QString flat = QStringLiteral("out/orvane_1_utils.h");
        const QString hierarchical = QStringLiteral("out/orvane_2_utils.h");
        const QString list = QStringLiteral("out/orvane-ext-files/orvane-ext-files.") +
                             (mode == QLatin1String("-target") ? "pri" : "mk");
        QTest::addRow("%s, utils header of a flat machine", qPrintable(mode))
            << mode << flat << machineFile.arg("mixer.xml", flat);
        QTest::addRow("%s, utils header of a hierarchical machine", qPrintable(mode))
            << mode << hierarchical << machineFile.arg("heater.xml", hierarchical);
        QTest::addRow("%s, list of external files", qPrintable(mode))
            << mode << list
            << QStringLiteral("Orvane: Cannot open the list of external files %1 (it is a named pipe, not a regular "
                              "file)").arg(list);
    }
}

// A run reads the user's section of each utils header and the list of
// external files of the earlier runs before it replaces them: a named pipe
// there that nobody writes would hold it in open() for ever, after the
// machines of lower index were replaced. It is refused before any file of the
// run is written, as at the common header, and stays.
void TestOrvaneBatchRobustness::earlierOutputOnNoFileIsRefused()
{
    QFETCH(QString, mode);
    QFETCH(QString, file);
    QFETCH(QString, error);
    addExternalSourceToMixer();
    QVERIFY(Batch::writeDescriptions(dir_->path(), "1 mixer.xml\n2 heater.xml\n", "10 1\n11 2\n"));
    const QStringList arguments = {mode, "-descr", "machines.txt", "blocks.txt", "-path", "out"};
    const Run earlier = orvane(arguments);
    QCOMPARE(earlier.errors, QString());
    QCOMPARE(earlier.exitCode, 0);

    QVERIFY(QFile::remove(path(file)) && NonRegular::make(QStringLiteral("named pipe"), path(file)));
    const QMap<QString, QByteArray> before = NonRegular::entries(path(QStringLiteral("out")));
    const Run run = limitedOrvane(arguments, 0);
    QCOMPARE(run.errors, error);
    QCOMPARE(run.exitCode, 1);
    const QMap<QString, QByteArray> after = NonRegular::entries(path(QStringLiteral("out")));
    QCOMPARE(after.keys(), before.keys());
    for (const QString &name : before.keys())
        QVERIFY2(after.value(name) == before.value(name), qPrintable(name + " changed"));
}

void TestOrvaneBatchRobustness::landingLockOfTheCopiesCheckedFirst_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("-target") << "-target";
    QTest::newRow("-microdaq") << "-microdaq";
}

// The landing lock of the folder of the copies of external files, which only
// the second machine writes, is checked with the run's other paths: a named
// pipe there is refused before the first machine's files are written, and
// stays.
void TestOrvaneBatchRobustness::landingLockOfTheCopiesCheckedFirst()
{
    QFETCH(QString, mode);
    addExternalSourceToMixer();
    QVERIFY(Batch::writeDescriptions(dir_->path(), "1 heater.xml\n2 mixer.xml\n", "10 1\n11 2\n"));
    const QString lock = QStringLiteral("out/orvane-ext-files/.orv-landing.lock");
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("out/orvane-ext-files")));
    QVERIFY(NonRegular::make(QStringLiteral("named pipe"), path(lock)));
    const QString identity = NonRegular::identity(path(lock));

    const Run run = limitedOrvane({mode, "-descr", "machines.txt", "blocks.txt", "-path", "out"}, 0);
    QCOMPARE(run.errors, QStringLiteral("Orvane: Cannot put the files in place in \"out/orvane-ext-files\": its lock "
                                        "\"%1\" is refused (it is a named pipe, not a regular file)")
                             .arg(lock));
    QCOMPARE(run.exitCode, 1);
    const QDir::Filters everything = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    QCOMPARE(QDir(path(QStringLiteral("out"))).entryList(everything), QStringList{"orvane-ext-files"});
    QCOMPARE(NonRegular::identity(path(lock)), identity);
}

ORV_TEST_MAIN(TestOrvaneBatchRobustness)
#include "tst_orvanebatchrobustness.moc"
