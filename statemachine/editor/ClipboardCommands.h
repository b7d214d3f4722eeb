#ifndef ORV_EDITOR_CLIPBOARDCOMMANDS_H
#define ORV_EDITOR_CLIPBOARDCOMMANDS_H

#include "editor/Command.h"

// The clipboard: a script of unexecuted add-state and add-transition
// commands, with level switches around the content of copied super states.
// The editing model keeps one and never pushes it; a paste executes and
// pushes a clone whose ids it has made fresh.
class PasteCommand : public CompositeCommand
{
public:
    // Empty; the copied level is the actual level.
    explicit PasteCommand(FsmManager *manager);
    // A deep copy: add and switch children are cloned, others are left out.
    PasteCommand(const PasteCommand &other);

    // The caller owns the copy.
    PasteCommand *clone() const;
    // Empties the script for a copy of the actual level.
    void reset();
    // Deletes the child at index.
    void removeCommand(int index);

    // The owner of the level the script was copied from (-1: the top level).
    int target() const { return target_; }

private:
    int target_;
};

#endif
