// A state's context menu and its preferences dialog.

#include "GraphicObjects/GraphicState.h"

#include "Common/Assert.h"
#include "Common/CompletionWords.h"
#include "Common/DataStructures/LocalDataModel.h"
#include "Common/DataStructures/SuperStateData.h"
#include "GraphicObjects/GraphicAndSuperState.h"
#include "app/dialogs/StatePreferencesDialog.h"
#include "editor/FsmManager.h"

#include <QAction>
#include <QMenu>

#include <memory>

namespace {

// After the clipboard entries (data 0 to 2).
const int Menu_EditPreferences = 3;

// The words the action editors complete: the machine's data model, and for
// a super state its own local variables.
QStringList completionWords(const FsmManager *manager, const StateData *state)
{
    QStringList words;
    buildCompletionWords(manager->dataModel(), words);
    if (const SuperStateData *superState = asSuperState(state))
        appendAttributeNames(&superState->localDataModel()->variables, words);
    return words;
}

} // namespace

void GraphicState::showContextMenu(const QPoint &screenPoint)
{
    if (!selectable_)
        return; // locked for a simulation
    QMenu menu;
    // Cut and copy take the whole selection of the level shown.
    manager_->addClipboardEntries(&menu, isSelected());
    menu.addAction(QObject::tr("Edit preferences"))->setData(Menu_EditPreferences);
    const QAction *chosen = manager_->execMenu(&menu, screenPoint);
    if (!chosen || manager_->runClipboardEntry(chosen->data().toInt()))
        return;
    if (chosen->data().toInt() == Menu_EditPreferences)
        editPreferences();
}

void GraphicState::editPreferences()
{
    // A region of the AND super state shown has a priority among the
    // regions in place of a size of its own.
    GraphicAndSuperState *andState = nullptr;
    std::unique_ptr<StatePreferencesDialog> dialog;
    if (manager_->getOpenSuperStateType() == StateData::SuperAnd) {
        andState = dynamic_cast<GraphicAndSuperState *>(manager_->getOpenSuperState());
        ORV_ASSERT(andState!=0);
        dialog = std::make_unique<StatePreferencesDialog>(andState->regionCount(), data_, manager_->dialogParent());
    } else {
        dialog = std::make_unique<StatePreferencesDialog>(data_, manager_->dialogParent());
    }
    dialog->setCompletionWords(completionWords(manager_, data_));
    if (manager_->execDialog(dialog.get()) != QDialog::Accepted)
        return;
    dialog->trimActionTexts();

    StateData values;
    values.setId(data_->id());
    values.hmi().x = data_->hmi().x;
    values.hmi().y = data_->hmi().y;
    if (andState) {
        values.hmi().width = data_->hmi().width;
        values.hmi().height = data_->hmi().height;
        values.hmi().radius = data_->hmi().radius;
        values.hmi().fontFamily = data_->hmi().fontFamily;
        values.hmi().fontSize = data_->hmi().fontSize;
    } else {
        values.setPriority(data_->priority());
    }
    dialog->getStateData(&values);
    const bool regionMoved = andState && values.priority() != data_->priority();
    manager_->changeStatePreferences(&values, regionMoved ? andState : nullptr);
}
