#ifndef LX_TESTS_FUZZ_PANELFUZZSUPPORT_H
#define LX_TESTS_FUZZ_PANELFUZZSUPPORT_H

#include "FuzzSupport.h"

#include <memory>

class GUI;

namespace OrvFuzz {

// Panels are widgets: the first call starts an offscreen application and
// registers every port and element type; later calls do nothing.
void startPanelLibrary();

// Starts the panel library and loads the input as the panel file
// "panel.xml", as every mode of the designer loads a panel; null when the
// reader refuses it.
std::unique_ptr<GUI> loadPanelInput(const uint8_t *data, size_t size);

// Deletes what the last input scheduled with deleteLater, so that nothing
// piles up from one input to the next.
void flushDeletions();

} // namespace OrvFuzz

#endif
