/*
 * Keeps one process-wide table of C function pointers in step with the library file they come
 * from. The usual order is setFileName, load, resolve: load puts the file in memory, and resolve
 * fills the table that simulationEntryPoints hands out. unload empties the table again if this
 * object is its owner. Methods that return false leave their reason in lastError_.
 */
#include "simulation/SimulationLibrary.h"

#include "simulation/SimulationEntryPoints.h"

#include "Common/SimulationInterface.h"

#include <QFile>
#include <QLibrary>

// The table is created on the first call, and the reference lets an assignment by one caller be
// seen by all others.
SimulationEntryPoints &simulationEntryPoints()
{
    static SimulationEntryPoints entryPoints;
    return entryPoints;
}

namespace {

std::string errorText(const char *prefix, const QLibrary *library)
{
    return prefix + library->errorString().toStdString();
}

// Resolves name into target; on failure appends the function's line to
// message.
template <typename Function>
void resolveInto(QLibrary *library, const char *name, const char *shortName, Function &target, std::string &message)
{
    // Function is deduced from the table member, so the cast takes that member's signature; the
    // lookup itself goes by name only and cannot check it.
    target = reinterpret_cast<Function>(library->resolve(name));
    if (!target)
        message += std::string("\n") + shortName + "_callback: " + library->errorString().toStdString();
}

} // namespace

SimulationLibrary::SimulationLibrary(const std::string &fileName)
    : library_(new QLibrary)
{
    // Every symbol is bound when the file loads: one that is missing fails
    // the load with its name, where a lazy binding would end the program at
    // the first call.
    library_->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    setFileName(fileName);
}

SimulationLibrary::~SimulationLibrary()
{
    delete library_;
}

void SimulationLibrary::setFileName(const std::string &name)
{
    // Names cross this interface as bytes in the system's file name encoding; fileName() reverses
    // this conversion with encodeName.
    const QString newName = QFile::decodeName(name.c_str());
    if (library_->fileName() != newName && library_->isLoaded())
        library_->unload();
    library_->setFileName(newName);
}

std::string SimulationLibrary::fileName() const
{
    return QFile::encodeName(library_->fileName()).toStdString();
}

// Unloading comes first because QLibrary reports success for a file that is still loaded, so a
// file rebuilt under the same name would not be read again.
bool SimulationLibrary::load()
{
    if (!unload())
        return false;
    if (library_->load())
        return true;
    lastError_ = errorText("Load library: ", library_);
    return false;
}

bool SimulationLibrary::unload()
{
    // Nothing loaded counts as success, which lets load() go on with a fresh object; QLibrary
    // itself would return false here.
    if (!library_->isLoaded())
        return true;
    if (library_->unload()) {
        // Calls into an unloaded file would crash: nothing stays bound to it.
        if (simulationEntryPoints().owner == this)
            simulationEntryPoints() = SimulationEntryPoints();
        return true;
    }
    lastError_ = errorText("Unload library: ", library_);
    return false;
}

// Does not stop at the first missing name: message gathers one line per function, such as
// "init_callback: " and the reason, and its being empty is the test for success.
bool SimulationLibrary::resolve()
{
    using namespace SimulationInterface;
    SimulationEntryPoints &f = simulationEntryPoints();
    f.owner = this;
    std::string message;
    resolveInto(library_, InitFunction, "init", f.init, message);
    resolveInto(library_, DispatchFunction, "dispatch", f.dispatch, message);
    resolveInto(library_, InputFunction, "input", f.input, message);
    resolveInto(library_, OutputFunction, "output", f.output, message);
    resolveInto(library_, LocalVariablesFunction, "local_variables", f.localVariables, message);
    resolveInto(library_, StateFunction, "state", f.state, message);
    resolveInto(library_, TransitionFunction, "transition", f.transition, message);
    resolveInto(library_, EventsInPortsFunction, "events_in_ports", f.eventsInPorts, message);
    resolveInto(library_, EventsOutPortsFunction, "events_out_ports", f.eventsOutPorts, message);
    resolveInto(library_, LastErrorFunction, "last_error", f.lastError, message);
    if (message.empty())
        return true;
    lastError_ = "Resolve callbacks: " + message;
    return false;
}

// The two event port functions and last_error are not required here, although resolve() reports
// them when missing.
bool SimulationLibrary::isValid() const
{
    const SimulationEntryPoints &f = simulationEntryPoints();
    return library_->isLoaded() && f.init && f.dispatch && f.input && f.output && f.localVariables && f.state &&
           f.transition;
}

std::string SimulationLibrary::lastError() const
{
    return lastError_;
}
