#include "Common/CodeGenerator/FlatGenerator/FlatTargetGenerator.h"
#include "Common/CodeGenerator/HsmTargetGenerator.h"
#include "Common/CodeGenerator/TargetCodeWarnings.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/TopStateData.h"

#include "MachineBuilder.h"
#include "StdStrings.h"
#include "TestEnvironment.h"

#include <QTemporaryDir>
#include <QtTest>

// What target code leaves out of a machine is named once per state or
// transition, by both target generators, and does not stop the generation.
class TestTargetCodeWarnings : public QObject
{
    Q_OBJECT

private slots:
    void namesIgnoredEventsAndOutputEvents();
    void generatorsWarnAndSucceed();
};

namespace {

const char *const EventsIgnored = ": its events are ignored in target code";
const char *const OutputEvents = ": output events are not translated in target code";

// Inputs x; input events go, tick; output event done.
void addDataModel(TopStateData *top)
{
    DataModel &model = *top->dataModel();
    model.inputs_.add(1, 2, "x");
    model.outputs_.add(1, 2, "y");
    model.inputEvents_.add(1, 3, "go");
    model.inputEvents_.add(1, 3, "tick");
    model.outputEvents_.add(1, 3, "done");
}

} // namespace

void TestTargetCodeWarnings::namesIgnoredEventsAndOutputEvents()
{
    OrvTest::MachineBuilder m("i1 r2 o3{i4 r5} r6");
    addDataModel(m.top());
    m.state(2)->setWhileAction("Out(y) = 1;\nEvent (done);");
    // Neither an event list of blanks nor a word that merely ends in Event.
    m.state(6)->setEntryAction("Out(y) = 2; /* no Event here */");
    m.addTransition(-1, 1, 1, 2);
    m.addTransition(-1, 2, 2, 3, 1, "In(x) > 0", "Event(done);", "go");
    m.addTransition(-1, 3, 3, 6, 1, "", "Out(y) = 3;", " \t");
    m.addTransition(3, 4, 4, 5);
    m.addTransition(3, 5, 5, 5, 1, "", "", "tick");

    const std::vector<std::string> expected = {
        std::string("State S2") + OutputEvents,
        std::string("Transition 2") + EventsIgnored,
        std::string("Transition 2") + OutputEvents,
        std::string("Transition 5") + EventsIgnored,
    };
    QCOMPARE(targetCodeWarnings(m.top()), expected);
}

void TestTargetCodeWarnings::generatorsWarnAndSucceed()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::vector<std::string> expected = {std::string("Transition 2") + EventsIgnored};

    OrvTest::MachineBuilder hierarchical("i1 o2{i3 r4}");
    addDataModel(hierarchical.top());
    hierarchical.addTransition(-1, 1, 1, 2);
    hierarchical.addTransition(2, 2, 3, 4, -1, "", "", "go");
    HsmTargetGenerator hsm(hierarchical.top(), 1, 1, QStringLiteral("/models/m.xml"));
    QVERIFY2(hsm.generate(dir.path(), false, false, false, false), hsm.lastError().message.c_str());
    QCOMPARE(hsm.warnings(), expected);

    OrvTest::MachineBuilder flat("i1 r2 r3");
    addDataModel(flat.top());
    flat.addTransition(-1, 1, 1, 2);
    flat.addTransition(-1, 2, 2, 3, 1, "", "", "go");
    FlatTargetGenerator generator("2");
    QVERIFY2(generator.generate(flat.top()->stateMachine(), flat.top()->dataModel(), flat.top()->externalFiles(), 1,
                                QFile::encodeName(dir.path()).toStdString(), false, false, false, "/models/f.xml"),
             generator.lastError().message.c_str());
    QCOMPARE(generator.warnings(), expected);
}

ORV_TEST_MAIN(TestTargetCodeWarnings)
#include "tst_targetcodewarnings.moc"
