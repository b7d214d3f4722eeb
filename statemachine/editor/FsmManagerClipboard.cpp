// The clipboard of the editing model: copy records the selection as a script
// of add commands, paste executes a clone of the script with fresh ids.

#include "editor/FsmManager.h"

#include "Common/Assert.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "GraphicItems/EditorResources.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicObjects/GraphicTransition.h"
#include "editor/ClipboardCommands.h"
#include "editor/History.h"
#include "editor/NavigationCommands.h"

#include <QAction>
#include <QIcon>
#include <QMenu>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

enum ClipboardEntry { Entry_Cut = 0, Entry_Copy = 1, Entry_Paste = 2 };

// How far each paste of one copy moves from the one before.
constexpr double PasteStep = 50.0;

int mappedId(const std::map<int, int> &statesMapping, int id)
{
    const auto itStates = statesMapping.find(id);
    ORV_ASSERT(itStates != statesMapping.end());
    return itStates->second;
}

void shift(TransitionRecord &record, const QPointF &offset)
{
    for (QPointF *point : {&record.startPoint, &record.controlPoint, &record.endPoint, &record.priorityPoint,
                           &record.actionPoint, &record.guardPoint})
        *point += offset;
    if (record.initialState) {
        record.initialState->x += offset.x();
        record.initialState->y += offset.y();
    }
}

// A source of outgoing transitions: the level's owner id and the state's
// id. A super state has two, its own level and the frame of its content,
// each numbered from 1.
using SourceKey = std::pair<int, int>;

// The place of each copied transition among those copied from the same
// source, in the order of their priorities (script order on a tie), from 1.
std::map<const Command *, int> outgoingRanks(const PasteCommand &script)
{
    std::map<SourceKey, std::vector<const AddTransitionCommand *>> bySource;
    int level = script.target();
    for (int i = 0; i < script.count(); ++i) {
        const Command *command = script.command(i);
        if (const auto *change = dynamic_cast<const SwitchActualSuperStateCommand *>(command))
            level = change->toId();
        const auto *add = dynamic_cast<const AddTransitionCommand *>(command);
        if (add && !add->transition().initial && add->transition().sourceId != -1)
            bySource[{level, add->transition().sourceId}].push_back(add);
    }
    std::map<const Command *, int> ranks;
    for (auto &entry : bySource) {
        std::vector<const AddTransitionCommand *> &adds = entry.second;
        std::stable_sort(adds.begin(), adds.end(), [](const AddTransitionCommand *a, const AddTransitionCommand *b) {
            return a->transition().priority < b->transition().priority;
        });
        for (std::size_t i = 0; i < adds.size(); ++i)
            ranks[adds[i]] = int(i) + 1;
    }
    return ranks;
}

} // namespace

struct FsmManager::PasteMapping
{
    // Old state id to new id; -1 for a state the paste could not create.
    std::map<int, int> states;
    std::map<const Command *, int> ranks;
    // New source to the number of outgoing transitions it had before.
    std::map<SourceKey, int> outgoingBefore;
};

bool FsmManager::canPaste() const
{
    return !clipboard_->isEmpty();
}

void FsmManager::copy()
{
    clipboard_->reset();
    pasteCount_ = 0;
    copyStates(false);
    copyTransitions(false);
}

void FsmManager::cut()
{
    copy();
    pasteCount_ = -1;
    deleteSelection();
}

void FsmManager::addClipboardEntries(QMenu *menu, bool selected) const
{
    const auto addEntry = [menu](const char *icon, const QString &text, ClipboardEntry entry, bool enabled) {
        QAction *action = menu->addAction(QIcon(QLatin1String(icon)), text);
        action->setData(int(entry));
        action->setEnabled(enabled);
    };
    addEntry(EditorImage::Cut, tr("Cut"), Entry_Cut, selected);
    addEntry(EditorImage::Copy, tr("Copy"), Entry_Copy, selected);
    addEntry(EditorImage::Paste, tr("Paste"), Entry_Paste, canPaste());
    menu->addSeparator();
}

bool FsmManager::runClipboardEntry(int data)
{
    switch (data) {
    case Entry_Cut: cut(); return true;
    case Entry_Copy: copy(); return true;
    case Entry_Paste: paste(); return true;
    default: return false;
    }
}

void FsmManager::copyStates(bool all)
{
    const int levelOwnerId = getOpenSuperStateId();
    for (GraphicState *state : graphicStates(actualStateMachine_)) {
        if (!all && !state->isSelected())
            continue;
        auto *add = new AddStateCommand(this);
        add->state() = AddStateCommand::StateRecord(state->stateData());
        clipboard_->addCommand(add);
        if (!state->stateData()->isSuperState())
            continue;
        clipboard_->addCommand(switchActualSuperState(levelOwnerId, state->id()));
        copyStates(true);
        copyTransitions(true);
        clipboard_->addCommand(switchActualSuperState(state->id(), levelOwnerId));
    }
}

void FsmManager::copyTransitions(bool all)
{
    for (GraphicTransition *transition : graphicTransitions(actualStateMachine_)) {
        if (!all && !transition->isSelected())
            continue;
        auto *add = new AddTransitionCommand(this);
        TransitionRecord &record = add->transition();
        record = TransitionRecord(transition->getTransitionData());
        record.initial = transition->isInitial();
        // An end outside the copy stays free.
        const GraphicState *source = transition->getSourceState();
        record.sourceId = source && (all || source->isSelected()) ? source->id() : -1;
        const GraphicState *target = transition->getTargetState();
        record.targetId = target && (all || target->isSelected()) ? target->id() : -1;
        clipboard_->addCommand(add);
    }
}

void FsmManager::paste()
{
    // The content of an AND super state is its regions, which lay
    // themselves out.
    if (getOpenSuperStateType() == StateData::SuperAnd)
        return;
    std::unique_ptr<PasteCommand> clone(clipboard_->clone());
    PasteMapping mapping{{{clone->target(), getOpenSuperStateId()}}, outgoingRanks(*clone), {}};
    for (int i = 0; i < clone->count();) {
        if (pasteCommand(clone->command(i), mapping))
            ++i;
        else
            clone->removeCommand(i); // created nothing: nothing to undo
    }
    if (clone->isEmpty())
        return;
    history_->push(clone.release());
    ++pasteCount_;
}

bool FsmManager::pasteCommand(Command *command, PasteMapping &mapping)
{
    std::map<int, int> &statesMapping = mapping.states;
    // Only the level shown moves; the content of pasted super states keeps
    // its place inside them.
    const double step = getOpenSuperStateId() == shownLevelOwnerId() ? PasteStep * (pasteCount_ + 1) : 0.0;
    const QPointF offset(step, step);

    if (auto *add = dynamic_cast<AddStateCommand *>(command)) {
        AddStateCommand::StateRecord &record = add->state();
        const int oldId = record.id;
        record.id = firstFreeStateId();
        record.x += offset.x();
        record.y += offset.y();
        add->execute();
        // A state the level cannot take (a second history state) is no
        // end for the transitions that lead to it.
        const bool created = getGraphicState(record.id) != nullptr;
        statesMapping.emplace(oldId, created ? record.id : -1);
        return created;
    }
    if (auto *add = dynamic_cast<AddTransitionCommand *>(command)) {
        TransitionRecord &record = add->transition();
        record.id = firstFreeTransitionId();
        shift(record, offset);
        if (record.initial)
            record.sourceId = firstFreeStateId();
        else if (record.sourceId != -1)
            record.sourceId = mappedId(statesMapping, record.sourceId);
        // Numbered after the transitions the new source has, so that its
        // priorities stay 1..n.
        const GraphicState *source = record.initial ? nullptr : getGraphicState(record.sourceId);
        const auto rank = mapping.ranks.find(add);
        if (source && rank != mapping.ranks.end()) {
            const SourceKey key(getOpenSuperStateId(), record.sourceId);
            const int before = mapping.outgoingBefore.emplace(key, source->outgoingTransitionsCount()).first->second;
            record.priority = before + rank->second;
        }
        if (record.targetId != -1)
            record.targetId = mappedId(statesMapping, record.targetId);
        add->execute();
        return getGraphicTransition(record.id) != nullptr;
    }
    if (auto *change = dynamic_cast<SwitchActualSuperStateCommand *>(command)) {
        change->setSuperStates(mappedId(statesMapping, change->fromId()), mappedId(statesMapping, change->toId()));
        change->execute();
        return true;
    }
    return false;
}
