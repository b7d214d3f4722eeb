// The canvas menu of the editing model and the two dialogs behind it: the
// editor preferences and the local variables of the shown super state.

#include "editor/FsmManager.h"

#include "Common/AttributeList.h"
#include "Common/DataStructures/LocalDataModel.h"
#include "Common/DataStructures/OrvErrorList.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/EditorPreferences.h"
#include "GraphicItems/LineItem.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicObjects/GraphicTransition.h"
#include "app/dialogs/LocalDataModelDlg.h"
#include "app/dialogs/PreferencesDialog.h"
#include "prompts/Prompts.h"

#include <QMenu>

namespace {

enum CanvasMenuEntry { Entry_Paste = 0, Entry_LocalDataModel = 1, Entry_Preferences = 2 };

QAction *addEntry(QMenu *menu, const QString &text, CanvasMenuEntry entry)
{
    QAction *action = menu->addAction(text);
    action->setData(int(entry));
    return action;
}

} // namespace

void FsmManager::showContextMenu(const QPoint &screenPoint)
{
    // While a simulation runs the diagram is not edited.
    if (locked_)
        return;
    QMenu menu;
    QAction *pasteEntry = addEntry(&menu, QStringLiteral("Paste"), Entry_Paste);
    pasteEntry->setIcon(QIcon(QStringLiteral(":/Images/paste.png")));
    pasteEntry->setEnabled(canPaste());
    menu.addSeparator();
    const bool superStateShown = !openSuperStates_.isEmpty() && openSuperStates_.top() != -1;
    if (superStateShown)
        addEntry(&menu, QStringLiteral("Local Data Model..."), Entry_LocalDataModel);
    addEntry(&menu, QStringLiteral("Preferences..."), Entry_Preferences);

    const QAction *chosen = execMenu(&menu, screenPoint);
    if (!chosen)
        return;
    switch (chosen->data().toInt()) {
    case Entry_Paste: paste(); break;
    case Entry_LocalDataModel: editLocalDataModel(openSuperStates_.top()); break;
    case Entry_Preferences: editPreferences(); break;
    default: break;
    }
}

void FsmManager::editPreferences()
{
    PreferencesDialog dialog(dialogParent());
    if (execDialog(&dialog) != QDialog::Accepted)
        return;
    const QString oldName = EditorPreferences::instance()->machineName_;
    dialog.storePreferences();
    for (const auto &entry : transitions_)
        entry.second->lineItem()->preferencesChanged();
    const QString name = EditorPreferences::instance()->machineName_;
    if (name == oldName)
        return;
    // The document takes its name from the preferences; the top state, which
    // the generators name the machine after, must agree with it.
    topState_->setName(name.toLatin1().toStdString());
    emit modified();
}

void FsmManager::editLocalDataModel(const int &id)
{
    QWidget *parent = dialogParent();
    const GraphicState *state = getGraphicState(id);
    const SuperStateData *superState = state ? asSuperState(state->stateData()) : nullptr;
    if (!parent || !superState)
        return;
    LocalDataModel *model = superState->localDataModel();
    LocalDataModelDlg dialog(&model->variables, parent);
    dialog.setWindowTitle(tr("Local Data Model (%1)").arg(QString::fromLatin1(superState->name().c_str())));
    // The dialog keeps the user's rows between runs until they pass the
    // check or the user gives up.
    while (execDialog(&dialog) == QDialog::Accepted) {
        AttributeList variables;
        if (!dialog.getVariables(&variables))
            continue;
        OrvErrorList errors;
        if (variables.check(true, &errors, "Variables")) {
            model->variables = variables;
            emit modified();
            return;
        }
        Prompts::message(parent, QMessageBox::Critical, tr("Local Data Model Error"),
                         QString::fromLatin1(errors.toString().c_str()), QMessageBox::Ok);
    }
}
