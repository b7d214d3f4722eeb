/*
 * Gathers the key sequences of undo and redo, and tests a key press against those same lists, so
 * that the window's shortcuts and the cell editors agree.
 */
#include "properties/UndoKeys.h"

#include <QKeyEvent>

namespace UndoKeys {

QList<QKeySequence> undo()
{
    return QKeySequence::keyBindings(QKeySequence::Undo);
}

QList<QKeySequence> redo()
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence &key :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}) {
        // A platform may already bind one of these; it is then not listed twice.
        if (!keys.contains(key))
            keys << key;
    }
    return keys;
}

bool isUndoOrRedo(const QKeyEvent *event)
{
    // The keypad's keys are the same keys, as for QKeyEvent::matches.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    const QKeySequence pressed(int(modifiers) | event->key());
    return undo().contains(pressed) || redo().contains(pressed);
}

} // namespace UndoKeys
