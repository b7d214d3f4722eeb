/*
 * Drives SmTargetGenerator inside the test process and compares its return values, stored options,
 * error text, captured log lines and written files with fixed expectations. init() makes a fresh
 * temporary folder the current one, so that plain names such as "machines.txt" and "orv.h" mean
 * files in it. A run test writes the two description files, passes the options through runWith()
 * and then looks at the log and the output. The current folder, the captured log and the target
 * type names belong to the whole process, so init() and cleanup() have to reset them between
 * tests.
 */
#include "BatchFixture.h"

#include "ProgramRun.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include "Common/CodeGenerator/BatchGenerator/SmTargetGenerator.h"
#include "Common/OrvTypes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace OrvTest;
using OrvTest::Batch::LogCapture;

// The "-target" batch generator called directly, in a temporary working
// folder: its options, its two description files, the order and messages of
// a run, the common header and the failures that end a run.
class TestSmTargetGenerator : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void parseArguments_data();
    void parseArguments();
    void pathIsKeptAsGiven();
    void readDescriptions_data();
    void readDescriptions();
    void runLogsEveryStepInIndexOrder();
    void emptyMachinesFileGivesHeaderWithoutIncludes();
    void outputNamesHeaderAndGuard();
    void existingHeaderIsReplaced();
    void missingDocumentStopsTheRun();
    void machineWithoutInstancesFails();
    void unreadableTypesFileKeepsDefaultTypes();
    void typesFileIsApplied();
    void unwritableHeaderFails();
    void externalFileNamesMustNotClash_data();
    void externalFileNamesMustNotClash();
    void blankInExternalFileNameIsOneQmakeFile_data();
    void blankInExternalFileNameIsOneQmakeFile();

private:
    // Runs a generator on the arguments after "Orvane -target".
    bool runWith(SmTargetGenerator &generator, const QStringList &options);
    // Builds on the temporary folder's own path, so the result does not depend on the current
    // folder.
    QString path(const QString &name) const { return dir_->filePath(name); }
    QByteArray read(const QString &name) const;

    // Held by pointer so that init() can replace the folder and cleanup() can delete it at a
    // chosen moment.
    QScopedPointer<QTemporaryDir> dir_;
    QString previousFolder_;
};

// Qt Test calls this before each test function and each data row, so rows share neither files nor
// log lines. If a check fails here, the test function itself is not run.
void TestSmTargetGenerator::init()
{
    dir_.reset(new QTemporaryDir);
    QVERIFY(dir_->isValid());
    // Has to be read before the switch below, or cleanup() would return to the temporary folder
    // instead.
    previousFolder_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_->path()));
    // The result is dropped on purpose: it clears lines logged earlier, since the tests compare
    // the whole log.
    LogCapture::instance().take();
}

void TestSmTargetGenerator::cleanup()
{
    // The folder is left before it is deleted, because some platforms refuse to remove a process's
    // current folder.
    QDir::setCurrent(previousFolder_);
    // Type names are static state of OrvTypes. Without the reset, names from one test's types file
    // would show up in the code generated by the next.
    OrvTypes::resetTargetTypeNames();
    dir_.reset();
}

// The generator takes a full command line, so the program name and the mode word go in front of
// the options. The result is that of run(); the reason for a failure is left in errorString().
bool TestSmTargetGenerator::runWith(SmTargetGenerator &generator, const QStringList &options)
{
    generator.setArguments(QStringList{QStringLiteral("Orvane"), QStringLiteral("-target")} + options);
    return generator.run(false);
}

// A file that cannot be opened gives "<missing>", which shows up in a failed comparison and cannot
// be mistaken for an empty file.
QByteArray TestSmTargetGenerator::read(const QString &name) const
{
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The rows with an error also fix what is already stored when parsing stops. In each of them both
// description names are still empty, so these are stored only once everything else has been
// accepted.
void TestSmTargetGenerator::parseArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    // debug, optimized, compiler, types, output name, machines, blocks
    QTest::addColumn<QStringList>("fields");

    // Expected where parsing fails before any option has changed a field. "orv" is the output name
    // used when none is given.
    const QStringList defaults{"0", "0", "", "", "orv", "", ""};
    QTest::newRow("defaults") << QStringList{"-descr", "m.txt", "b.txt"} << ""
                              << QStringList{"0", "0", "", "", "orv", "m.txt", "b.txt"};
    QTest::newRow("every option in any order")
        << QStringList{"-output", "ctl", "-O", "-descr", "m.txt", "b.txt", "-types", "t.txt", "-debug", "-compiler",
                       "cc"}
        << "" << QStringList{"1", "1", "cc", "t.txt", "ctl", "m.txt", "b.txt"};
    QTest::newRow("first occurrence counts")
        << QStringList{"-descr", "m.txt", "b.txt", "-output", "one", "-output", "two", "-descr", "x", "y"} << ""
        << QStringList{"0", "0", "", "", "one", "m.txt", "b.txt"};
    // "-types" takes the next word whatever it is, while flags are looked for in the whole list.
    // The one word "-debug" therefore becomes the types file and also switches debugging on.
    QTest::newRow("a value may look like an option")
        << QStringList{"-types", "-debug", "-descr", "m.txt", "b.txt"} << ""
        << QStringList{"1", "0", "", "-debug", "orv", "m.txt", "b.txt"};
    // The output name and the debug flag are stored before the missing "-descr" is noticed, hence
    // "ctl" and "1" in spite of the error.
    QTest::newRow("no -descr") << QStringList{"-debug", "-output", "ctl"} << "Missing mandatory option \"-descr\""
                               << QStringList{"1", "0", "", "", "ctl", "", ""};
    QTest::newRow("-descr with one value") << QStringList{"-descr", "m.txt"} << "Missing arguments for \"-descr\""
                                           << defaults;
    // The four other options are stored although "-output" fails, but "m.txt" and "b.txt" are not,
    // although they come first. The order of storing is the parser's own, not that of the command
    // line.
    QTest::newRow("-output last, after the other options")
        << QStringList{"-descr", "m.txt", "b.txt", "-debug", "-O", "-compiler", "cc", "-types", "t.txt", "-output"}
        << "Missing argument for \"-output\"" << QStringList{"1", "1", "cc", "t.txt", "orv", "", ""};
    QTest::newRow("-compiler last") << QStringList{"-descr", "m.txt", "b.txt", "-compiler"}
                                    << "Missing argument for \"-compiler\"" << defaults;
    QTest::newRow("-types last") << QStringList{"-descr", "m.txt", "b.txt", "-types"}
                                 << "Missing argument for \"-types\"" << defaults;
    QTest::newRow("-path last") << QStringList{"-descr", "m.txt", "b.txt", "-path"}
                                << "Missing argument for \"-path\"" << defaults;
    // The name is stored before it is checked, so the rejected "my-code" can still be read back.
    // It must be an identifier because the header's include guard is made from it.
    QTest::newRow("-output not an identifier")
        << QStringList{"-descr", "m.txt", "b.txt", "-output", "my-code"}
        << "Invalid argument for \"-output\": \"my-code\" is not a C identifier"
        << QStringList{"0", "0", "", "", "my-code", "", ""};
    QTest::newRow("-output starting with a digit")
        << QStringList{"-descr", "m.txt", "b.txt", "-output", "1st"}
        << "Invalid argument for \"-output\": \"1st\" is not a C identifier"
        << QStringList{"0", "0", "", "", "1st", "", ""};
    // The output name cannot carry a folder; that is what "-path" is for.
    QTest::newRow("-output in a folder")
        << QStringList{"-descr", "m.txt", "b.txt", "-output", "../x"}
        << "Invalid argument for \"-output\": \"../x\" is not a C identifier"
        << QStringList{"0", "0", "", "", "../x", "", ""};
}

// Only parses and never runs, so the files named in the rows need not exist.
void TestSmTargetGenerator::parseArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QFETCH(QStringList, fields);

    SmTargetGenerator generator;
    generator.setArguments(QStringList{QStringLiteral("Orvane"), QStringLiteral("-target")} + arguments);
    QCOMPARE(generator.parseArguments(), error.isEmpty());
    QCOMPARE(generator.errorString(), error);
    // A failure is logged exactly once, with the same text as errorString(), and a success logs
    // nothing.
    QCOMPARE(LogCapture::instance().take(), error.isEmpty() ? QStringList() : QStringList{error});
    // Putting all getters into one list, in the order of the "fields" column, lets a single
    // comparison cover them and report the index of the first difference.
    const QStringList actual{generator.debug() ? "1" : "0",        generator.optimized() ? "1" : "0",
                             generator.compilerPath(),              generator.typesFile(),
                             generator.outputName(),                generator.machinesDescription(),
                             generator.blocksDescription()};
    QCOMPARE(actual, fields);
}

// Generated files name the folder as the build gave it, the same wherever
// the project lies.
void TestSmTargetGenerator::pathIsKeptAsGiven()
{
    SmTargetGenerator generator;
    generator.setArguments({"Orvane", "-target", "-descr", "m.txt", "b.txt", "-path", "out/./gen/"});
    QVERIFY(generator.parseArguments());
    QCOMPARE(generator.outputPath(), QStringLiteral("out/./gen/"));
    // A folder that already ends in a slash gets no second one, and "/./" is not simplified. "out"
    // further down gets the slash it lacks.
    QCOMPARE(generator.commonHeaderPath(), QStringLiteral("out/./gen/orv.h"));
    // The same object parses again, so this also shows that a new "-path" replaces the earlier
    // one.
    generator.setArguments({"Orvane", "-target", "-descr", "m.txt", "b.txt", "-path", "out"});
    QVERIFY(generator.parseArguments());
    QCOMPARE(generator.commonHeaderPath(), QStringLiteral("out/orv.h"));

    // Without the option the folder is the current one, named by nothing.
    SmTargetGenerator here;
    // A fresh object is needed here, as the default could otherwise be confused with the "out"
    // left by the previous parse.
    here.setArguments({"Orvane", "-target", "-descr", "m.txt", "b.txt"});
    QVERIFY(here.parseArguments());
    QCOMPARE(here.commonHeaderPath(), QStringLiteral("orv.h"));
}

// The file contents are raw bytes so that line ends reach the reader exactly as written. The
// "tables" column also applies to failing rows, where it shows what had been stored before the bad
// line.
void TestSmTargetGenerator::readDescriptions_data()
{
    QTest::addColumn<QByteArray>("machines");
    QTest::addColumn<QByteArray>("blocks");
    QTest::addColumn<QString>("error");
    // index=document:instances, in index order
    QTest::addColumn<QString>("tables");

    const QString badMachines = "State machines description file \"machines.txt\" malformed.";
    const QString badBlocks = "Blocks description file \"blocks.txt\" malformed.";
    // Blocks 10 and 12 name machine 1 and block 11 names machine 2, which gives the counts 2 and
    // 1.
    QTest::newRow("plain") << QByteArray("1 a.xml\n2 b.xml\n") << QByteArray("10 1\n11 2\n12 1\n") << ""
                           << "1=a.xml:2 2=b.xml:1";
    // Indexes are compared as numbers, not as text: "05" and "+05" are both 5, and "-0" is 0 and
    // so not negative. The lines come as 7, 0, 4, 5 but the tables are in ascending order.
    QTest::newRow("unsorted, sparse and signed indexes")
        << QByteArray("7 g.xml\n0 b.xml\n+4 d.xml\n05 e.xml") << QByteArray("1 7\n2 -0\n3 4\n4 +05") << ""
        << "0=b.xml:1 4=d.xml:1 5=e.xml:1 7=g.xml:1";
    // Any run of blanks and tabs separates the two words, and the carriage return of a DOS line
    // end is not taken as part of the second one.
    QTest::newRow("tab and carriage return") << QByteArray("1\ta.xml\r\n") << QByteArray("10 \t 1\r\n") << ""
                                             << "1=a.xml:1";
    QTest::newRow("last line without line feed") << QByteArray("1 a.xml") << QByteArray("5 1") << ""
                                                 << "1=a.xml:1";
    QTest::newRow("repeated index: the last line wins")
        << QByteArray("5 a.xml\n5 b.xml\n") << QByteArray("1 5\n") << "" << "5=b.xml:1";
    // Each line adds one instance, whether or not its block number was seen before, so three equal
    // lines give 3.
    QTest::newRow("repeated block numbers count") << QByteArray("1 a.xml\n") << QByteArray("3 1\n3 1\n3 1\n") << ""
                                                  << "1=a.xml:3";
    // Machine 2 has the count 0, not a missing entry, which the test would print as -1.
    QTest::newRow("a machine without blocks") << QByteArray("1 a.xml\n2 b.xml\n") << QByteArray("3 1\n") << ""
                                              << "1=a.xml:1 2=b.xml:0";
    QTest::newRow("empty files") << QByteArray() << QByteArray() << "" << "";
    // The blank splits the path, so the line has three words where two are expected. No quoting is
    // tried here.
    QTest::newRow("path with a blank") << QByteArray("1 my doc.xml\n") << QByteArray() << badMachines << "";
    // The lines before the bad one stay read.
    QTest::newRow("empty line between good ones")
        << QByteArray("1 a.xml\n\n2 b.xml\n") << QByteArray() << badMachines << "1=a.xml:0";
    // A line of blanks only is malformed too, not skipped. The count of a.xml is 0 because the
    // blocks file is not evaluated after this error.
    QTest::newRow("blank line") << QByteArray("1 a.xml\n \t\n") << QByteArray() << badMachines << "1=a.xml:0";
    QTest::newRow("index not a number") << QByteArray("one a.xml\n") << QByteArray() << badMachines << "";
    // One more than the largest 32-bit int, so the conversion fails and the line is malformed; the
    // value does not wrap to a negative index.
    QTest::newRow("index beyond int") << QByteArray("2147483648 a.xml\n") << QByteArray() << badMachines << "";
    QTest::newRow("index with a trailing letter") << QByteArray("1x a.xml\n") << QByteArray() << badMachines << "";
    // An index names files and C functions, where a minus sign cannot stand.
    const QString negative = " contains an invalid state machine description index at line %1: %2 is negative.";
    QTest::newRow("negative index") << QByteArray("1 a.xml\r\n-2 b.xml\r\n3 c.xml\r\n") << QByteArray()
                                    << "State machines description file \"machines.txt\"" + negative.arg(2).arg(-2)
                                    << "1=a.xml:0";
    // This value still fits into an int, so it is reported as negative and not as malformed.
    QTest::newRow("smallest int") << QByteArray("-2147483648 a.xml\n") << QByteArray()
                                  << "State machines description file \"machines.txt\"" +
                                         negative.arg(1).arg(QStringLiteral("-2147483648"))
                                  << "";
    QTest::newRow("blocks: second line feed at the end")
        << QByteArray("1 a.xml\n") << QByteArray("1 1\n\n") << badBlocks << "1=a.xml:1";
    QTest::newRow("blocks: three words") << QByteArray("1 a.xml\n") << QByteArray("1 1 1\n") << badBlocks
                                         << "1=a.xml:0";
    // The block number has to be a number even though the tables keep only how many blocks a
    // machine has.
    QTest::newRow("blocks: block number with a letter")
        << QByteArray("1 a.xml\n") << QByteArray("b1 1\n") << badBlocks << "1=a.xml:0";
    QTest::newRow("blocks: index not a number") << QByteArray("1 a.xml\n") << QByteArray("1 a.xml\n") << badBlocks
                                                << "1=a.xml:0";
    // The message quotes the word as it stands in the file, "-01", not the converted -1.
    QTest::newRow("blocks: negative index")
        << QByteArray("1 a.xml\n") << QByteArray("1 1\n2 -01\n")
        << "Blocks description file \"blocks.txt\"" + negative.arg(2).arg(QStringLiteral("-01")) << "1=a.xml:1";
    // "09" is read as decimal 9, a valid number, but no machine has that index. The message again
    // keeps the spelling of the file.
    QTest::newRow("blocks: unknown index")
        << QByteArray("1 a.xml\n2 b.xml\n") << QByteArray("1 1\n2 09\n")
        << "Blocks description file \"blocks.txt\" contains an invalid state machine description index at line 2: "
           "09 is not in the state machines description file."
        << "1=a.xml:1 2=b.xml:0";
}

// Writes the row's bytes as real files and reads them back through the generator. The tables are
// compared after failures as well as after successes.
void TestSmTargetGenerator::readDescriptions()
{
    QFETCH(QByteArray, machines);
    QFETCH(QByteArray, blocks);
    QFETCH(QString, error);
    QFETCH(QString, tables);

    QVERIFY(Batch::writeDescriptions(dir_->path(), machines, blocks));
    SmTargetGenerator generator;
    generator.setArguments({"Orvane", "-target", "-descr", "machines.txt", "blocks.txt"});
    QVERIFY(generator.parseArguments());
    QCOMPARE(generator.readDescriptions(), error.isEmpty());
    QCOMPARE(generator.errorString(), error);
    QCOMPARE(LogCapture::instance().take(), error.isEmpty() ? QStringList() : QStringList{error});

    QStringList actual;
    for (int index : generator.documentFiles().keys()) {
        QCOMPARE(generator.headerFiles().value(index, "<none>"), QString());
        actual << QStringLiteral("%1=%2:%3")
                      .arg(index)
                      .arg(generator.documentFiles().value(index))
                      .arg(generator.instanceCounts().value(index, -1));
    }
    // With the check in the loop, equal sizes prove that both maps have the same indexes and that
    // no header entry is left over.
    QCOMPARE(generator.headerFiles().size(), generator.documentFiles().size());
    QCOMPARE(actual.join(QLatin1Char(' ')), tables);
}

// The machines are listed as 7, 2, 4 to show that the file's order does not matter. Blocks 3 and 4
// both name machine 7, which gives it two instances, while 2 and 4 have one each.
void TestSmTargetGenerator::runLogsEveryStepInIndexOrder()
{
    QVERIFY(QDir().mkdir(QStringLiteral("out")));
    const QByteArray machines = "7 " + Batch::document("mixer.xml").toLatin1() + "\n2 " +
                                Batch::document("heater.xml").toLatin1() + "\n4 " +
                                Batch::document("mixer.xml").toLatin1() + "\n";
    QVERIFY(Batch::writeDescriptions(dir_->path(), machines, "1 2\n2 4\n3 7\n4 7\n"));

    SmTargetGenerator generator;
    QVERIFY(runWith(generator, {"-descr", "machines.txt", "blocks.txt", "-path", "out"}));
    QCOMPARE(generator.errorString(), QString());

    const QString out = QStringLiteral("out");
    QStringList expected;
    // In index order the documents are heater (2), mixer (4) and mixer (7). A document used by two
    // machines is loaded and logged twice.
    for (const QString &name : {QStringLiteral("heater.xml"), QStringLiteral("mixer.xml"), QStringLiteral("mixer.xml")})
        expected << "loading file " + Batch::document(name) + " ..." << "done"
                 << "Generating code in " + out + " ..." << "Done";
    // The closing "done" in lower case belongs to the whole run; "Done" with a capital ends the
    // generation of one machine.
    expected << "done";
    QCOMPARE(LogCapture::instance().take(), expected);

    QCOMPARE(generator.headerFiles().values(), QStringList({"orvane_2.h", "orvane_4.h", "orvane_7.h"}));
    const QByteArray header = read(QStringLiteral("out/orv.h"));
    // The text runs without a gap from the guard to the end of the file, so a doubled, missing or
    // misplaced include would break the match.
    QVERIFY(header.contains("#define ORV_H_\n#include \"orvane_2.h\"\n#include \"orvane_4.h\"\n"
                            "#include \"orvane_7.h\"\n\n\n#endif /*ORV_H_*/\n"));
    // Two instances make the machine's functions take the instance.
    QVERIFY(read(QStringLiteral("out/orvane_7.h")).contains("orvane_step_7(int block_id)"));
    // Machine 4 uses the same document as machine 7 but has one block only, so the signature
    // follows from the instance count and not from the document.
    QVERIFY(read(QStringLiteral("out/orvane_4.h")).contains("orvane_step_4(void)"));
}

// Having no machines is not an error: the run succeeds, logs only its closing line and still
// writes the common header.
void TestSmTargetGenerator::emptyMachinesFileGivesHeaderWithoutIncludes()
{
    QVERIFY(Batch::writeDescriptions(dir_->path(), "", ""));
    SmTargetGenerator generator;
    QVERIFY(runWith(generator, {"-descr", "machines.txt", "blocks.txt"}));
    // The banner carries the date of the run, which has to be masked before the text can equal a
    // fixed one.
    QCOMPARE(Batch::maskedDate(read(QStringLiteral("orv.h"))), Batch::maskedOrvHeader(QByteArray()));
    QCOMPARE(LogCapture::instance().take(), QStringList{"done"});
}

// The guard is the output name in upper case with "_H_" added, so "plant_ctl" gives PLANT_CTL_H_.
// The machine's own header keeps its name, orvane_1.h.
void TestSmTargetGenerator::outputNamesHeaderAndGuard()
{
    QVERIFY(Batch::writeDescriptions(dir_->path(), "1 " + Batch::document("heater.xml").toLatin1(), "1 1"));
    SmTargetGenerator generator;
    QVERIFY(runWith(generator, {"-descr", "machines.txt", "blocks.txt", "-output", "plant_ctl"}));
    const QByteArray header = read(QStringLiteral("plant_ctl.h"));
    QVERIFY(header.contains(" * File: plant_ctl.h\n"));
    QVERIFY(header.contains("#ifndef PLANT_CTL_H_\n#define PLANT_CTL_H_\n#include \"orvane_1.h\"\n"));
    QVERIFY(header.endsWith("#endif /*PLANT_CTL_H_*/\n"));
    // The option replaces the default name; the header is not written under both.
    QVERIFY(!QFile::exists(path(QStringLiteral("orv.h"))));
}

void TestSmTargetGenerator::existingHeaderIsReplaced()
{
    // The old content is made long so that writing over it without truncating would leave a tail
    // of x behind the new text.
    QVERIFY(writeFile(path(QStringLiteral("orv.h")), QByteArray(5000, 'x')));
    QVERIFY(Batch::writeDescriptions(dir_->path(), "", ""));
    SmTargetGenerator generator;
    QVERIFY(runWith(generator, {"-descr", "machines.txt", "blocks.txt"}));
    const QByteArray header = read(QStringLiteral("orv.h"));
    QVERIFY(header.startsWith("/* File automatically generated by Orvane\n"));
    // Looks for three x in a row, as a single one might occur in the generated text itself.
    QVERIFY(!header.contains('x' + QByteArray("xx")));
}

// The bad document stands between two good ones, so the test can tell what was finished before the
// failure from what was never begun.
void TestSmTargetGenerator::missingDocumentStopsTheRun()
{
    const QByteArray machines = "1 " + Batch::document("heater.xml").toLatin1() + "\n2 absent.xml\n3 " +
                                Batch::document("mixer.xml").toLatin1() + "\n";
    QVERIFY(Batch::writeDescriptions(dir_->path(), machines, "1 1\n2 2\n3 3\n"));
    SmTargetGenerator generator;
    QVERIFY(!runWith(generator, {"-descr", "machines.txt", "blocks.txt"}));

    const QStringList log = LogCapture::instance().take();
    // Entries 0 to 3 are the four lines of machine 1, so the failing document starts at entry 4.
    // The reason follows as entry 6, which makes seven in all.
    QCOMPARE(log.mid(4, 2), QStringList({"loading file absent.xml ...", "failed"}));
    QCOMPARE(log.size(), 7); // the loader's text, and nothing after it
    QVERIFY(!log.last().isEmpty());
    // The result names the document as written in the description file, in front of the reason
    // that was logged without it.
    QCOMPARE(generator.errorString(), "absent.xml: " + log.last());

    // Output of earlier machines is not rolled back. The common header is written after the last
    // machine, so a failed run leaves none.
    QVERIFY(QFile::exists(path(QStringLiteral("orvane_1.h"))));
    QVERIFY(!QFile::exists(path(QStringLiteral("orvane_3.h"))));
    QVERIFY(!QFile::exists(path(QStringLiteral("orv.h"))));
}

// The blocks file is empty, so the machine's count is 0. The document loads, and the failure comes
// only when its code is to be generated.
void TestSmTargetGenerator::machineWithoutInstancesFails()
{
    QVERIFY(Batch::writeDescriptions(dir_->path(), "1 " + Batch::document("mixer.xml").toLatin1(), ""));
    SmTargetGenerator generator;
    QVERIFY(!runWith(generator, {"-descr", "machines.txt", "blocks.txt"}));
    const QStringList log = LogCapture::instance().take();
    // The two blanks in a row are expected: without "-path" the folder's name is empty and nothing
    // stands between them.
    QCOMPARE(log.mid(0, 4), QStringList({"loading file " + Batch::document("mixer.xml") + " ...", "done",
                                         "Generating code in  ...", "failed"}));
    QCOMPARE(log.size(), 5);
    QCOMPARE(generator.errorString(), Batch::document("mixer.xml") + ": " + log.last());
    QVERIFY(!QFile::exists(path(QStringLiteral("orv.h"))));
}

// A types file that cannot be read is logged but does not end the run, unlike a missing machine
// document.
void TestSmTargetGenerator::unreadableTypesFileKeepsDefaultTypes()
{
    QVERIFY(Batch::writeDescriptions(dir_->path(), "1 " + Batch::document("heater.xml").toLatin1(), "1 1"));
    SmTargetGenerator generator;
    QVERIFY(runWith(generator, {"-descr", "machines.txt", "blocks.txt", "-types", "absent-types.txt"}));
    const QStringList log = LogCapture::instance().take();
    QVERIFY(log.first().startsWith("Error while loading types file "));
    QVERIFY(log.first().endsWith("...using default types"));
    // One line for the types file, four for the machine and the closing "done".
    QCOMPARE(log.size(), 6);
    QVERIFY(read(QStringLiteral("orvane_1_inout.h")).contains("\tfloat temp;\n"));
    // Holds for the text "<missing>" too, so it relies on the check before it to show that the
    // file exists.
    QVERIFY(!read(QStringLiteral("orvane_1_inout.h")).contains("types.h"));
}

void TestSmTargetGenerator::typesFileIsApplied()
{
    QVERIFY(writeFile(path(QStringLiteral("types.txt")),
                      "int8-type = s8\nint16-type = s16\nint32-type = s32\nuint8-type = u8\n"
                      "uint16-type = u16\nuint32-type = u32\nreal-type = real64\n"));
    QVERIFY(Batch::writeDescriptions(dir_->path(), "1 " + Batch::document("heater.xml").toLatin1(), "1 1"));
    // One object does both runs below, so the second also shows that the types file's name does
    // not survive a new set of arguments.
    SmTargetGenerator generator;
    QVERIFY(runWith(generator, {"-descr", "machines.txt", "blocks.txt", "-types", "types.txt"}));
    const QByteArray inout = read(QStringLiteral("orvane_1_inout.h"));
    QVERIFY(inout.contains("#include \"types.h\""));
    // The input demand is a 16-bit integer and temp is a REAL, so they take the names given for
    // int16-type and real-type.
    QVERIFY(inout.contains("\ts16 demand;\n\treal64 temp;\n"));

    // A later run without the option is back to the default names.
    QVERIFY(runWith(generator, {"-descr", "machines.txt", "blocks.txt"}));
    QVERIFY(read(QStringLiteral("orvane_1_inout.h")).contains("\tint16_t demand;\n\tfloat temp;\n"));
}

void TestSmTargetGenerator::unwritableHeaderFails()
{
    QVERIFY(Batch::writeDescriptions(dir_->path(), "", ""));
    // A folder with the header's name makes the opening fail whatever the user's rights are, even
    // for root, where removing write permission would not.
    QVERIFY(QDir().mkpath(QStringLiteral("out/orv.h")));
    SmTargetGenerator generator;
    QVERIFY(!runWith(generator, {"-descr", "machines.txt", "blocks.txt", "-path", "out"}));
    QVERIFY(generator.errorString().startsWith("Cannot open the common header out/orv.h"));
    QCOMPARE(LogCapture::instance().take(), QStringList()); // reported by the result only
}

// The first machine always copies a/util.h. A clash needs both a different file of the same name
// in the second machine and that file being switched on for generation.
void TestSmTargetGenerator::externalFileNamesMustNotClash_data()
{
    QTest::addColumn<QByteArray>("machines");
    QTest::addColumn<QString>("secondHeader");
    QTest::addColumn<bool>("secondOnGeneration");
    QTest::addColumn<bool>("clash");
    const QByteArray machines = "1 first.xml\n2 second.xml\n";
    QTest::newRow("same name, other file") << machines << "b/util.h" << true << true;
    // Machines go by their indexes, not by the lines of the file.
    QTest::newRow("same name, other file, lines in reverse order")
        << QByteArray("2 second.xml\n1 first.xml\n") << "b/util.h" << true << true;
    // Two machines may share one external file, since both copies have the same source.
    QTest::newRow("the same file") << machines << "a/util.h" << true << false;
    QTest::newRow("other file not generated") << machines << "b/util.h" << false << false;
}

void TestSmTargetGenerator::externalFileNamesMustNotClash()
{
    QFETCH(QByteArray, machines);
    QFETCH(QString, secondHeader);
    QFETCH(bool, secondOnGeneration);
    QFETCH(bool, clash);

    QVERIFY(QDir().mkpath(QStringLiteral("a")) && QDir().mkpath(QStringLiteral("b")));
    // The two headers differ in their macro, which later tells whose copy ended up in the common
    // folder.
    QVERIFY(writeFile(path(QStringLiteral("a/util.h")), "#define UTIL_A 1\n"));
    QVERIFY(writeFile(path(QStringLiteral("b/util.h")), "#define UTIL_B 1\n"));
    QFile heater(Batch::document(QStringLiteral("heater.xml")));
    QVERIFY(heater.open(QIODevice::ReadOnly));
    const QByteArray text = heater.readAll();
    // Works on a copy of the text, so both documents start from the unchanged heater. It depends
    // on heater.xml holding the literal "<HeaderFiles/>"; without it nothing is replaced and the
    // machines would have no external file.
    auto withHeader = [&text](const QString &file, bool onGeneration) {
        QByteArray document = text;
        return document.replace("<HeaderFiles/>", "<HeaderFiles>\n   <Attribute file=\"" + file.toLatin1() +
                                                      "\" onSimulation=\"0\" onGeneration=\"" +
                                                      (onGeneration ? "1" : "0") + "\"/>\n  </HeaderFiles>");
    };
    QVERIFY(writeFile(path(QStringLiteral("first.xml")), withHeader(path(QStringLiteral("a/util.h")), true)));
    QVERIFY(writeFile(path(QStringLiteral("second.xml")), withHeader(path(secondHeader), secondOnGeneration)));
    QVERIFY(Batch::writeDescriptions(dir_->path(), machines, "1 1\n2 2\n"));

    SmTargetGenerator generator;
    QCOMPARE(runWith(generator, {"-descr", "machines.txt", "blocks.txt"}), !clash);
    if (clash) {
        // The message names the lower index first, also in the row where the lines of the machines
        // file are swapped.
        QCOMPARE(generator.errorString(),
                 "External files \"" + path("a/util.h") + "\" of \"first.xml\" and \"" + path("b/util.h") +
                     "\" of \"second.xml\" are different files whose copies would take one name, \"util.h\": "
                     "they cannot both be copied into \"orvane-ext-files\"");
        // The run ends at its first failure: the machine before keeps its files.
        QVERIFY(QFile::exists(path(QStringLiteral("orvane_1.h"))));
        QVERIFY(!QFile::exists(path(QStringLiteral("orvane_2.h"))));
    }
    // Checked in all rows: the first machine's copy must stay, whether the second clashes, shares
    // the file or does not generate its own.
    QCOMPARE(read(QStringLiteral("orvane-ext-files/util.h")).contains("UTIL_A"), true);
}

// The two documents stand for the two kinds of machine, so that the list of external files is
// checked for both.
void TestSmTargetGenerator::blankInExternalFileNameIsOneQmakeFile_data()
{
    QTest::addColumn<QString>("document");
    QTest::newRow("hierarchical") << "heater.xml";
    QTest::newRow("flat") << "mixer.xml";
}

// The fragment, included by a project of the user's, lists each file once
// for qmake, and the machine's code builds with the copies.
void TestSmTargetGenerator::blankInExternalFileNameIsOneQmakeFile()
{
    QFETCH(QString, document);

    QVERIFY(QDir().mkpath(QStringLiteral("ext")));
    QVERIFY(writeFile(path(QStringLiteral("ext/plain.h")), "#define PLAIN 1\n"));
    QVERIFY(writeFile(path(QStringLiteral("ext/heat io.h")), "int heat_io(int x);\n"));
    // The source includes both headers by bare name. A quoted include is looked up first beside
    // the including file, so the copied source finds the copied headers.
    QVERIFY(writeFile(path(QStringLiteral("ext/heat io.c")),
                      "#include \"heat io.h\"\n#include \"plain.h\"\nint heat_io(int x) { return x + PLAIN; }\n"));
    QFile machine(Batch::document(document));
    QVERIFY(machine.open(QIODevice::ReadOnly));
    QByteArray text = machine.readAll();
    // Gives one entry of the document with an absolute path, switched on for generation only.
    auto entry = [this](const char *name) {
        return "   <Attribute file=\"" + path(QLatin1String(name)).toLatin1() +
               "\" onSimulation=\"0\" onGeneration=\"1\"/>\n";
    };
    text.replace("<HeaderFiles/>",
                 "<HeaderFiles>\n" + entry("ext/heat io.h") + entry("ext/plain.h") + "  </HeaderFiles>");
    text.replace("<SourceFiles/>", "<SourceFiles>\n" + entry("ext/heat io.c") + "  </SourceFiles>");
    QVERIFY(writeFile(path(QStringLiteral("machine.xml")), text));
    QVERIFY(Batch::writeDescriptions(dir_->path(), "1 machine.xml\n", "1 1\n"));
    SmTargetGenerator generator;
    QVERIFY2(runWith(generator, {"-descr", "machines.txt", "blocks.txt"}), qPrintable(generator.errorString()));

    // A static library needs no main() and leaves external symbols unresolved, so the generated
    // code can be built by itself. Qt is taken out because the code is plain C.
    QVERIFY(writeFile(path(QStringLiteral("machine.pro")),
                      "TEMPLATE = lib\nCONFIG += staticlib\nCONFIG -= qt\n"
                      "include(orvane-ext-files/orvane-ext-files.pri)\nSOURCES += orvane_1.c\n"));
    // Needs the Qt 5 qmake at exactly this path. It writes the Makefile into the temporary folder,
    // where make then picks it up.
    const ProgramRun qmake =
        runProgram(QStringLiteral("/usr/lib/qt5/bin/qmake"), {QStringLiteral("machine.pro")}, dir_->path(), 60000);
    QCOMPARE(qmake.status, 0);
    // qmake only warns about a listed file it cannot find and still exits with 0. A name split at
    // its blank would therefore pass the status check alone.
    QVERIFY2(!qmake.output.contains(QLatin1String("WARNING")), qPrintable(qmake.output));
    const ProgramRun make = runProgram(QStringLiteral("make"), {}, dir_->path(), 120000);
    QVERIFY2(make.status == 0, qPrintable(make.output));
    // make prints its commands, in which the blank is escaped by a backslash. Finding the object's
    // name in this form shows that the copied source was compiled as one file.
    QVERIFY2(make.output.contains(QLatin1String("heat\\ io.o")), qPrintable(make.output));
    // Names without a blank stay as they were.
    const QByteArray fragment = read(QStringLiteral("orvane-ext-files/orvane-ext-files.pri"));
    QVERIFY2(fragment.contains("\t\"orvane-ext-files/heat io.h\" \\\n\torvane-ext-files/plain.h \\\n"),
             fragment.constData());
}

ORV_TEST_MAIN(TestSmTargetGenerator)
#include "tst_smtargetgenerator.moc"
