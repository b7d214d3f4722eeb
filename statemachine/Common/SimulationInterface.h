#ifndef ORV_COMMON_SIMULATIONINTERFACE_H
#define ORV_COMMON_SIMULATIONINTERFACE_H

// Names of the C functions that a simulation library exports. The library
// generator writes them and the loader resolves them from this one place, so
// the two sides cannot disagree.
namespace SimulationInterface {

inline constexpr char InitFunction[] = "state_machine_init";
inline constexpr char DispatchFunction[] = "state_machine_dispatch";
inline constexpr char LocalVariablesFunction[] = "state_machine_local_variables";
inline constexpr char OutputFunction[] = "state_machine_output";
inline constexpr char InputFunction[] = "state_machine_input";
inline constexpr char StateFunction[] = "state_machine_state";
inline constexpr char TransitionFunction[] = "state_machine_transition";
inline constexpr char EventsInPortsFunction[] = "state_machine_events_in_ports";
inline constexpr char EventsOutPortsFunction[] = "state_machine_events_out_ports";
inline constexpr char LastErrorFunction[] = "state_machine_last_error";

inline constexpr const char *FunctionNames[] = {
    InitFunction, DispatchFunction, LocalVariablesFunction, OutputFunction, InputFunction,
    StateFunction, TransitionFunction, EventsInPortsFunction, EventsOutPortsFunction, LastErrorFunction};

} // namespace SimulationInterface

#endif
