#ifndef ORV_BENCH_RINGMACHINE_H
#define ORV_BENCH_RINGMACHINE_H

#include <memory>

class TopStateData;

// A large machine for the benchmarks. With outer > 0: outer OR super states
// in a ring at the top level, each holding an initial state and a ring of
// inner regular states (outer x (inner + 1) numbered states); In(next) moves
// to the next super state, In(tick) to the next inner state; every entry
// adds one to Out(count). With outer == 0: a flat ring of inner regular
// states at the top level, moving on In(tick).
std::unique_ptr<TopStateData> ringMachine(int outer, int inner);

#endif
