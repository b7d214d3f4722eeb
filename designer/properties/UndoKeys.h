#ifndef DESIGNER_PROPERTIES_UNDOKEYS_H
#define DESIGNER_PROPERTIES_UNDOKEYS_H

#include <QKeySequence>
#include <QList>

class QKeyEvent;

// The keys of undo and redo: the window's actions take them, and the cell
// editors of the property table let them pass to the window.
namespace UndoKeys {

// The platform's.
QList<QKeySequence> undo();
// The platform's, and both that users know whatever the platform.
QList<QKeySequence> redo();
// Whether the key press is one of undo's or redo's keys.
bool isUndoOrRedo(const QKeyEvent *event);

} // namespace UndoKeys

#endif
