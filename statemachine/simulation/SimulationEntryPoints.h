#ifndef ORV_SIMULATION_SIMULATIONENTRYPOINTS_H
#define ORV_SIMULATION_SIMULATIONENTRYPOINTS_H

// The C functions of the bound simulation library, shared by the whole
// process: at most one library is bound at a time, and the last successful
// resolve wins. Null where a function is not bound.
struct SimulationEntryPoints
{
    using Init = void (*)();
    using Dispatch = bool (*)(const void *input, int size, int eventsIn);
    using Buffer = const void *(*)(int *size);
    using Ids = const int *(*)(int *count);
    using EventsIn = int (*)();
    using EventsOut = unsigned int (*)();
    using LastError = const char *(*)();

    Init init = nullptr;
    Dispatch dispatch = nullptr;
    Buffer input = nullptr;
    Buffer output = nullptr;
    Buffer localVariables = nullptr;
    Ids state = nullptr;
    Ids transition = nullptr;
    EventsIn eventsInPorts = nullptr;
    EventsOut eventsOutPorts = nullptr;
    LastError lastError = nullptr;

    // The library object that resolved them; its unload unbinds them.
    const void *owner = nullptr;
};

SimulationEntryPoints &simulationEntryPoints();

#endif
