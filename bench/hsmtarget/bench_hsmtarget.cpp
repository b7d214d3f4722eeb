// Step rate of generated hierarchical target C, plain and optimized (-O),
// against a hand-written switch machine with the same behaviour (generation
// times are measured by bench_generation).
//
// The machine: ten OR super states O0..O9 in a ring at the top level, each
// holding an initial state and a ring of 99 regular states: 1,000 numbered
// states. In(next) moves to the next super state, In(tick) to the next inner
// state; every entry adds one to Out(count).

#include "Common/CodeGenerator/HsmTargetGenerator.h"
#include "Common/DataStructures/TopStateData.h"

#include "RingMachine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

const int Outer = 10;
const int Inner = 99;

// The same machine written by hand: a switch over the super state that tries
// its transition first, then a switch over the inner state (numbered
// super * 100 + inner, one jump for the whole inner level).
QByteArray handWrittenMachine()
{
    QByteArray text = "#include \"orvane_1_inout.h\"\n"
                      "extern struct orvane_1_input orvane_1_in;\nextern struct orvane_1_output orvane_1_out;\n"
                      "static int outer_state, inner_state;\n"
                      "void hand_init(void) { outer_state = 0; inner_state = 0; orvane_1_out.count += 2; }\n"
                      "void hand_step(void)\n{\n"
                      "\tswitch (outer_state) {\n";
    for (int i = 0; i < Outer; ++i) {
        text += "\tcase " + QByteArray::number(i) + ":\n\t\tif (orvane_1_in.next == 1) {\n";
        text += "\t\t\touter_state = " + QByteArray::number((i + 1) % Outer) +
                ";\n\t\t\tinner_state = 0;\n\t\t\torvane_1_out.count += 2;\n\t\t\treturn;\n\t\t}\n\t\tbreak;\n";
    }
    text += "\t}\n\tswitch (outer_state * 100 + inner_state) {\n";
    for (int i = 0; i < Outer; ++i) {
        for (int j = 0; j < Inner; ++j) {
            text += "\tcase " + QByteArray::number(i * 100 + j) + ":\n\t\tif (orvane_1_in.tick == 1) {\n";
            text += "\t\t\tinner_state = " + QByteArray::number((j + 1) % Inner) +
                    ";\n\t\t\torvane_1_out.count += 1;\n\t\t}\n\t\tbreak;\n";
        }
    }
    text += "\t}\n}\n";
    return text;
}

const char *const Driver = R"(#define _POSIX_C_SOURCE 199309L
#include <stdio.h>
#include <time.h>
#include "orvane_1.h"
#include "orvane_1_inout.h"
struct orvane_1_input orvane_1_in;
struct orvane_1_output orvane_1_out;
void hand_init(void);
void hand_step(void);

static double seconds(void)
{
	struct timespec t;
	clock_gettime(CLOCK_MONOTONIC, &t);
	return t.tv_sec + t.tv_nsec * 1e-9;
}

static double run(void (*init)(void), void (*step)(void), long steps, int *count)
{
	long k;
	double start;
	orvane_1_out.count = 0;
	init();
	start = seconds();
	for (k = 0; k < steps; ++k) {
		orvane_1_in.tick = (int)(k & 1);
		orvane_1_in.next = (k % 1000) == 999;
		step();
	}
	*count = orvane_1_out.count;
	return steps / (seconds() - start);
}

int main(void)
{
	const long steps = 20000000;
	int generated = 0, hand = 0;
	double best_generated = 0, best_hand = 0;
	int round;
	for (round = 0; round < 3; ++round) {
		double g = run(orvane_init_1, orvane_step_1, steps, &generated);
		double h = run(hand_init, hand_step, steps, &hand);
		if (g > best_generated) best_generated = g;
		if (h > best_hand) best_hand = h;
	}
	printf("generated machine: %.3g steps/s (entries counted: %d)\n", best_generated, generated);
	printf("hand-written switch machine (baseline): %.3g steps/s (entries counted: %d)\n", best_hand, hand);
	printf("baseline / generated: %.2f (goal: at most 2)\n", best_hand / best_generated);
	return generated == hand ? 0 : 1;
}
)";

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Builds the generated machine in folder with the hand-written one and the
// driver, all by one gcc call with the same flags, and runs the comparison.
bool compareStepRates(const QString &folder)
{
    if (!writeFile(folder + "/hand.c", handWrittenMachine()) || !writeFile(folder + "/driver.c", Driver))
        qFatal("cannot write the bench sources");
    QProcess gcc;
    gcc.setWorkingDirectory(folder);
    gcc.setProcessChannelMode(QProcess::MergedChannels);
    gcc.start(QStandardPaths::findExecutable("gcc"),
              {"-std=c99", "-O2", "-DNDEBUG", "-Wall", "-Wno-unused-function", folder + "/driver.c",
               folder + "/hand.c", folder + "/orvane_1.c", "-o", folder + "/bench"});
    if (!gcc.waitForFinished(300000) || gcc.exitCode() != 0)
        qFatal("gcc failed: %s", gcc.readAll().constData());

    QProcess bench;
    bench.setProcessChannelMode(QProcess::ForwardedChannels);
    bench.start(folder + "/bench", QStringList());
    return bench.waitForFinished(600000) && bench.exitStatus() == QProcess::NormalExit && bench.exitCode() == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");
    std::unique_ptr<TopStateData> machine = ringMachine(Outer, Inner);

    const QString targetFolder = dir.filePath("target");
    const QString optimizedFolder = dir.filePath("optimized");
    for (const QString &folder : {targetFolder, optimizedFolder})
        QDir().mkpath(folder);
    HsmTargetGenerator plain(machine.get(), 1, 1, QStringLiteral("Big.orv"));
    HsmTargetGenerator optimized(machine.get(), 1, 1, QStringLiteral("Big.orv"));
    if (!plain.generate(targetFolder, false, false, false, false) ||
        !optimized.generate(optimizedFolder, false, false, true, false))
        qFatal("generation failed");

    std::printf("\nplain target code:\n");
    std::fflush(stdout);
    const bool plainAgrees = compareStepRates(targetFolder);
    std::printf("\noptimized target code (-O):\n");
    std::fflush(stdout);
    const bool optimizedAgrees = compareStepRates(optimizedFolder);
    if (!plainAgrees || !optimizedAgrees) {
        std::fprintf(stderr, "the machines disagree or a run failed\n");
        return 1;
    }
    return 0;
}
