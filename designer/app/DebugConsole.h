#ifndef DESIGNER_APP_DEBUGCONSOLE_H
#define DESIGNER_APP_DEBUGCONSOLE_H

#include "link/Console.h"
#include "panelfile/SkippedObject.h"

#include <QList>

#include <memory>

class Communicator;
class GUI;

// The shown debug console of a played panel: it lists first what the
// panel's load skipped and the port bindings that carry nothing, then what
// the link waits for, every value of the panel's input ports and every error
// of the link.
std::unique_ptr<Console> createDebugConsole(GUI *gui, Communicator *link, const QList<SkippedObject> &skipped);

#endif
