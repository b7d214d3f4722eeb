#include "Common/DataModel.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"

#include "MachineBuilder.h"
#include "MachineTraces.h"
#include "StdStrings.h"
#include "TestEnvironment.h"

#include <QTemporaryDir>
#include <QtTest>

// A line join (a backslash or its trigraph) followed by blanks before the
// end of its line or of the code joins as one without them, as gcc reads
// it: in every kind of code, the hierarchical and the flat target C compile
// with every warning an error without a word of the generator, and step as
// the simulation library does.
class TestLineJoinsWithBlanks : public QObject
{
    Q_OBJECT
private slots:
    void sameInEveryForm_data();
    void sameInEveryForm();
};

namespace {

enum Place { Entry, Exit, While, Action, Guard };

const int Int32 = 2;

// go 0, then go 1: the transition from S2 to S3 waits for the second step.
const OrvTest::StepInputs Steps{{0}, {1}};

// S2 holds code in its entry, exit or while action, or the transition to S3
// in its action or guard; the others are plain. A guard's transition sets
// z to 7.
std::unique_ptr<OrvTest::MachineBuilder> machine(Place place, const std::string &code)
{
    auto m = std::make_unique<OrvTest::MachineBuilder>("i1 r2 r3");
    DataModel &model = *m->top()->dataModel();
    model.inputs_.add(1, Int32, "go");
    model.outputs_.add(1, Int32, "y");
    model.outputs_.add(1, Int32, "z");
    m->addTransition(-1, 1, 1, 2);
    TransitionData *leaving = m->addTransition(-1, 2, 2, 3, -1, "In(go) != 0");
    switch (place) {
    case Entry: m->state(2)->setEntryAction(code); break;
    case Exit: m->state(2)->setExitAction(code); break;
    case While: m->state(2)->setWhileAction(code); break;
    case Action: leaving->setAction(code); break;
    case Guard:
        leaving->setGuard(code);
        leaving->setAction("Out(z) = 7;");
        break;
    }
    return m;
}

} // namespace

void TestLineJoinsWithBlanks::sameInEveryForm_data()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<std::string>("code");
    // The active states after the first step (go 0) and the outputs after
    // the last one.
    QTest::addColumn<QString>("firstStates");
    QTest::addColumn<QString>("lastOutputs");

    const struct
    {
        const char *name;
        Place place;
        const char *code;
    } places[] = {{"entry", Entry, "Out(y) = 5;"},
                  {"exit", Exit, "Out(y) = 5;"},
                  {"while", While, "Out(y) = 5;"},
                  {"action", Action, "Out(y) = 5;"},
                  {"guard", Guard, "In(go) != 0"}};
    const struct
    {
        const char *name;
        const char *text;
    } joins[] = {{"\\", "\\"}, {"?\?/", "?\?/"}};
    const struct
    {
        const char *name;
        const char *text;
    } blanks[] = {{"blanks", "   "}, {"a tab", "\t"}};
    for (const auto &place : places) {
        const QString lastOutputs = place.place == Guard ? QStringLiteral("out 0 7") : QStringLiteral("out 5 0");
        for (const auto &join : joins) {
            for (const auto &blank : blanks) {
                QTest::addRow("%s ending in %s and %s", place.name, join.name, blank.name)
                    << int(place.place) << std::string(place.code) + " " + join.text + blank.text << "s 2"
                    << lastOutputs;
            }
        }
    }
    // Blanks and a tab together, before a line that follows.
    QTest::newRow("entry joining a line after blanks and a tab")
        << int(Entry) << std::string("Out(y) = 2 + \\ \t \n3;") << "s 2"
        << "out 5 0";
    QTest::newRow("guard joining a line after blanks") << int(Guard) << std::string("In(go) ?\?/  \n!= 0") << "s 2"
                                                       << "out 0 7";
    // A join and its blanks alone are no code: a guard that always holds.
    QTest::newRow("guard of a line join and blanks alone") << int(Guard) << std::string("\\   ") << "s 3"
                                                           << "out 0 7";
    QTest::newRow("entry of a trigraph line join and a tab alone") << int(Entry) << std::string("?\?/\t") << "s 2"
                                                                   << "out 0 0";
}

void TestLineJoinsWithBlanks::sameInEveryForm()
{
    QFETCH(int, place);
    QFETCH(std::string, code);
    QFETCH(QString, firstStates);
    QFETCH(QString, lastOutputs);
    namespace Traces = OrvTest::MachineTraces;

    const auto m = machine(static_cast<Place>(place), code);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path();
    const QStringList simulation = Traces::simulation(m->top(), folder + QStringLiteral("/simulation"), Steps);
    QVERIFY2(simulation.size() == 6, qPrintable(simulation.join('\n')));
    QCOMPARE(simulation[3], firstStates);
    QCOMPARE(simulation[4], lastOutputs);
    QCOMPARE(simulation[5], QStringLiteral("s 3"));
    for (const QString &form : {QStringLiteral("plain"), QStringLiteral("flat")}) {
        const QString formFolder = folder + QLatin1Char('/') + form;
        QString error;
        std::vector<std::string> warnings;
        QVERIFY2(Traces::generateTarget(m->top(), form, formFolder, &error, &warnings), qPrintable(error));
        QCOMPARE(warnings, std::vector<std::string>());
        QStringList trace;
        QVERIFY2(
            Traces::runTarget(m->top(), form, formFolder, Steps, QStringList(), Traces::targetFlags(), &trace, &error),
            qPrintable(error));
        QCOMPARE(trace, simulation);
    }
}

ORV_TEST_MAIN(TestLineJoinsWithBlanks)
#include "tst_linejoinswithblanks.moc"
