/*
 * Runs the Orvane executable as a separate process in a fresh temporary folder and judges it by
 * its messages, its exit code and the files it leaves in out/. Most tests write machines.txt
 * (number and document) and blocks.txt (block id and machine number), run one mode, then compare.
 * The tests of a successful run go further: they compile the generated C with a harness and
 * compare what the program prints. Both harnesses of the mixed run take the same inputs and print
 * in the same format, so one expected trace serves "-target" and "-microdaq".
 */
#include "BatchFixture.h"

#include "CProgram.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace OrvTest;

// The real Orvane program in its "-target" and "-microdaq" modes, on the
// sample documents: the files of a run, the common header, the failures with
// their message and exit status, and the generated C of a mixed run (flat and
// hierarchical machines, one and two instances) compiled into one program.
class TestOrvaneBatch : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this before every test function and again before each data row, so no row sees
    // files of another.
    void init();
    void targetRunCompilesIntoOneProgram();
    void microDaqBlockRunsEveryInstance();
    void failures_data();
    void failures();
    void missingDocumentInTheMiddle();
    void uncompilableMachineIsRefused_data();
    void uncompilableMachineIsRefused();
    void valuesThatNoGeneratorTakes_data();
    void valuesThatNoGeneratorTakes();
    void typesFile();
    void unreadableTypesFileIsReported();
    void ignoredEventsAreWarnings_data();
    void ignoredEventsAreWarnings();
    void customizationSurvivesAnotherPath_data();
    void customizationSurvivesAnotherPath();
    void unsureCustomizationStopsTheRun_data();
    void unsureCustomizationStopsTheRun();
    void missingExternalFileIsNamed();
    void examplesProgramDrivesGeneratedMachines();
    void sameFilesInEveryCheckout_data();
    void sameFilesInEveryCheckout();
    void missingOutputFolderIsNotMade_data();
    void missingOutputFolderIsNotMade();
    void outputNameOfAGeneratedFile_data();
    void outputNameOfAGeneratedFile();

private:
    using Run = Batch::OrvaneRun;
    // Runs Orvane in workingFolder (the test's folder when empty).
    Run orvane(const QStringList &arguments, const QString &workingFolder = QString());
    // The name must be relative, since QTemporaryDir::filePath() takes no absolute paths. The file
    // need not exist.
    QString path(const QString &name) const { return dir_->filePath(name); }
    QByteArray read(const QString &name) const;
    // The description files of the mixed run: machines 1 and 7 are the
    // heater, 3 and 5 the mixer; 3 and 7 have two instances.
    void describeMixedRun();
    // Builds the harness with every generated source of out/ and runs it;
    // its output, or what failed.
    QString buildAndRun(const QByteArray &harness, const QStringList &includes = QStringList());

    // Replaced by init(). Destroying the old QTemporaryDir removes its folder with everything a
    // run left there.
    QScopedPointer<QTemporaryDir> dir_;
};

namespace {

// The machines are listed out of order on purpose of the checks below: the common header must
// still include them as 1, 3, 5, 7.
const char *const mixedMachines = "7 heater.xml\n3 mixer.xml\n1 heater.xml\n5 mixer.xml\n";
// Each line is a block id and its machine. The order among the blocks of one machine gives the
// instance: block 100 is instance 0 of machine 3 and block 103 is instance 1.
const char *const mixedBlocks = "100 3\n101 7\n102 1\n103 3\n104 5\n105 7\n";

// Mixer instances: enable, step, gains; heater instances: demand, temp per
// step. The harnesses print after every step, per instance, mixer "count
// level scaled[0..2]" and heater "power setpoint".
// Every instance runs on its own inputs: m3b starts two steps late, m5 goes
// back to Idle at step 3, h1 warms up then holds, h7a stays off and h7b is
// switched off at step 4.
const char *const expectedTrace =
    "step 0: m3a 0 0.00 0.0 0.0 0.0 | m3b 0 0.00 0.0 0.0 0.0 | m5 0 0.00 0.0 0.0 0.0 | h1 2 0.0 | h7a 0 0.0 | h7b 2 0.0\n"
    "step 1: m3a 2 0.25 1.0 3.0 5.0 | m3b 0 0.00 0.0 0.0 0.0 | m5 -1 0.25 20.0 22.0 24.0 | h1 2 0.0 | h7a 0 0.0 | h7b 1 0.0\n"
    "step 2: m3a 4 0.50 1.0 3.0 5.0 | m3b 0 0.00 0.0 0.0 0.0 | m5 -2 0.50 40.0 42.0 44.0 | h1 1 0.0 | h7a 0 0.0 | h7b 1 22.5\n"
    "step 3: m3a 6 0.75 1.0 3.0 5.0 | m3b 5 0.25 0.0 -2.0 -4.0 | m5 -2 0.00 40.0 42.0 44.0 | h1 1 25.5 | h7a 0 0.0 | h7b 1 22.5\n"
    "step 4: m3a 8 1.00 1.0 3.0 5.0 | m3b 10 0.50 0.0 -2.0 -4.0 | m5 -2 0.00 40.0 42.0 44.0 | h1 1 28.5 | h7a 0 0.0 | h7b 0 22.5\n";

// The inputs of step s in the harnesses, in C.
const char *const harnessInputs = R"(
		m3a.enable = 1;
		m3a.step = 2;
		m3b.enable = s >= 2;
		m3b.step = 5;
		m5.enable = s != 3;
		m5.step = -1;
		for (k = 0; k < 3; k++) {
			m3a.gains[k] = k + 0.5f;
			m3b.gains[k] = -k;
			m5.gains[k] = 10 * s + k;
		}
		h1.demand = 1;
		h1.temp = 15 + 3 * s;
		h7a.demand = 0;
		h7a.temp = 30;
		h7b.demand = s < 4;
		h7b.temp = 21;
)";

// Prints one mixer's or heater's outputs, whatever the target types are.
const char *const printMacros = R"(
#define MIXER(name, o) printf("%s %d %.2f %.1f %.1f %.1f | ", name, (int)(o).count, (double)(o).level, \
	(double)(o).scaled[0], (double)(o).scaled[1], (double)(o).scaled[2])
#define HEATER(name, o, end) printf("%s %d %.1f%s", name, (int)(o).power, (double)(o).setpoint, end)
#define PRINT_STEP(m3a, m3b, m5, h1, h7a, h7b) \
	printf("step %d: ", s); \
	MIXER("m3a", m3a); MIXER("m3b", m3b); MIXER("m5", m5); \
	HEATER("h1", h1, " | "); HEATER("h7a", h7a, " | "); HEATER("h7b", h7b, "\n")
)";

// Steps the machines of the mixed run through their own functions, as a
// "-target" user does.
QByteArray targetHarness()
{
    // The program is joined from pieces: the shared print macros follow the includes, and the
    // shared inputs go inside the step loop. The names m3a to h7b are macros for input records
    // here, so that the input text fits both harnesses, while PRINT_STEP is given the output
    // records. The records are defined here because a "-target" build leaves them to the user's
    // program. Machines with one instance have functions without an argument; machines 3 and 7
    // take the instance index.
    return QByteArray(R"(#include <stdio.h>
#include "orv.h"
#include "orvane_1_inout.h"
#include "orvane_3_inout.h"
#include "orvane_5_inout.h"
#include "orvane_7_inout.h"

struct orvane_1_input orvane_1_in;
struct orvane_1_output orvane_1_out;
struct orvane_3_input orvane_3_in[2];
struct orvane_3_output orvane_3_out[2];
struct orvane_5_input orvane_5_in;
struct orvane_5_output orvane_5_out;
struct orvane_7_input orvane_7_in[2];
struct orvane_7_output orvane_7_out[2];

#define m3a orvane_3_in[0]
#define m3b orvane_3_in[1]
#define m5 orvane_5_in
#define h1 orvane_1_in
#define h7a orvane_7_in[0]
#define h7b orvane_7_in[1]
)") + printMacros + R"(
int main(void)
{
	int s, k;
	orvane_init_1();
	orvane_init_3(0);
	orvane_init_3(1);
	orvane_init_5();
	orvane_init_7(0);
	orvane_init_7(1);
	for (s = 0; s < 5; s++) {)" + harnessInputs + R"(
		orvane_step_1();
		orvane_step_3(0);
		orvane_step_3(1);
		orvane_step_5();
		orvane_step_7(0);
		orvane_step_7(1);
		PRINT_STEP(orvane_3_out[0], orvane_3_out[1], orvane_5_out, orvane_1_out, orvane_7_out[0], orvane_7_out[1]);
	}
	return 0;
}
)";
}

// Runs the same machines through the MicroDAQ block function, one block per
// instance with its own port buffers, as the simulator does: flag 4 once,
// then flag 1 per step. Other flags, and a block id without a machine, run
// nothing.
QByteArray microDaqHarness()
{
    // Here m3a to h7b are structures that hold inputs and outputs together, and plug() connects
    // their addresses as ports. Unnamed ports are connected as well, since ports are found by
    // position. Block 999 has no machine, so its preset 77 and 7.5 must come out unchanged. The
    // block without parameters has a null ipar, which must not be read. Flags 0 and 2 are sent
    // before printing, so a step taken on them would show in the trace, for example as a count
    // that rises by 4 instead of 2.
    return QByteArray(R"(#include <stdio.h>
#include <scicos_block4.h>

void orvane_block(scicos_block* block, int flag);

struct mixer {
	uint8_t enable;
	int16_t step;
	double gains[3];
	int32_t unnamed;
	int32_t count;
	double level;
	double scaled[3];
	uint16_t unnamedOut;
	void *in[4];
	void *out[4];
	int ipar[1];
	scicos_block block;
};

struct heater {
	int16_t demand;
	double temp;
	uint8_t power;
	double setpoint;
	void *in[2];
	void *out[2];
	int ipar[1];
	scicos_block block;
};

static scicos_block *plug(scicos_block *block, int *ipar, int id, void **in, int nin, void **out, int nout)
{
	ipar[0] = id;
	block->nipar = 1;
	block->ipar = ipar;
	block->nin = nin;
	block->inptr = in;
	block->nout = nout;
	block->outptr = out;
	return block;
}

static scicos_block *plugMixer(struct mixer *m, int id)
{
	m->in[0] = &m->enable;
	m->in[1] = &m->step;
	m->in[2] = m->gains;
	m->in[3] = &m->unnamed;
	m->out[0] = &m->count;
	m->out[1] = &m->level;
	m->out[2] = m->scaled;
	m->out[3] = &m->unnamedOut;
	return plug(&m->block, m->ipar, id, m->in, 4, m->out, 4);
}

static scicos_block *plugHeater(struct heater *h, int id)
{
	h->in[0] = &h->demand;
	h->in[1] = &h->temp;
	h->out[0] = &h->power;
	h->out[1] = &h->setpoint;
	return plug(&h->block, h->ipar, id, h->in, 2, h->out, 2);
}
)") + printMacros + R"(
int main(void)
{
	static struct mixer m3a, m3b, m5;
	static struct heater h1, h7a, h7b, stray;
	scicos_block *blocks[7];
	int s, k;
	blocks[0] = plugMixer(&m3a, 100);
	blocks[1] = plugHeater(&h7a, 101);
	blocks[2] = plugHeater(&h1, 102);
	blocks[3] = plugMixer(&m3b, 103);
	blocks[4] = plugMixer(&m5, 104);
	blocks[5] = plugHeater(&h7b, 105);
	blocks[6] = plugHeater(&stray, 999);
	stray.demand = 1;
	stray.power = 77;
	stray.setpoint = 7.5;
	for (k = 0; k < 7; k++)
		orvane_block(blocks[k], 4);
	{
		/* No integer parameter (and no ipar array): no machine is named. */
		static scicos_block bare;
		orvane_block(&bare, 4);
		orvane_block(&bare, 1);
	}
	for (s = 0; s < 5; s++) {)" + harnessInputs + R"(
		for (k = 0; k < 7; k++) {
			orvane_block(blocks[k], 1);
			orvane_block(blocks[k], 0);
			orvane_block(blocks[k], 2);
		}
		PRINT_STEP(m3a, m3b, m5, h1, h7a, h7b);
	}
	printf("stray %d %.1f\n", stray.power, stray.setpoint);
	return 0;
}
)";
}

} // namespace

// If a check fails here, QtTest does not run the test function that follows.
void TestOrvaneBatch::init()
{
    dir_.reset(new QTemporaryDir);
    QVERIFY(dir_->isValid());
    // The program does not make its output folder, so a run with "-path out" needs it beforehand.
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("out")));
    // Tests edit these copies, so the sample documents themselves stay as they are.
    for (const QString &name : {QStringLiteral("heater.xml"), QStringLiteral("mixer.xml")})
        QVERIFY(QFile::copy(Batch::document(name), path(name)));
}

// The working folder matters because the arguments and the expected messages use relative names
// such as "machines.txt" and "out". An empty workingFolder stands for the test's own folder.
TestOrvaneBatch::Run TestOrvaneBatch::orvane(const QStringList &arguments, const QString &workingFolder)
{
    return Batch::runOrvane(QStringLiteral(ORV_ORVANE_EXECUTABLE),
                            workingFolder.isEmpty() ? dir_->path() : workingFolder, arguments);
}

// A file that cannot be opened gives "<missing>" instead of empty bytes, so a failed comparison
// shows the difference between an absent file and an empty one.
QByteArray TestOrvaneBatch::read(const QString &name) const
{
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A failed check returns from this helper only; the test is marked as failed, but the caller's
// next lines still run.
void TestOrvaneBatch::describeMixedRun()
{
    QVERIFY(Batch::writeDescriptions(dir_->path(), mixedMachines, mixedBlocks));
}

// Returns text in every case, so callers compare it with the expected output and a failure shows
// the compiler's or the program's own words. Warnings are errors, and the sanitizers are told not
// to recover, so undefined behaviour or a bad memory access stops the program instead of passing
// unnoticed beside correct output.
QString TestOrvaneBatch::buildAndRun(const QByteArray &harness, const QStringList &includes)
{
    if (!writeFile(path(QStringLiteral("harness.c")), harness))
        return QStringLiteral("harness not written");
    QStringList sources{path(QStringLiteral("harness.c"))};
    // Takes whatever sources the run left in out/, so the block file of a "-microdaq" run is built
    // in without being named. The folder must hold no sources from an earlier run with other
    // machines.
    for (const QString &source : QDir(path(QStringLiteral("out"))).entryList({QStringLiteral("*.c")}, QDir::Files))
        sources << path(QStringLiteral("out/") + source);
    // The hierarchical machines carry helpers that a machine may not need.
    QStringList flags{"-std=c99", "-Wall", "-Werror", "-Wno-unused-function", "-fsanitize=address,undefined",
                      "-fno-sanitize-recover=all", "-I", path(QStringLiteral("out"))};
    // These folders are searched after out/, so a generated header wins over one of the same name.
    for (const QString &folder : includes)
        flags << QStringLiteral("-I") << folder;
    CProgram program(QStringLiteral("gcc"), flags);
    if (!program.build(sources, dir_->path(), QStringLiteral("harness")))
        return QStringLiteral("build failed:\n") + program.error();
    if (!program.run())
        return QStringLiteral("run failed:\n") + program.output();
    return program.output();
}

// Checks the mixed run in "-target" mode from the file list through the common header to the
// behaviour of the compiled machines.
void TestOrvaneBatch::targetRunCompilesIntoOneProgram()
{
    describeMixedRun();
    const Run run = orvane({"-target", "-descr", "machines.txt", "blocks.txt", "-path", "out"});
    // Warnings also arrive here while the exit code stays 0, so an empty text proves more than the
    // exit code alone.
    QCOMPARE(run.errors, QString());
    QCOMPARE(run.exitCode, 0);

    // One common header and four files for each of four machines make 17 names. The whole list is
    // compared, so a surplus file fails the test as well as a lacking one.
    QStringList expectedFiles{"orv.h"};
    for (const char *n : {"1", "3", "5", "7"})
        for (const char *suffix : {".c", ".h", "_inout.h", "_utils.h"})
            expectedFiles << QStringLiteral("orvane_") + n + suffix;
    // fileNames() returns its list sorted by name, so the expected list must be sorted too.
    expectedFiles.sort();
    QCOMPARE(Batch::fileNames(path(QStringLiteral("out"))), expectedFiles);
    // The date differs from run to run and is masked before comparing. The includes are in rising
    // machine number, although machines.txt begins with machine 7.
    QCOMPARE(Batch::maskedDate(read(QStringLiteral("out/orv.h"))),
             Batch::maskedOrvHeader("#include \"orvane_1.h\"\n"
                                    "#include \"orvane_3.h\"\n"
                                    "#include \"orvane_5.h\"\n"
                                    "#include \"orvane_7.h\"\n"));

    QCOMPARE(buildAndRun(targetHarness()), QString::fromLatin1(expectedTrace));
}

void TestOrvaneBatch::microDaqBlockRunsEveryInstance()
{
    describeMixedRun();
    const Run run = orvane({"-microdaq", "-descr", "machines.txt", "blocks.txt", "-path", "out", "-output", "ctl"});
    QCOMPARE(run.errors, QString());
    QCOMPARE(run.exitCode, 0);

    // "-output ctl" renames the common header, so ctl.h stands in place of orv.h, and this mode
    // adds orvane_block.c: 18 files in all.
    QStringList expectedFiles{"ctl.h", "orvane_block.c"};
    for (const char *n : {"1", "3", "5", "7"})
        for (const char *suffix : {".c", ".h", "_inout.h", "_utils.h"})
            expectedFiles << QStringLiteral("orvane_") + n + suffix;
    expectedFiles.sort();
    QCOMPARE(Batch::fileNames(path(QStringLiteral("out"))), expectedFiles);
    // The include guard follows the name given with "-output", in upper case.
    QVERIFY(read(QStringLiteral("out/ctl.h")).contains("#ifndef CTL_H_\n#define CTL_H_\n"));

    // The trace must equal that of the "-target" run. The added last line shows that the block
    // without a machine kept its preset outputs.
    QCOMPARE(buildAndRun(microDaqHarness(), {Batch::stubHeaders()}),
             QString::fromLatin1(expectedTrace) + QStringLiteral("stray 77 7.5\n"));
}

// Each row changes one thing in a set of arguments and description files that would otherwise do,
// and gives the message without its "Orvane: " prefix.
void TestOrvaneBatch::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("machines");
    QTest::addColumn<QByteArray>("blocks");
    QTest::addColumn<QString>("message");

    // These end with the two "-descr" values, so a row can append one more option at the end.
    const QStringList target{"-target", "-descr", "machines.txt", "blocks.txt"};
    const QStringList microDaq{"-microdaq", "-descr", "machines.txt", "blocks.txt"};
    const QByteArray machines = "1 heater.xml\n2 mixer.xml\n";
    const QByteArray blocks = "1 1\n2 2\n";
    // "-output ctl" is itself valid, which leaves the absent "-descr" as the one thing to report.
    QTest::newRow("no -descr") << QStringList{"-target", "-output", "ctl"} << machines << blocks
                               << "Missing mandatory option \"-descr\"";
    QTest::newRow("-descr short") << QStringList{"-microdaq", "-descr", "machines.txt"} << machines << blocks
                                  << "Missing arguments for \"-descr\"";
    // The option is appended last with nothing after it, so its value is missing.
    for (const char *option : {"-compiler", "-types", "-path", "-output"})
        QTest::newRow(option) << target + QStringList{option} << machines << blocks
                              << QStringLiteral("Missing argument for \"%1\"").arg(option);
    // The name also becomes part of an include guard, and the dot cannot stand in a C identifier.
    QTest::newRow("-output not an identifier")
        << target + QStringList{"-output", "orv.h"} << machines << blocks
        << "Invalid argument for \"-output\": \"orv.h\" is not a C identifier";
    QTest::newRow("machines file missing")
        << QStringList{"-target", "-descr", "absent.txt", "blocks.txt"} << machines << blocks
        << "State machines description file \"absent.txt\" not found.";
    // A line holds a number and a document; the third word makes it malformed.
    QTest::newRow("machines file malformed") << target << QByteArray("1 heater.xml extra\n") << blocks
                                             << "State machines description file \"machines.txt\" malformed.";
    QTest::newRow("blocks file missing")
        << QStringList{"-microdaq", "-descr", "machines.txt", "absent.txt"} << machines << blocks
        << "Blocks description file \"absent.txt\" not found.";
    // The second line begins with "x" where a block id is expected.
    QTest::newRow("blocks file malformed") << target << machines << QByteArray("1 1\nx 2\n")
                                           << "Blocks description file \"blocks.txt\" malformed.";
    for (const QStringList &mode : {target, microDaq})
        QTest::addRow("%s, blocks file with an unknown machine", qPrintable(mode.first()))
            << mode << machines << QByteArray("1 1\n30 7\n")
            << "Blocks description file \"blocks.txt\" contains an invalid state machine description index at "
               "line 2: 7 is not in the state machines description file.";
    // Both lines name valid machines; only the repeated id 1 is wrong, and the message gives both
    // places.
    QTest::newRow("MicroDAQ block id twice")
        << microDaq << machines << QByteArray("1 1\n1 2\n")
        << "Blocks description file \"blocks.txt\" gives block id 1 again at line 2 (first at line 1).";
    // Only machine 1 has a block, so the flat machine 2 is left with no instance. The message
    // names the document instead of a description file.
    QTest::newRow("flat machine without instances") << target << machines << QByteArray("1 1\n")
                                                    << "mixer.xml: Cannot generate a state machine without instances";
}

void TestOrvaneBatch::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, machines);
    QFETCH(QByteArray, blocks);
    QFETCH(QString, message);

    // Both files are always written. The rows about a missing file name absent.txt in their
    // arguments instead.
    QVERIFY(Batch::writeDescriptions(dir_->path(), machines, blocks));
    // The mode first, the options that a row leaves last at the end; a row
    // without a folder writes into out/.
    const QStringList folder = arguments.contains("-path") ? QStringList() : QStringList{"-path", "out"};
    // The folder is put right after the mode so that an option without its value stays last. The
    // "-types" row becomes "-target -path out -descr machines.txt blocks.txt -types". The "-path"
    // row gets no folder, as a second "-path" would supply the value that must be missing.
    const Run run = orvane(arguments.mid(0, 1) + folder + arguments.mid(1));
    // The whole text is compared, so a second message or a warning beside the expected one fails
    // too.
    QCOMPARE(run.errors, "Orvane: " + message);
    QVERIFY(run.exitCode > 0);
    // Only the files that tie the machines together are checked. A machine generated before the
    // failure may have left its own files, as in the row where machine 2 has no instances.
    QVERIFY(!QFile::exists(path(QStringLiteral("out/orv.h"))));
    QVERIFY(!QFile::exists(path(QStringLiteral("out/orvane_block.c"))));
}

void TestOrvaneBatch::missingDocumentInTheMiddle()
{
    // The list runs 3, 2, 1 but machines are generated in rising number, so the absent document of
    // machine 2 falls between the two good ones.
    QVERIFY(Batch::writeDescriptions(dir_->path(), "3 mixer.xml\n2 absent.xml\n1 heater.xml\n", "1 1\n2 2\n3 3\n"));
    const Run run = orvane({"-microdaq", "-descr", "machines.txt", "blocks.txt", "-path", "out"});
    // Only the document's name is fixed here. The reason after it may vary, but the next check
    // keeps the report to a single line.
    QVERIFY(run.errors.startsWith("Orvane: absent.xml: "));
    QCOMPARE(run.errors.count(QLatin1Char('\n')), 0);
    QVERIFY(run.exitCode > 0);
    // Machine 1 came first and stays; machine 3 never started.
    QCOMPARE(Batch::fileNames(path(QStringLiteral("out"))),
             QStringList({"orvane_1.c", "orvane_1.h", "orvane_1_inout.h", "orvane_1_utils.h"}));
}

void TestOrvaneBatch::uncompilableMachineIsRefused_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("document"); // machine 2; the other sample is machine 1
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("message");

    // The replacement ends with the closing tag that it replaces, so the history state becomes the
    // last entry of the list and the document stays well formed.
    const QByteArray history = "   <State name=\"Idle\" id=\"9\" entryAction=\"\" exitAction=\"\" whileAction=\"\" "
                               "priority=\"-1\" type=\"history\"><Hmi width=\"12\" height=\"12\" radius=\"6\">"
                               "<Position><Point x=\"40\" y=\"300\"/></Position><Font family=\"DejaVu Sans\" "
                               "size=\"10\"/></Hmi></State>\n  </States>";
    for (const char *mode : {"-target", "-microdaq"}) {
        // Both states of the mixer are then called Idle.
        QTest::addRow("%s, flat, state name twice", mode)
            << mode << "mixer.xml" << QByteArray("name=\"Mixing\"") << QByteArray("name=\"Idle\"")
            << "The state name Idle is duplicated";
        // Warming lies inside On while Off is at the top level, so the clash is between states of
        // different levels.
        QTest::addRow("%s, hierarchical, state name twice", mode)
            << mode << "heater.xml" << QByteArray("name=\"Warming\"") << QByteArray("name=\"Off\"")
            << "The state name Off is duplicated";
        // A history state takes part in the check as well: its name may not repeat that of an
        // ordinary state.
        QTest::addRow("%s, flat, history state named like a state", mode)
            << mode << "mixer.xml" << QByteArray("  </States>") << history << "The state name Idle is duplicated";
        // The unnamed fourth input is given the name of the second. Without a name it would be no
        // clash.
        QTest::addRow("%s, flat, input name twice", mode)
            << mode << "mixer.xml" << QByteArray("alias=\"\" type=\"INT32\"")
            << QByteArray("alias=\"step\" type=\"INT32\"") << "Alias duplicated \"step\" for Input";
        // Adds a third output with the name of the second but another type: the name alone
        // decides.
        QTest::addRow("%s, hierarchical, output name twice", mode)
            << mode << "heater.xml" << QByteArray("position=\"1\"/>\n  </Output>")
            << QByteArray("position=\"1\"/>\n<Attribute alias=\"setpoint\" type=\"INT16\" multiplicity=\"1\" "
                          "position=\"2\"/>\n  </Output>")
            << "Alias duplicated \"setpoint\" for Output";
    }
}

// A machine whose C would not compile is refused before any file of it is
// written. As after every failure, the run ends there: the machines before
// it keep their files, and neither the common header nor the block file,
// which would name the refused machine, is written.
void TestOrvaneBatch::uncompilableMachineIsRefused()
{
    QFETCH(QString, mode);
    QFETCH(QString, document);
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, message);
    QByteArray text = read(document);
    // If the sample no longer holds this text, the replacement would change nothing and the row
    // would test an intact machine, so the row fails here.
    QVERIFY(text.contains(from));
    QVERIFY(writeFile(path(document), text.replace(from, to)));
    const QString other = document == QLatin1String("mixer.xml") ? "heater.xml" : "mixer.xml";
    // The altered document is machine 2 and the intact one machine 1. Machines are generated in
    // rising number, so the good one is finished when the bad one is refused.
    QVERIFY(Batch::writeDescriptions(dir_->path(), ("1 " + other + "\n2 " + document + "\n").toLatin1(),
                                     "10 1\n20 2\n"));

    const Run run = orvane({mode, "-descr", "machines.txt", "blocks.txt", "-path", "out"});
    // Giving both values in one arg() call fills both places in one pass, so a percent sign inside
    // a value is not taken for a place to fill.
    QCOMPARE(run.errors, QStringLiteral("Orvane: %1: %2").arg(document, message));
    QCOMPARE(run.exitCode, 1);
    // Machine 1 is complete, and there is no file of machine 2, no orv.h and no orvane_block.c.
    QCOMPARE(Batch::fileNames(path(QStringLiteral("out"))),
             QStringList({"orvane_1.c", "orvane_1.h", "orvane_1_inout.h", "orvane_1_utils.h"}));
}

void TestOrvaneBatch::valuesThatNoGeneratorTakes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("document"); // machine 2; the other sample is machine 1
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("message");  // {L}: the line of the edit; empty: the run succeeds
    QTest::addColumn<QByteArray>("inOut"); // what machine 2's inout header then holds

    // The unnamed input is the mixer's fourth. Counted from 0 it is entry 3, the number used in
    // the message and in the generated name in_3.
    const QByteArray unnamedInput = "alias=\"\" type=\"INT32\" multiplicity=\"1\"";
    const QByteArray setpoint = "alias=\"setpoint\" type=\"REAL\" multiplicity=\"1\"";
    // Takes the entry by value because replace() changes the array it is called on; the original
    // is still needed as the text to look for.
    const auto multiplicity = [](QByteArray entry, const char *value) {
        return entry.replace("multiplicity=\"1\"", "multiplicity=\"" + QByteArray(value) + "\"");
    };
    for (const char *mode : {"-target", "-microdaq"}) {
        // Zero, a negative number and the lowest 32-bit integer all lie below the smallest
        // multiplicity allowed, 1.
        for (const char *value : {"0", "-1", "-2147483648"}) {
            QTest::addRow("%s, flat, input of multiplicity %s", mode, value)
                << mode << "mixer.xml" << unnamedInput << multiplicity(unnamedInput, value)
                << QStringLiteral("Input multiplicity %1 of entry 3 is below 1").arg(value) << QByteArray();
            // A named entry is reported by its name, an unnamed one by its index.
            QTest::addRow("%s, hierarchical, output of multiplicity %s", mode, value)
                << mode << "heater.xml" << setpoint << multiplicity(setpoint, value)
                << QStringLiteral("Output multiplicity %1 of \"setpoint\" is below 1").arg(value) << QByteArray();
        }
        // The counterpart of the refused values: the same entry with multiplicity 2 is accepted
        // and becomes an array of two in the record.
        QTest::addRow("%s, flat, input of multiplicity 2", mode)
            << mode << "mixer.xml" << unnamedInput << multiplicity(unnamedInput, "2") << QString()
            << QByteArray("in_3[2];");
        QTest::addRow("%s, hierarchical, output of multiplicity 2", mode)
            << mode << "heater.xml" << setpoint << multiplicity(setpoint, "2") << QString()
            << QByteArray("setpoint[2];");
    }
    const QByteArray width = "<Hmi width=\"144\"";
    for (const char *value : {"nan", "inf"}) {
        QTest::addRow("state width %s", value)
            << "-target"
            << "heater.xml" << width << "<Hmi width=\"" + QByteArray(value) + "\""
            << "States/State/Hmi node at line {L} attribute \"width\" is not valid" << QByteArray();
    }
    // Negative but finite, so it is accepted: the refusal concerns values that are no number, not
    // the sign.
    QTest::newRow("state width -0.5") << "-target"
                                      << "heater.xml" << width << QByteArray("<Hmi width=\"-0.5\"") << QString()
                                      << QByteArray();
}

// A value that the generators would read apart, or that is no number, is
// refused before any file of its machine is written, naming it; the same
// entry with a value they take is generated.
void TestOrvaneBatch::valuesThatNoGeneratorTakes()
{
    QFETCH(QString, mode);
    QFETCH(QString, document);
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, message);
    QFETCH(QByteArray, inOut);
    QByteArray text = read(document);
    // Finds the first match only, since the width text may occur on several states. Both the edit
    // and the expected line number refer to this one place.
    const int at = text.indexOf(from);
    QVERIFY(at >= 0);
    // Lines count from 1: with three line breaks before the edit, the line is 4. The new text adds
    // no line break, so the number also holds for the edited file.
    message.replace(QLatin1String("{L}"), QString::number(text.left(at).count('\n') + 1));
    QVERIFY(writeFile(path(document), text.replace(at, from.size(), to)));
    const QString other = document == QLatin1String("mixer.xml") ? "heater.xml" : "mixer.xml";
    QVERIFY(
        Batch::writeDescriptions(dir_->path(), ("1 " + other + "\n2 " + document + "\n").toLatin1(), "10 1\n20 2\n"));

    const Run run = orvane({mode, "-descr", "machines.txt", "blocks.txt", "-path", "out"});
    // A row without a message expects success. It then looks into the header of machine 2, the
    // altered one, for the declaration that the new value must produce.
    if (message.isEmpty()) {
        QCOMPARE(run.errors, QString());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(read(QStringLiteral("out/orvane_2_inout.h")).contains(inOut), qPrintable(document));
        return;
    }
    QCOMPARE(run.errors, QStringLiteral("Orvane: %1: %2").arg(document, message));
    QCOMPARE(run.exitCode, 1);
    // The refused machine leaves no file, and the machine before it keeps all four.
    QCOMPARE(Batch::fileNames(path(QStringLiteral("out"))),
             QStringList({"orvane_1.c", "orvane_1.h", "orvane_1_inout.h", "orvane_1_utils.h"}));
}

// Checks that names from a types file replace the default C types in the records, then that the
// machines still build and behave the same.
void TestOrvaneBatch::typesFile()
{
    describeMixedRun();
    QVERIFY(writeFile(path(QStringLiteral("types.txt")),
                      "int8-type = s8\nint16-type = s16\nint32-type = s32\nuint8-type = u8\n"
                      "uint16-type = u16\nuint32-type = u32\nreal-type = real64\n"));
    const Run run = orvane({"-target", "-descr", "machines.txt", "blocks.txt", "-path", "out", "-types", "types.txt"});
    QCOMPARE(run.errors, QString());
    QCOMPARE(run.exitCode, 0);
    // Machine 3 is the mixer, whose four inputs cover three integer types, a REAL array and an
    // unnamed entry. Machine 1, the heater, shows the same for a hierarchical machine.
    const QByteArray inout = read(QStringLiteral("out/orvane_3_inout.h"));
    // The run refers to types.h but does not supply it. The test writes it into out/ further down,
    // where the include path finds it.
    QVERIFY(inout.contains("#include \"types.h\""));
    QVERIFY(inout.contains("\tu8 enable;\n\ts16 step;\n\treal64 gains[3];\n\ts32 in_3;\n"));
    QVERIFY(read(QStringLiteral("out/orvane_1_inout.h")).contains("\ts16 demand;\n\treal64 temp;\n"));

    // The user's header gives the names; the machines then behave the same.
    QVERIFY(writeFile(path(QStringLiteral("out/types.h")),
                      "#include <stdint.h>\ntypedef int8_t s8;\ntypedef int16_t s16;\ntypedef int32_t s32;\n"
                      "typedef uint8_t u8;\ntypedef uint16_t u16;\ntypedef uint32_t u32;\ntypedef double real64;\n"));
    // REAL is a double here and a float by default. The trace is the same because its values are
    // multiples of 0.25 or 0.5, which both types hold exactly.
    QCOMPARE(buildAndRun(targetHarness()), QString::fromLatin1(expectedTrace));
}

// An absent types file is reported but does not stop the run: it goes on with the default types,
// finishes with exit code 0 and still writes the common header.
void TestOrvaneBatch::unreadableTypesFileIsReported()
{
    describeMixedRun();
    const Run run = orvane({"-target", "-descr", "machines.txt", "blocks.txt", "-path", "out", "-types", "absent.txt"});
    QCOMPARE(run.errors, QStringLiteral("Orvane: Error while loading types file Cannot find the types file...using "
                                        "default types"));
    QCOMPARE(run.exitCode, 0);
    // The defaults are the fixed-width names of C for integers and float for REAL.
    QVERIFY(read(QStringLiteral("out/orvane_1_inout.h")).contains("\tint16_t demand;\n\tfloat temp;\n"));
    QVERIFY(QFile::exists(path(QStringLiteral("out/orv.h"))));
}

void TestOrvaneBatch::ignoredEventsAreWarnings_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("target") << QStringLiteral("-target");
    QTest::newRow("microdaq") << QStringLiteral("-microdaq");
}

// The door controller's transitions wait for input events, which target code
// does not have: each is named once, on stderr, and the run succeeds.
void TestOrvaneBatch::ignoredEventsAreWarnings()
{
    QFETCH(QString, mode);
    QVERIFY(QFile::copy(QStringLiteral(ORV_EXAMPLES_DIR "/door-controller.xml"), path("door.xml")));
    QVERIFY(Batch::writeDescriptions(dir_->path(), "1 door.xml\n", "10 1\n"));
    const Run run = orvane({mode, "-descr", "machines.txt", "blocks.txt", "-path", "out"});
    QStringList expected;
    // The expected lines are in rising transition number, and the full text is compared, so a
    // transition reported twice would fail.
    for (int id : {2, 3, 4, 21, 22})
        expected << QStringLiteral("Orvane: door.xml: Transition %1: its events are ignored in target code").arg(id);
    QCOMPARE(run.errors, expected.join(QLatin1Char('\n')));
    // The warnings belong to the error stream alone; standard output stays empty.
    QCOMPARE(run.output, QString());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(QFile::exists(path(QStringLiteral("out/orvane_1.c"))));
}

void TestOrvaneBatch::customizationSurvivesAnotherPath_data()
{
    // The index is the machine number that goes into both description files and into the name of
    // the header.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("document");
    QTest::newRow("flat") << 3 << QStringLiteral("mixer.xml");
    QTest::newRow("hierarchical") << 1 << QStringLiteral("heater.xml");
}

// The user's macros in the utilities header stay when the output folder is
// given another way or was renamed since the last run.
void TestOrvaneBatch::customizationSurvivesAnotherPath()
{
    QFETCH(int, index);
    QFETCH(QString, document);
    QVERIFY(Batch::writeDescriptions(dir_->path(), QStringLiteral("%1 %2\n").arg(index).arg(document).toLatin1(),
                                     QStringLiteral("10 %1\n").arg(index).toLatin1()));
    const QString utils = QStringLiteral("/orvane_%1_utils.h").arg(index);
    // Joins the exit code and the messages, so that "0 " means success without any message and one
    // comparison covers both.
    const auto generate = [this](const QString &folder) {
        const Run run = orvane({"-target", "-descr", "machines.txt", "blocks.txt", "-path", folder});
        return QStringLiteral("%1 %2").arg(run.exitCode).arg(run.errors);
    };
    QCOMPARE(generate(QStringLiteral("out")), QStringLiteral("0 "));
    const QByteArray start = "/***** START CODE CUSTOMIZATION HERE  *****/\n";
    // Placed right behind the opening line, so the macro lies inside the section that the user may
    // edit.
    const QByteArray mine = start + "#define Setout_mine(expr) my_write(expr)\n";
    QByteArray text = read(QStringLiteral("out") + utils);
    // Without this line in the generated header the replacement would add nothing, and the later
    // checks would blame the wrong step.
    QVERIFY(text.contains(start));
    QVERIFY(writeFile(path(QStringLiteral("out") + utils), text.replace(start, mine)));

    // The same folder relative with a dot, then as an absolute path, then under a new name. The
    // rename comes last because the first two need the folder "out". Each run reads the header
    // that the run before it wrote, so the macro must survive all three in a row.
    for (const QString &folder : {QStringLiteral("./out"), path(QStringLiteral("out")), QStringLiteral("renamed")}) {
        if (folder == QLatin1String("renamed"))
            QVERIFY(QDir(dir_->path()).rename(QStringLiteral("out"), folder));
        QCOMPARE(generate(folder), QStringLiteral("0 "));
        // QDir::filePath() returns an absolute path unchanged, so this works for all three forms.
        // read() would not do, as it takes relative names only.
        QVERIFY2(readFile(QDir(dir_->path()).filePath(folder + utils)).contains(mine), qPrintable(folder));
    }
}

// Seven refusals, each for a flat and a hierarchical machine, and two rows where the run only
// warns.
void TestOrvaneBatch::unsureCustomizationStopsTheRun_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("folder");  // of the second run
    QTest::addColumn<QString>("edit");    // what is done by hand to the header's marker lines
    QTest::addColumn<QString>("message"); // %1 is the header as the second run names it

    const QString refused = QStringLiteral("Cannot keep the customization section of file %1 (%2)");
    const QString warned = QStringLiteral("No customization section in %1: the default section is written");
    const struct
    {
        const char *folder;
        const char *edit;
        const char *reason;
    } refusals[] = {
        {"out", "closing marker deleted", "the closing marker line is missing"},
        {"./out", "closing marker deleted", "the closing marker line is missing"},
        {"./out", "another header's markers, one more inside", "more than two marker lines"},
        {"out", "text on the opening marker line", "text on the opening marker line"},
        {"./out", "text on the opening marker line", "text on the opening marker line"},
        {"out", "text after the closing marker", "text after the closing marker"},
        {"./out", "text after the closing marker", "text after the closing marker"},
    };
    for (const auto &row : refusals) {
        // Puts "%1" back in for the file name, which is known only in the test, and fills in the
        // reason. This needs the call with two values: with two calls in a row, the second would
        // fill the restored "%1" with the reason.
        const QString message = refused.arg("%1", QLatin1String(row.reason));
        QTest::addRow("flat, %s, %s", row.folder, row.edit) << 3 << "mixer.xml" << row.folder << row.edit << message;
        QTest::addRow("hierarchical, %s, %s", row.folder, row.edit)
            << 1 << "heater.xml" << row.folder << row.edit << message;
    }
    // With no marker at all there is no section to lose track of, so this is a warning and not a
    // refusal.
    QTest::newRow("flat, no marker") << 3 << "mixer.xml" << "out" << "every marker deleted" << warned;
    QTest::newRow("hierarchical, no marker") << 1 << "heater.xml" << "out" << "every marker deleted" << warned;
}

// A header whose section cannot be told for certain stops the run and stays
// as it was; a header without any marker line gets the default section, and
// the user is told.
void TestOrvaneBatch::unsureCustomizationStopsTheRun()
{
    QFETCH(int, index);
    QFETCH(QString, document);
    QFETCH(QString, folder);
    QFETCH(QString, edit);
    QFETCH(QString, message);
    QVERIFY(Batch::writeDescriptions(dir_->path(), QStringLiteral("%1 %2\n").arg(index).arg(document).toLatin1(),
                                     QStringLiteral("10 %1\n").arg(index).toLatin1()));
    const QString utils = QStringLiteral("orvane_%1_utils.h").arg(index);
    const QStringList arguments{"-target", "-descr", "machines.txt", "blocks.txt", "-path"};
    // The first run makes the header that is then edited.
    QCOMPARE(orvane(arguments + QStringList{"out"}).exitCode, 0);

    // The user's macro stays; the marker lines are edited by hand.
    const QByteArray start = "/***** START CODE CUSTOMIZATION HERE  *****/\n";
    const QByteArray mine = "#define Setout_mine(expr) my_write(expr)\n";
    // The macro lets the checks below tell a kept header from a rewritten one.
    QByteArray text = read("out/" + utils).replace(start, start + mine);
    // A marker line is a comment with 32 hexadecimal digits in upper case. The pattern accepts any
    // digits, since the test does not know them beforehand.
    const QRegularExpression marker(QStringLiteral("/\\* ########## [0-9A-F]{32} ########## \\*/"));
    QString edited = QString::fromLatin1(text);
    const QRegularExpressionMatch opening = marker.match(edited);
    // The search starts behind the first marker, so the second match is the closing one.
    const QRegularExpressionMatch closing = marker.match(edited, opening.capturedEnd());
    QVERIFY(closing.hasMatch());
    // Each branch leaves a different doubt. Removing one character more than the marker takes its
    // line break too, so no empty line stays behind. The branch with another header's markers
    // gives both lines the same foreign digits, then adds a third marker between two copies of the
    // macro, so that it is unclear which part is the section. The last two put text on a marker's
    // own line.
    if (edit == QLatin1String("closing marker deleted"))
        edited.remove(closing.capturedStart(), closing.capturedLength() + 1);
    else if (edit == QLatin1String("every marker deleted"))
        edited.remove(QRegularExpression(marker.pattern() + QStringLiteral("\n")));
    else if (edit == QLatin1String("another header's markers, one more inside"))
        edited.replace(marker, QStringLiteral("/* ########## 0123456789ABCDEF0123456789ABCDEF ########## */"))
            .replace(mine, mine + "/* ########## FEDCBA9876543210FEDCBA9876543210 ########## */\n" + mine);
    else if (edit == QLatin1String("text on the opening marker line"))
        edited.insert(opening.capturedEnd(), QStringLiteral(" /* mine */"));
    else
        edited.insert(closing.capturedEnd(), QStringLiteral(" /* mine */"));
    text = edited.toLatin1();
    // These exact bytes are kept in text for the comparison after the second run.
    QVERIFY(writeFile(path("out/" + utils), text));

    const Run run = orvane(arguments + QStringList{folder});
    // The header is named through the folder as typed, for example "./out/orvane_3_utils.h", not
    // in a shortened or absolute form.
    QCOMPARE(run.errors, QStringLiteral("Orvane: %1: %2").arg(document, message.arg(folder + "/" + utils)));
    if (edit != QLatin1String("every marker deleted")) {
        QCOMPARE(run.exitCode, 1);
        // Nothing of the user's file may change on a refusal, not even the faulty marker line.
        QCOMPARE(read("out/" + utils), text);
    } else {
        QCOMPARE(run.exitCode, 0);
        // New markers are in place again, so the next run can find the section.
        QVERIFY(read("out/" + utils).contains("#else\n/* ########## "));
        // The default section follows the opening line directly, so the user's macro is gone,
        // which is what the warning announced.
        QVERIFY(read("out/" + utils).contains(start + "\n#define Getin_"));
    }
}

// The pump station without the external files beside it: the message names
// the file as the document gives it and where it was looked for, not a file
// of the output folder.
void TestOrvaneBatch::missingExternalFileIsNamed()
{
    // Only the document is copied. The header it refers to is left out, which is the failure
    // wanted here.
    QVERIFY(QFile::copy(QStringLiteral(ORV_EXAMPLES_DIR "/pump-station.xml"), path("pump.xml")));
    QVERIFY(Batch::writeDescriptions(dir_->path(), "1 pump.xml\n", "10 1\n"));
    const Run run = orvane({"-target", "-descr", "machines.txt", "blocks.txt", "-path", "out"});
    // The place searched is beside the document, given as a full path, while the file's name is
    // quoted as the document has it.
    QCOMPARE(run.errors, QStringLiteral("Orvane: pump.xml: External header file \"pump_io.h\" does not exist (looked "
                                        "for at %1)")
                             .arg(path("pump_io.h")));
    QVERIFY(run.exitCode > 0);
    // The check comes before any writing, so even the first file of the machine is absent.
    QCOMPARE(Batch::fileNames(path(QStringLiteral("out"))), QStringList());
}

// What the README shows: the examples' description files generated from the
// source folder, and examples/main.c driving the machines.
void TestOrvaneBatch::examplesProgramDrivesGeneratedMachines()
{
    const QString examples = QStringLiteral(ORV_EXAMPLES_DIR);
    // Runs from the parent of the examples folder, because the arguments name the description
    // files from there. The output path is absolute so that the generated files land in the test's
    // folder and not among the sources.
    const Run run = orvane({"-target", "-descr", "examples/machines.txt", "examples/blocks.txt", "-path", path("out")},
                           examples + QStringLiteral("/.."));
    QCOMPARE(run.errors, QString());
    QCOMPARE(run.exitCode, 0);

    // Stricter on warnings than the harness builds, without the exception for unused functions,
    // since this is the build a user would try.
    CProgram program("gcc", {"-std=c99", "-Wall", "-Wextra", "-Werror", "-I", path("out")});
    QVERIFY2(program.build({examples + "/main.c", path("out/orvane_1.c"), path("out/orvane_2.c")}, path("out"),
                           "machines"),
             qPrintable(program.error()));
    QVERIFY2(program.run(), qPrintable(program.error()));
    // The two mixers are instances of one machine and must count apart: the first adds 1 per step
    // from step 1, the second 2 per step from step 3.
    QCOMPARE(program.output(),
             QStringLiteral(
                 "step 0: heater power 0 setpoint 0.0 | mixer 0 count 0 level 0.00 | mixer 1 count 0 level 0.00\n"
                 "step 1: heater power 2 setpoint 0.0 | mixer 0 count 1 level 0.25 | mixer 1 count 0 level 0.00\n"
                 "step 2: heater power 2 setpoint 0.0 | mixer 0 count 2 level 0.50 | mixer 1 count 0 level 0.00\n"
                 "step 3: heater power 1 setpoint 0.0 | mixer 0 count 3 level 0.75 | mixer 1 count 2 level 0.25\n"
                 "step 4: heater power 1 setpoint 20.5 | mixer 0 count 4 level 1.00 | mixer 1 count 4 level 0.50\n"
                 "step 5: heater power 2 setpoint 20.5 | mixer 0 count 5 level 1.25 | mixer 1 count 6 level 0.75\n"
                 "step 6: heater power 0 setpoint 20.5 | mixer 0 count 6 level 1.50 | mixer 1 count 8 level 1.00\n"));
}

void TestOrvaneBatch::sameFilesInEveryCheckout_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("target") << QStringLiteral("-target");
    QTest::newRow("microdaq") << QStringLiteral("-microdaq");
}

// One project in two folders, generated from its own folder with "-path" as
// the project's build names it: the files are the same but for their dates,
// and they name the folder as it was given.
void TestOrvaneBatch::sameFilesInEveryCheckout()
{
    QFETCH(QString, mode);
    // The two folders differ in name and depth above the project, so an absolute path or a path
    // relative to some other place in the output would differ between them.
    const QStringList checkouts{path(QStringLiteral("a/project")), path(QStringLiteral("elsewhere/b/project"))};
    // One map per checkout, from file name to content with the date masked.
    QList<QMap<QString, QByteArray>> generated;
    for (const QString &project : checkouts) {
        QVERIFY(QDir().mkpath(project + QStringLiteral("/out")));
        for (const QString &name : {QStringLiteral("heater.xml"), QStringLiteral("mixer.xml")})
            QVERIFY(QFile::copy(path(name), project + QLatin1Char('/') + name));
        QVERIFY(Batch::writeDescriptions(project, mixedMachines, mixedBlocks));
        // The project folder is the working folder, so both runs get identical arguments.
        const Run run = orvane({mode, "-descr", "machines.txt", "blocks.txt", "-path", "out"}, project);
        QCOMPARE(run.errors, QString());
        QCOMPARE(run.exitCode, 0);
        QMap<QString, QByteArray> files;
        for (const QString &name : Batch::fileNames(project + QStringLiteral("/out")))
            files.insert(name, Batch::maskedDate(readFile(project + QStringLiteral("/out/") + name)));
        generated << files;
    }
    // The name lists are compared first; otherwise a file that exists only in the second checkout
    // would go unnoticed in the loop below.
    QCOMPARE(generated.at(0).keys(), generated.at(1).keys());
    // Compared file by file so that a failure reports the name of the file that differs.
    for (const QString &name : generated.at(0).keys())
        QVERIFY2(generated.at(0).value(name) == generated.at(1).value(name), qPrintable(name));
    // Equal files could still both name the wrong path, so one header is checked for the folder as
    // given.
    QVERIFY(generated.at(0).value(QStringLiteral("orvane_3.h")).contains(" * File: out/orvane_3.h\n"));
}

void TestOrvaneBatch::missingOutputFolderIsNotMade_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QByteArray>("machines");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("message");
    // Neither "missing" nor the folder in it exists, so making only the last part would not be
    // enough either.
    const QString missing = QStringLiteral("Orvane: The output folder \"missing/out\" does not exist");
    const QByteArray flat("2 mixer.xml\n");
    const QByteArray hierarchical("2 heater.xml\n");
    QTest::newRow("flat") << "-target" << flat << "missing/out" << missing;
    QTest::newRow("hierarchical") << "-target" << hierarchical << "missing/out" << missing;
    QTest::newRow("microdaq, flat") << "-microdaq" << flat << "missing/out" << missing;
    QTest::newRow("microdaq, hierarchical") << "-microdaq" << hierarchical << "missing/out" << missing;
    // This path exists but is a file, which calls for its own message.
    QTest::newRow("a file") << "-target" << hierarchical << "machines.txt"
                            << "Orvane: The output folder \"machines.txt\" is not a folder";
}

// A mistyped "-path" grows no folder tree: the run fails before any file is
// written, naming the folder as given.
void TestOrvaneBatch::missingOutputFolderIsNotMade()
{
    QFETCH(QString, mode);
    QFETCH(QByteArray, machines);
    QFETCH(QString, folder);
    QFETCH(QString, message);
    QVERIFY(Batch::writeDescriptions(dir_->path(), machines, "1 2\n"));
    // Taken after the description files are written, so they belong to both lists. Folders are
    // listed too, so a new "missing" folder would show up.
    const QStringList before = Batch::fileNames(dir_->path());
    const Run run = orvane({mode, "-descr", "machines.txt", "blocks.txt", "-path", folder});
    QCOMPARE(run.errors, message);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(Batch::fileNames(dir_->path()), before);
}

void TestOrvaneBatch::outputNameOfAGeneratedFile_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("output");
    // The machine and the file whose name the common header would take;
    // none when the run writes every file and they build.
    QTest::addColumn<int>("machine");
    QTest::addColumn<QString>("file");

    for (const char *mode : {"-target", "-microdaq"}) {
        // Machine 1 is hierarchical, machine 2 flat. A name that differs in
        // case only is one file where case is ignored, and one guard.
        for (const char *name : {"orvane_1", "orvane_1_inout", "orvane_1_utils", "orvane_2", "orvane_2_inout",
                                 "orvane_2_utils", "ORVANE_2", "Orvane_1_inout", "ORVANE_2_UTILS"}) {
            // The machine number is the character after "orvane_", which is seven long: position 7
            // of "orvane_1_inout" is "1". The file is expected in lower case, as the machine's
            // files are written, whatever case the option used.
            QTest::addRow("%s %s", mode, name) << mode << name << QString::fromLatin1(name).mid(7, 1).toInt()
                                               << QString::fromLatin1(name).toLower() + ".h";
        }
        // The form of the name is not what is refused: without a machine 3 no file of the run is
        // called orvane_3.h.
        QTest::addRow("%s orvane_3, no such machine", mode) << mode << "orvane_3" << 0 << QString();
        QTest::addRow("%s Ctl", mode) << mode << "Ctl" << 0 << QString();
    }
    // The block file is a source: its header name is free.
    QTest::newRow("-microdaq orvane_block") << "-microdaq" << "orvane_block" << 0 << QString();
}

// The common header may not replace a file of the run, nor take its guard:
// the run is refused before any file is written, naming the option's value
// and the file. Any other name gives a header whose guard is the name in
// upper case and "_H_".
void TestOrvaneBatch::outputNameOfAGeneratedFile()
{
    QFETCH(QString, mode);
    QFETCH(QString, output);
    QFETCH(int, machine);
    QFETCH(QString, file);
    // The mixer gets two blocks and the heater one, so the harness below calls orvane_init_2()
    // with an instance and orvane_init_1() without.
    QVERIFY(Batch::writeDescriptions(dir_->path(), "1 heater.xml\n2 mixer.xml\n", "10 1\n20 2\n21 2\n"));
    const Run run = orvane({mode, "-descr", "machines.txt", "blocks.txt", "-path", "out", "-output", output});
    if (machine > 0) {
        // The message quotes the option as typed but the file in its own spelling, so for
        // "ORVANE_2" it shows both forms.
        QCOMPARE(run.errors, QStringLiteral("Orvane: The common header of \"-output %1\" and a file of machine %2 "
                                            "(\"%3\") would take one name, \"%4\", letter case aside: they cannot "
                                            "both be written")
                                 .arg(output)
                                 .arg(machine)
                                 .arg(machine == 1 ? "heater.xml" : "mixer.xml", file));
        QCOMPARE(run.exitCode, 1);
        // The refusal comes before the first machine is generated, unlike failures in a document,
        // where earlier machines keep their files.
        QCOMPARE(Batch::fileNames(path(QStringLiteral("out"))), QStringList());
        return;
    }
    QCOMPARE(run.errors, QString());
    QCOMPARE(run.exitCode, 0);
    // For "Ctl" the guard is "CTL_H_", while the file itself keeps the case given, "Ctl.h".
    const QByteArray guard = output.toUpper().toLatin1() + "_H_";
    QVERIFY(read("out/" + output + ".h").contains("\n#ifndef " + guard + "\n#define " + guard + "\n"));
    // The block file defines the records of a MicroDAQ build.
    QByteArray harness = "#include \"" + output.toLatin1() + ".h\"\n"
                         "#include \"orvane_1_inout.h\"\n#include \"orvane_2_inout.h\"\n";
    // Defining the records in a "-microdaq" build as well would give the linker two definitions of
    // each.
    if (mode == QLatin1String("-target"))
        harness += "struct orvane_1_input orvane_1_in;\nstruct orvane_1_output orvane_1_out;\n"
                   "struct orvane_2_input orvane_2_in[2];\nstruct orvane_2_output orvane_2_out[2];\n";
    harness += "int main(void)\n{\n\torvane_init_1();\n\torvane_init_2(1);\n"
               "\torvane_step_1();\n\torvane_step_2(1);\n\treturn 0;\n}\n";
    // The harness prints nothing, so any text returned is a failure to build or run. The stub
    // headers are needed by the block file and are passed in both modes.
    QCOMPARE(buildAndRun(harness, {Batch::stubHeaders()}), QString());
}

ORV_TEST_MAIN(TestOrvaneBatch)
#include "tst_orvanebatch.moc"
