// The transition's context menu and its preferences dialog.

#include "GraphicObjects/GraphicTransition.h"

#include "Common/CompletionWords.h"
#include "Common/DataStructures/LocalDataModel.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "GraphicItems/TextItem.h"
#include "GraphicObjects/GraphicState.h"
#include "app/dialogs/TransitionPreferencesDialog.h"
#include "editor/FsmManager.h"
#include "editor/History.h"
#include "editor/TransitionCommands.h"

#include <QAction>
#include <QMenu>

#include <memory>
#include <utility>

namespace {

// After the clipboard entries (data 0 to 2).
const int Menu_EditPreferences = 3;

// The words the guard and action editors complete: the open super state's
// local variables, then the machine's data model.
QStringList completionWords(const FsmManager *manager)
{
    QStringList words;
    if (const GraphicState *open = manager->getOpenSuperState()) {
        const auto *superState = static_cast<const SuperStateData *>(open->stateData());
        appendAttributeNames(&superState->localDataModel()->variables, words);
    }
    buildCompletionWords(manager->dataModel(), words);
    return words;
}

} // namespace

void GraphicTransition::showContextMenu(const QPoint &screenPos)
{
    if (!selectable_)
        return; // locked for a simulation
    QMenu menu;
    // Cut and copy take the whole selection of the level shown.
    manager_->addClipboardEntries(&menu, isSelected());
    menu.addAction(QObject::tr("Edit preferences"))->setData(Menu_EditPreferences);
    const QAction *chosen = manager_->execMenu(&menu, screenPos);
    if (!chosen || manager_->runClipboardEntry(chosen->data().toInt()))
        return;
    if (chosen->data().toInt() == Menu_EditPreferences)
        editPreferences();
}

void GraphicTransition::editPreferences()
{
    const int count = sourceState_ ? sourceState_->outgoingTransitionsCount() : 1;
    TransitionPreferencesDialog dialog(count, initial_, manager_->dialogParent());
    dialog.setCompletionWords(completionWords(manager_));
    QStringList events;
    inputEventNames(manager_->dataModel(), events);
    dialog.setEventCompletionWords(events);
    dialog.setTransitionData(*data_);
    if (manager_->execDialog(&dialog) != QDialog::Accepted)
        return;

    auto step = std::make_unique<CompositeCommand>(manager_);
    auto *preferences = new TransitionPreferencesCommand(manager_);
    preferences->setOldPreferences(data_);
    if (sourceState_) {
        // The other outgoing transitions between the two values make room.
        const int priority = dialog.priority();
        const int old = data_->priority().value();
        if (priority != old) {
            sourceState_->shiftOutgoingPriorities(old, priority, step.get());
            data_->setPriority(TransitionPriority(priority));
        }
    }
    dialog.trimTexts();
    TransitionData edited;
    dialog.getTransitionData(&edited);
    data_->setEvents(edited.events());
    data_->setGuard(edited.guard());
    data_->setAction(edited.action());
    data_->hmi().fontFamily = edited.hmi().fontFamily;
    data_->hmi().fontSize = edited.hmi().fontSize;
    // Labels that show up again start at their default places (computed
    // with the texts of before the edit); undo puts them back.
    if (!data_->hmi().visible && edited.hmi().visible) {
        const std::pair<TextItem *, QPointF> labels[] = {{actionLabel_, defaultActionPosition()},
                                                         {guardLabel_, defaultGuardPosition()}};
        for (const auto &label : labels) {
            auto *move = new MoveTransitionItemCommand(manager_);
            move->itemMove() = {getId(), label.first->kind(), label.first->pos(), label.second};
            move->execute();
            step->addCommand(move);
        }
    }
    data_->hmi().visible = edited.hmi().visible;
    preferences->setNewPreferences(data_);
    step->addCommand(preferences);
    step->execute();
    history_->push(step.release());
}
