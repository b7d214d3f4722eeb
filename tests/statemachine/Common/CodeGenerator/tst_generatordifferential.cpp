#include "Common/DataStructures/HsmHelper.h"
#include "Common/DataStructures/OrvErrorList.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/EditorPreferences.h"
#include "Common/OrvTypes.h"
#include "Common/Xml/XmlDataManager.h"

#include "MachineTraces.h"
#include "RandomMachine.h"
#include "TargetTypes.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Random machines, each generated as a simulation library and as target C
// (plain, "-O", and the flat form for flat machines), all driven with the
// same random inputs: after init and after every step the outputs and the
// active states must be the same in every form. The machines come from
// seeds: a fixed few by default, ORV_DIFFERENTIAL_SEEDS="first:count" for
// any others (scripts/differential.sh).
class TestGeneratorDifferential : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void sameBehaviourInEveryForm_data();
    void sameBehaviourInEveryForm();

private:
    QTemporaryDir dir_;
};

namespace {

const int Steps = 40;

// What one machine is and how much of it the inputs reached: its states
// (OR, AND, junctions), transitions, depth, and the distinct sets of active
// states seen.
QString summary(HsmHelper &helper, const QStringList &trace)
{
    const HsmHelper::Analysis *analysis = helper.analysis();
    int orStates = 0, andStates = 0, junctions = 0, transitions = 0;
    for (const StateData *state : analysis->states) {
        orStates += state->type() == StateData::SuperOr;
        andStates += state->type() == StateData::SuperAnd;
        junctions += state->type() == StateData::Junction;
        transitions += static_cast<int>(state->outgoing().size());
    }
    QSet<QString> configurations;
    for (const QString &line : trace) {
        if (line.startsWith(QLatin1String("s")))
            configurations.insert(line);
    }
    return QStringLiteral("machine: %1 states (%2 OR, %3 AND, %4 junctions), %5 transitions, depth %6, %7; "
                          "%8 active-state sets reached")
        .arg(analysis->states.size())
        .arg(orStates)
        .arg(andStates)
        .arg(junctions)
        .arg(transitions)
        .arg(analysis->maxDepth)
        .arg(analysis->flat ? QStringLiteral("flat") : QStringLiteral("hierarchical"))
        .arg(configurations.size());
}

// A state that no transition enters leaves its state record unused.
QStringList gccFlags()
{
    return OrvTest::MachineTraces::targetFlags() << QStringLiteral("-Wno-unused-variable");
}

// The seeds of this run: "first:count" from the environment, else a fixed
// few that cover flat machines, AND regions, junctions and deep nesting.
QVector<unsigned> seeds()
{
    const QByteArray range = qgetenv("ORV_DIFFERENTIAL_SEEDS");
    QVector<unsigned> all;
    const QList<QByteArray> parts = range.split(':');
    if (parts.size() == 2) {
        const unsigned first = parts[0].toUInt();
        for (unsigned k = 0, count = parts[1].toUInt(); k < count; ++k)
            all << first + k;
        return all;
    }
    for (unsigned seed = 1; seed <= 5; ++seed)
        all << seed;
    return all;
}

} // namespace

void TestGeneratorDifferential::initTestCase()
{
    QVERIFY(dir_.isValid());
    // The machines of a failed seed can be kept for a look at their files.
    if (qEnvironmentVariableIsSet("ORV_DIFFERENTIAL_KEEP")) {
        dir_.setAutoRemove(false);
        qInfo("machines are kept in %s", qPrintable(dir_.path()));
    }
    // REAL is double on both sides.
    QString error;
    QVERIFY2(OrvTest::useStdintTypesWithDoubleReal(dir_.path(), &error), qPrintable(error));
}

void TestGeneratorDifferential::cleanupTestCase()
{
    OrvTypes::resetTargetTypeNames();
}

void TestGeneratorDifferential::sameBehaviourInEveryForm_data()
{
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed : seeds())
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TestGeneratorDifferential::sameBehaviourInEveryForm()
{
    QFETCH(unsigned, seed);
    // One machine in four is flat.
    OrvTest::RandomMachine random(seed, seed % 4 == 0);
    const OrvTest::StepInputs inputs = random.inputs(Steps);

    // The machine goes through its document, as a user's would.
    const QString folder = dir_.filePath(QStringLiteral("seed-%1").arg(seed));
    QVERIFY(QDir().mkpath(folder));
    const QString document = folder + QStringLiteral("/machine.xml");
    EditorPreferences::instance()->machineName_ = QString::fromLatin1(random.top()->name().c_str());
    std::string error;
    QVERIFY2(XmlDataManager::save(&error, random.top(), QFile::encodeName(document).toStdString()), error.c_str());
    const std::unique_ptr<TopStateData> machine(
        XmlDataManager::load(&error, QFile::encodeName(document).toStdString()));
    QVERIFY2(machine, error.c_str());
    QVERIFY2(machine->check(), machine->errors()->toString().c_str());

    const QStringList expected =
        OrvTest::MachineTraces::simulation(machine.get(), folder + QStringLiteral("/sim"), inputs);
    QVERIFY2(expected.size() == 2 * (Steps + 1), qPrintable(expected.join(QLatin1Char('\n'))));

    QStringList forms{QStringLiteral("plain"), QStringLiteral("-O")};
    HsmHelper helper(machine.get());
    if (helper.isFlat())
        forms << QStringLiteral("flat");
    qInfo("%s", qPrintable(summary(helper, expected)));
    for (const QString &form : forms) {
        const QStringList actual = OrvTest::MachineTraces::target(machine.get(), form, folder + QLatin1Char('/') + form,
                                                                   inputs, gccFlags());
        for (int k = 0; k < qMax(actual.size(), expected.size()); ++k) {
            const QString got = actual.value(k, QStringLiteral("<none>"));
            const QString want = expected.value(k, QStringLiteral("<none>"));
            QVERIFY2(got == want, qPrintable(QStringLiteral("%1 form differs at line %2 (step %3) of %4:\n"
                                                            "  target:     %5\n  simulation: %6")
                                                 .arg(form)
                                                 .arg(k)
                                                 .arg(k / 2)
                                                 .arg(document, got, want)));
        }
    }
    // Long runs keep only what failed.
    if (dir_.autoRemove())
        QDir(folder).removeRecursively();
}

ORV_TEST_MAIN(TestGeneratorDifferential)
#include "tst_generatordifferential.moc"
