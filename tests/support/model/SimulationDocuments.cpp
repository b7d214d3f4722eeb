/*
 * Builds small state machines in memory and saves each as an XML document for the simulation host
 * to load. The pump variants start from one shared builder function and change a single aspect
 * before saving; the lamp, the headless machine and the huge one are built on their own, and the
 * mixer is loaded from the examples and edited. Whichever way a machine came about, it ends in the
 * same save helper, which returns the writer's success.
 */
#include "SimulationDocuments.h"

#include "MachineBuilder.h"

#include "Common/DataModel.h"
#include "Common/DataStructures/ExternalFiles.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "Common/EditorPreferences.h"
#include "Common/Xml/XmlDataManager.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

#include <memory>

namespace OrvTest {

namespace SimulationDocuments {

namespace {

// Type codes for the data model's add calls, which take the multiplicity first, then the code,
// then the name.
enum Type { Int32 = 2, UInt8 = 3, Real = 6 };

// The machine name is set on the shared EditorPreferences instance and stays there after the call,
// so each save has to set it anew. The writer's error text is dropped; callers learn only success
// or failure.
bool save(TopStateData *machine, const QString &path)
{
    // The writer names the document after the editor's machine name.
    EditorPreferences::instance()->machineName_ = QString::fromLatin1(machine->name().c_str());
    std::string error;
    return XmlDataManager::save(&error, machine, QFile::encodeName(path).toStdString());
}

bool save(const MachineBuilder &machine, const QString &path)
{
    return save(machine.top(), path);
}

// Adds a transition on the level -1, where these machines keep all their states, and gives it
// priority 1. Initial transitions don't come through here, as they carry no events or action.
void addTransition(MachineBuilder &machine, int id, int source, int target, const std::string &events,
                   const std::string &action)
{
    TransitionData *transition = machine.addTransition(-1, id, source, target);
    transition->setEvents(events);
    transition->setAction(action);
    transition->setPriority(1);
}

// The pump of writePump, not yet saved.
std::unique_ptr<MachineBuilder> pump(int levelMultiplicity = 1)
{
    // The ids in this string are the ones used below: 1 is the initial state, 2 and 3 are the
    // states that get names.
    auto machine = std::make_unique<MachineBuilder>("i1 r2 r3", "Pump");
    machine->state(2)->setName("Idle");
    machine->state(3)->setName("Running");
    // Each step in Running doubles the current input, so a level of 21 gives a flow of 42, while
    // pressure adds 1 to its own last value.
    machine->state(3)->setWhileAction("Out(flow) = In(level) * 2;\nOut(pressure) = Out(pressure) + 1;");
    auto *model = new DataModel;
    // With one level element the inputs take 4 + 3 x 1 = 7 bytes, which is PumpInputSize; the two
    // REAL outputs take 2 x 8 = 16, which is PumpOutputSize. A change here must be carried over to
    // those constants.
    model->inputs_.add(levelMultiplicity, Int32, "level");
    model->inputs_.add(3, UInt8, "flags");
    model->outputs_.add(1, Real, "flow");
    model->outputs_.add(1, Real, "pressure");
    model->inputEvents_.add(1, UInt8, "start");
    model->inputEvents_.add(1, UInt8, "stop");
    model->outputEvents_.add(1, UInt8, "started");
    model->outputEvents_.add(1, UInt8, "stopped");
    machine->top()->setDataModel(model);
    // The initial transition takes id 1, so the one started by the start event gets id 2, which
    // writePumpWithCode looks up.
    machine->addTransition(-1, 1, 1, 2);
    addTransition(*machine, 2, 2, 3, "start", "Event(started);");
    addTransition(*machine, 3, 3, 2, "stop", "Event(stopped);");
    return machine;
}

} // namespace

bool writePump(const QString &path, const QString &externalSource)
{
    // An empty name must become an empty list: a list holding one empty string would add a
    // nameless source file to the machine.
    return writePumpWithExternalFiles(path, QStringList(),
                                      externalSource.isEmpty() ? QStringList() : QStringList{externalSource});
}

bool writePumpWithExternalFiles(const QString &path, const QStringList &headers, const QStringList &sources)
{
    // Only the paths are entered in the machine; the files themselves are neither created nor
    // checked here.
    const std::unique_ptr<MachineBuilder> machine = pump();
    ExternalFiles *files = machine->top()->externalFiles();
    for (const QString &header : headers)
        files->headerFiles.push_back({header, header, true, false});
    for (const QString &source : sources)
        files->sourceFiles.push_back({source, source, true, false});
    return save(*machine, path);
}

bool writePumpWithLevelMultiplicity(const QString &path, int multiplicity)
{
    // The temporary machine lives until the end of the full expression, so it outlasts the save
    // that refers to it.
    return save(*pump(multiplicity), path);
}

bool writePumpWithCode(const QString &path, CodePlace place, const std::string &code)
{
    const std::unique_ptr<MachineBuilder> machine = pump();
    StateData *idle = machine->state(2);
    // Both ids are fixed by pump and the results are used directly, so renumbering there means
    // renumbering here.
    TransitionData *start = machine->level(-1)->findTransition(TransitionId(2));
    // Each setter replaces what pump put there. StartAction thus drops the raising of started
    // unless the given code raises it itself, and StartEvents drops the start event as trigger.
    switch (place) {
    case IdleEntry: idle->setEntryAction(code); break;
    case IdleExit: idle->setExitAction(code); break;
    case IdleWhile: idle->setWhileAction(code); break;
    case StartGuard: start->setGuard(code); break;
    case StartAction: start->setAction(code); break;
    case StartEvents: start->setEvents(code); break;
    }
    return save(*machine, path);
}

bool writeLamp(const QString &path)
{
    MachineBuilder machine("i1 r2 r3", "Lamp");
    machine.state(2)->setName("Off");
    machine.state(3)->setName("On");
    auto *model = new DataModel;
    model->inputs_.add(1, UInt8, "dimmer");
    model->inputEvents_.add(1, UInt8, "toggle");
    model->outputEvents_.add(1, UInt8, "toggled");
    machine.top()->setDataModel(model);
    machine.addTransition(-1, 1, 1, 2);
    // Both directions listen to the same event, so each toggle flips the lamp: three of them from
    // Off end in On.
    addTransition(machine, 2, 2, 3, "toggle", "Event(toggled);");
    addTransition(machine, 3, 3, 2, "toggle", "Event(toggled);");
    return save(machine, path);
}

bool writeWithoutInitialState(const QString &path)
{
    // The state string has no initial state, and the only transition joins the two ordinary
    // states.
    MachineBuilder machine("r2 r3", "Headless");
    machine.top()->setDataModel(new DataModel);
    addTransition(machine, 1, 2, 3, "", "");
    return save(machine, path);
}

bool writeHugeFrames(const QString &path)
{
    MachineBuilder machine("i1 r2", "Huge");
    auto *model = new DataModel;
    // 3 x 1024 x 1024 = 3145728 elements of 8 bytes each make 25165824 bytes, or 24 MiB.
    model->outputs_.add(3 * 1024 * 1024, Real, "samples");
    machine.top()->setDataModel(model);
    machine.addTransition(-1, 1, 1, 2);
    return save(machine, path);
}

bool writeMixerCallingAnUndefinedFunction(const QString &path, MixerSource source)
{
    std::string error;
    std::unique_ptr<TopStateData> mixer(XmlDataManager::load(
        &error, QFile::encodeName(QStringLiteral(ORV_EXAMPLES_DIR "/mixer.xml")).toStdString(), nullptr));
    // Checking the name as well as the id makes the call fail, rather than edit some other state,
    // if the example is ever renumbered.
    StateData *idle = mixer ? mixer->stateMachine()->findState(StateId(2)) : nullptr;
    if (!idle || idle->name() != "Idle")
        return false;
    idle->setEntryAction("Out(count) = ext_fn();");
    // The absolute folder keeps the file names in the document absolute even when path is
    // relative.
    const QDir folder = QFileInfo(path).absoluteDir();
    const QString header = folder.filePath(QStringLiteral("h_x.h"));
    if (!writeFile(header, "int ext_fn(void);\n"))
        return false;
    mixer->externalFiles()->headerFiles.push_back({header, header, true, true});
    if (source != NoSource) {
        // Compiled as C++ without the header's C linkage, s_x.c defines ext_fn under a mangled
        // name, which does not satisfy Idle's call to the C name. The other source sees the
        // declaration but defines only other_fn.
        const bool withoutHeader = source == SourceWithoutHeader;
        const QString file = folder.filePath(withoutHeader ? QStringLiteral("s_x.c") : QStringLiteral("s_y.c"));
        if (!writeFile(file, withoutHeader ? "int ext_fn(void) { return 42; }\n"
                                           : "#include \"h_x.h\"\nint other_fn(void) { return 1; }\n"))
            return false;
        mixer->externalFiles()->sourceFiles.push_back({file, file, true, true});
    }
    return save(mixer.get(), path);
}

} // namespace SimulationDocuments

} // namespace OrvTest
