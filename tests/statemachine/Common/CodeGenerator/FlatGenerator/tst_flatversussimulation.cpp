// The simulation library of a flat machine steps through the same trace as
// the machine's target code (the expected traces of FlatSampleMachines.h,
// which the target-code tests check).

#include "FlatSampleMachines.h"

#include "LoadedSimulationLibrary.h"
#include "SharedLibraryBuild.h"
#include "TestEnvironment.h"

#include "Common/CodeGenerator/SimulationCodeGenerator.h"

#include <QTemporaryDir>

#include <cstring>

using OrvTest::FlatMachine;
using namespace OrvTest::FlatSamples;

// Each test builds a sample machine, compiles its simulation code into a shared library, feeds
// packed input bytes to dispatch() and writes states and outputs into a text trace that must equal
// the expected one.
class TestFlatVersusSimulation : public QObject
{
    Q_OBJECT
private slots:
    void counter();
    void selector();
    void accumulator();

private:
    bool buildAndLoad(FlatMachine &m, OrvTest::LoadedSimulationLibrary &library);

    // Shared by the tests, which all build libflat.so in it. The loaded library is a local of each
    // test, so it is gone before the next test builds the same path.
    QTemporaryDir folder_;
};

namespace {

// Appends the bytes of the value in host order without padding. T is spelled out at each call
// because it sets the width of the field: an int passed for a uint8_t field would shift what
// follows.
template <typename T>
void put(QByteArray &bytes, T value)
{
    bytes.append(reinterpret_cast<const char *>(&value), sizeof value);
}

// Returns 0 when the output is too short for the field, so a missing value shows up as a trace
// difference and not as a read past the end. memcpy() also copes with unaligned offsets.
template <typename T>
int take(const QByteArray &bytes, int offset)
{
    T value{};
    if (offset + static_cast<int>(sizeof value) <= bytes.size())
        std::memcpy(&value, bytes.constData() + offset, sizeof value);
    return static_cast<int>(value);
}

// The innermost current state: the only one of a flat machine.
int currentState(const OrvTest::LoadedSimulationLibrary &library)
{
    const QVector<int> states = library.states();
    return states.isEmpty() ? -1 : states.last();
}

} // namespace

// Logs the reason and returns false at the first step that fails, so callers wrap it in QVERIFY.
bool TestFlatVersusSimulation::buildAndLoad(FlatMachine &m, OrvTest::LoadedSimulationLibrary &library)
{
    SimulationCodeGenerator generator(m.top());
    if (!generator.generate(folder_.path())) {
        qWarning("generation failed: %s", generator.lastError().message.c_str());
        return false;
    }
    QStringList sources;
    // Only files of this generation are compiled, so sources left in the shared folder by an
    // earlier test do not get in.
    for (const QString &file : generator.generatedFiles()) {
        if (file.endsWith(QLatin1String(".cpp")))
            sources << QDir(folder_.path()).absoluteFilePath(file);
    }
    const QString path = folder_.filePath(QStringLiteral("libflat.so"));
    const OrvTest::SharedLibraryBuild build = OrvTest::buildSharedLibrary(sources, path);
    if (!build.built) {
        qWarning("g++ reported:\n%s", build.diagnostics.constData());
        return false;
    }
    // qWarning() returns nothing, so the comma operator supplies the false after logging.
    return library.load(path) || (qWarning("%s", qPrintable(library.errorString())), false);
}

void TestFlatVersusSimulation::counter()
{
    FlatMachine m("i1 r2 r3 r4");
    buildCounter(m);
    OrvTest::LoadedSimulationLibrary library;
    QVERIFY(buildAndLoad(m, library));

    QByteArray trace;
    // Reads one int32 at offset 0 and int16 values at 4, 6 and 8, a packed output of 10 bytes.
    auto show = [&]() {
        const QByteArray out = library.output();
        trace += QByteArray::number(currentState(library)) + ' ' + QByteArray::number(take<int32_t>(out, 0)) + ' ' +
                 QByteArray::number(take<int16_t>(out, 4)) + ' ' + QByteArray::number(take<int16_t>(out, 6)) + ' ' +
                 QByteArray::number(take<int16_t>(out, 8)) + '\n';
    };
    library.init();
    // The state after init() is part of the trace, so it has one line more than there are inputs.
    show();
    for (int i = 0; i < counterGo.size(); ++i) {
        QByteArray input;
        // One byte followed by four gives a packed input of 5 bytes. The order has to match the
        // machine's inputs.
        put<uint8_t>(input, static_cast<uint8_t>(counterGo[i]));
        put<int32_t>(input, counterLimit[i]);
        QVERIFY(library.dispatch(input));
        show();
    }
    QCOMPARE(trace, counterTrace);
}

void TestFlatVersusSimulation::selector()
{
    FlatMachine m("i1 r2 j3 r4 r5 r6");
    buildSelector(m);
    OrvTest::LoadedSimulationLibrary library;
    QVERIFY(buildAndLoad(m, library));

    QByteArray trace;
    // Unlike in counter(), nothing is recorded here: the trace starts after the first dispatch.
    library.init();
    for (int x : selectorX) {
        QByteArray input;
        put<int32_t>(input, x);
        QVERIFY(library.dispatch(input));
        trace += QByteArray::number(currentState(library)) + ' ' +
                 QByteArray::number(take<int32_t>(library.output(), 0)) + '\n';
    }
    QCOMPARE(trace, selectorTrace);
}

// The simulation library computes REAL as double, like target code built
// with a types file that makes it double.
void TestFlatVersusSimulation::accumulator()
{
    FlatMachine m("i1 r2");
    buildAccumulator(m);
    OrvTest::LoadedSimulationLibrary library;
    QVERIFY(buildAndLoad(m, library));

    QByteArray trace;
    library.init();
    for (double u : accumulatorU) {
        QByteArray input;
        put<double>(input, u);
        QVERIFY(library.dispatch(input));
        const QByteArray out = library.output();
        // Comes before the memcpy() below, which reads that many bytes unconditionally. take() is
        // of no use here, as it would cut the value to an int.
        QCOMPARE(out.size(), int(sizeof(double)));
        double y;
        std::memcpy(&y, out.constData(), sizeof y);
        // 17 significant digits tell any two different finite doubles apart, so the text
        // comparison allows no rounding difference.
        trace += QString::asprintf("%.17g\n", y).toLatin1();
    }
    QCOMPARE(trace, accumulatorTrace());
}

ORV_TEST_MAIN(TestFlatVersusSimulation)
#include "tst_flatversussimulation.moc"
