#ifndef ORV_TESTS_FUZZ_MACHINEFUZZSUPPORT_H
#define ORV_TESTS_FUZZ_MACHINEFUZZSUPPORT_H

#include "FuzzSupport.h"

class TopStateData;

namespace OrvFuzz {

// What every loaded machine must survive: the model check, and a save whose
// document loads again. Deletes top.
void exerciseLoadedMachine(TopStateData *top);

} // namespace OrvFuzz

#endif
