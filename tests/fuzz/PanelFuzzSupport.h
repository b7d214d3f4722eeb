#ifndef LX_TESTS_FUZZ_PANELFUZZSUPPORT_H
#define LX_TESTS_FUZZ_PANELFUZZSUPPORT_H

#include "FuzzSupport.h"

namespace OrvFuzz {

// Panels are widgets: the first call starts an offscreen application and
// registers every port and element type; later calls do nothing.
void startPanelLibrary();

// Deletes what the last input scheduled with deleteLater, so that nothing
// piles up from one input to the next.
void flushDeletions();

} // namespace OrvFuzz

#endif
