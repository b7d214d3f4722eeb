#ifndef ORV_SIMULATION_SIMULATIONLIBRARY_H
#define ORV_SIMULATION_SIMULATIONLIBRARY_H

#include <string>

class QLibrary;

// Loads and unloads a simulation library file and binds its ten exported
// C functions for the call functions of SimulationCalls.h.
class SimulationLibrary
{
public:
    explicit SimulationLibrary(const std::string &fileName);
    // Does not unload the file and leaves the bound functions as they are.
    ~SimulationLibrary();

    SimulationLibrary(const SimulationLibrary &) = delete;
    SimulationLibrary &operator=(const SimulationLibrary &) = delete;

    // Another name unloads a loaded file first.
    void setFileName(const std::string &name);
    std::string fileName() const;

    // Unloads any loaded file, then loads, binding every symbol the file
    // needs (a missing one fails the load); does not resolve the functions.
    bool load();
    // Also unbinds the functions when this object bound them.
    bool unload();
    // Binds all ten functions; false when any is missing, naming each one.
    bool resolve();

    // Loaded, and the seven functions that a step needs are bound.
    bool isValid() const;

    std::string lastError() const;

private:
    QLibrary *library_;
    std::string lastError_;
};

#endif
