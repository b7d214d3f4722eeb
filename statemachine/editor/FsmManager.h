#ifndef ORV_EDITOR_FSMMANAGER_H
#define ORV_EDITOR_FSMMANAGER_H

#include "editor/NavigationStack.h"
#include "editor/StateCommands.h"
#include "editor/TransitionCommands.h"

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CompositeCommand;
class DataModel;
class PasteCommand;
class SwitchActualSuperStateCommand;
class ExternalFiles;
class GraphicAndSuperState;
class GraphicState;
class GraphicTransition;
class History;
class QAction;
class QDialog;
class QGraphicsScene;
class QMenu;
class QWidget;
class StateData;
class StateMachineData;
class TopStateData;

// The editing model of one open state machine. Owns the model tree, one
// graphic object per state (null for initial states, which their initial
// transition draws) and per transition of every level. Only the items of the
// shown level are in the scene. Operations act on the actual level, which is
// the shown level except inside composites that switch it.
class FsmManager : public QObject
{
    Q_OBJECT
public:
    // Neither the history nor the scene is owned.
    FsmManager(History *history, QGraphicsScene *scene, QObject *parent = nullptr);
    ~FsmManager() override;

    // Document. A failed load leaves the editor exactly as it was.
    bool load(const QString &path, bool *converted = nullptr, QString *error = nullptr);
    bool save(const QString &path, QString *error = nullptr) const;
    // Empties the machine and the history; keeps the top state with its name,
    // data model and external files. Cannot be undone.
    void clear();

    // The smallest id from 1 upward that no state (transition) of any level
    // carries.
    int firstFreeStateId() const;
    int firstFreeTransitionId() const;

    TopStateData *topState() const { return topState_; }
    StateMachineData *actualStateMachine() const { return actualStateMachine_; }
    History *history() const { return history_; }
    QGraphicsScene *scene() const { return scene_; }
    NavigationStack *navigationStack() { return &openSuperStates_; }

    DataModel *dataModel() const;
    void setDataModel(DataModel *model);
    ExternalFiles *externalFiles() const;
    void setExternalFiles(ExternalFiles *files);

    // Null for absent ids and initial states.
    GraphicState *getGraphicState(int id) const;
    GraphicTransition *getGraphicTransition(int id) const;
    // 2 (OR super state) when no state has the id.
    int getStateType(int id) const;

    // The owner of the actual level: -1 and 2 at the top level.
    int getOpenSuperStateId() const;
    int getOpenSuperStateType() const;
    // The super state whose content is shown; null at the top level.
    GraphicState *getOpenSuperState() const;
    // Where a scene rectangle has to lie: inside the frame while the actual
    // level is the content of an OR super state, else where it is.
    QPointF adjustToOpenSuperState(const QRectF &rect) const;
    // Whether positions are taken as recorded just now (see
    // keepStoredPositions_).
    bool keepsStoredPositions() const { return keepStoredPositions_; }

    // Levels.
    void openSuperState(int id);
    void closeSuperState();
    void showLevel(int id);
    void hideLevel();
    void setActualSuperState(int id);
    // The user's step back to the enclosing level, recorded for undo; false
    // (nothing changes) when the top level is shown.
    bool closeShownSuperState();

    // Shows a warning to the user. The editor window answers it through its
    // message seam; without one a modal warning box shows it.
    using WarningFunction = std::function<void(const QString &title, const QString &text)>;
    void setWarningFunction(WarningFunction function) { warningFunction_ = std::move(function); }
    // Runs a context menu at a screen point (the chosen action, or null) and
    // a dialog (its result) modally. Tests answer them in place of the user.
    using MenuFunction = std::function<QAction *(QMenu *menu, const QPoint &screenPos)>;
    using DialogFunction = std::function<int(QDialog *dialog)>;
    void setMenuFunction(MenuFunction function) { menuFunction_ = std::move(function); }
    void setDialogFunction(DialogFunction function) { dialogFunction_ = std::move(function); }
    QAction *execMenu(QMenu *menu, const QPoint &screenPos);
    int execDialog(QDialog *dialog);
    // The widget that parents the editor's dialogs: the scene's parent.
    QWidget *dialogParent() const;

    // Executes a relayout of the AND super state shown: the ends on the
    // regions follow them, and the step returned (the layout itself when no
    // line moved) records every moved point and following label, so that
    // undo gives each back exactly.
    Command *executeRegionLayout(CompositeCommand *layout);

    // Adds a state of a type code at a scene point as one undoable command,
    // unless the placement rules refuse it with a warning.
    void addState(int type, QPointF position);
    // An initial state with its transition starting at point, as one command.
    void addInitialState(const QPointF &point);
    // A new concurrent region of a state type in the AND super state shown,
    // laid out in the rightmost column, as one command.
    void addConcurrentState(int type);
    // Whether a rule forbids a new state of the type on the actual level;
    // the warning has been shown by then.
    bool violatesPlacementRules(int type);

    // Primitives of the state commands; unknown ids do nothing.
    void createState(const AddStateCommand::StateRecord &record);
    // Rebuilds a removed state and reattaches the recorded transition ends.
    void restoreState(const RemoveStateCommand::StateRecord &record);
    void deleteState(int id);
    void moveState(const StateMove &move);
    // Resizes from a corner; the ends on the border or frame follow.
    void resizeState(const StateResize &resize);
    // Gives the state exactly the recorded place and sizes; no end moves.
    void setStateGeometry(int id, const StateGeometry &geometry);
    void setStatePreferences(const StatePreferencesCommand::StateRecord &record);

    // Starts drawing a new transition from the state at a scene point.
    void beginTransition(const QPointF &point, int stateId);
    // Primitives of the transition commands; unknown ids do nothing.
    // Builds the transition of a record, ends not connected; an initial
    // transition brings its initial state along.
    void addTransition(const TransitionRecord &record);
    // The same, then attaches the recorded ends.
    void restoreTransition(const TransitionRecord &record);
    // Removes a transition completely, with its initial state if it has one.
    void removeTransition(int transitionId);
    void connectTransitionSource(int transitionId, int stateId);
    void connectTransitionDestination(int transitionId, int stateId);
    void disconnectTransitionSource(int transitionId);
    void disconnectTransitionDestination(int transitionId);
    void moveTransitionItem(int transitionId, int kind, const QPointF &point);
    void setTransitionPreferences(const TransitionPreferences &preferences);
    // Puts the labels of the selected transitions of the actual level back
    // to their default places, as one undoable step.
    void repositionGuardsAndActions();

    // The children that release every outgoing priority of the state, not
    // executed; null when there are none.
    CompositeCommand *releaseAllOutgoingPriorities(int id);

    // The clipboard: copy and cut record the selection of the actual level
    // with the whole content of its super states; paste adds a copy with
    // fresh ids, each paste of a copy 50 further to the right and down (the
    // first paste of a cut lands where the states were).
    void copy();
    void cut();
    void paste();
    bool canPaste() const;
    const PasteCommand *clipboard() const { return clipboard_.get(); }
    // Append to the clipboard the add commands of the actual level's
    // selected states (with their content) or transitions, or of all.
    void copyStates(bool all);
    void copyTransitions(bool all);
    // Remove the actual level's selected states (with their content) or
    // transitions, or all of them, each command executed and appended to
    // composite; undoing the composite restores ids, ends and priorities.
    void removeStates(CompositeCommand *composite, bool all);
    void removeTransitions(CompositeCommand *composite, bool all);
    // Removes the selection of the actual level as one undoable step.
    void deleteSelection();
    // The clipboard entries of a state's or transition's context menu:
    // "Cut" and "Copy" (enabled while the item is selected), "Paste" and a
    // separator. runClipboardEntry runs the entry a choice's data names and
    // says whether it named one.
    void addClipboardEntries(QMenu *menu, bool selected) const;
    bool runClipboardEntry(int data);

    // The state preferences dialog's accepted values as one undoable step:
    // plain values, a new type (the state is replaced, its content
    // removed), or a new priority among the regions of andState.
    void changeStatePreferences(const StateData *values, GraphicAndSuperState *andState);

    void notifyIllegalTransition() { emit illegalTransition(); }

    // Marks on the canvas, on every level whether shown or not: the
    // simulation's current states and fired transitions, and the states and
    // transitions a check names (with the super states around them). Ids
    // that name no graphic object are ignored.
    void setCurrentState(int id, bool current);
    void setCurrentTransition(int id, bool current);
    void clearCurrentStates();
    void clearCurrentTransitions();
    // A simulation step: exactly the given states (transitions) are current.
    void showCurrentStates(const int *ids, int count);
    void showCurrentTransitions(const int *ids, int count);
    void setStateError(int id, bool error);
    void setTransitionError(int id, bool error);
    // The simulation lock: nothing can be selected, so nothing can be
    // edited, from disableSelection() to enableSelection(). Both clear the
    // current marks and leave the error marks.
    void disableSelection();
    void enableSelection();
    bool isLocked() const { return locked_; }

    // The canvas menu at a screen point: paste, the local data model of the
    // shown super state, the preferences. Nothing while locked.
    void showContextMenu(const QPoint &screenPoint);
    // The preferences dialog; an accepted new machine name also renames the
    // top state and counts as a change of the document.
    void editPreferences();
    // The local variables of a super state, until they pass the check or
    // the dialog is cancelled. Not undoable; a change emits modified().
    void editLocalDataModel(const int &id);

public slots:
    void clearAllErrors();

signals:
    void illegalTransition();
    void modified();

private:
    // Creates the graphic objects of level and of every level below it.
    bool buildLevel(StateMachineData *level);
    // The graphic object of a state's type; null for initial and unknown.
    GraphicState *createGraphicState(StateData *data);
    // Takes a new graphic object off the scene unless its level is shown.
    void placeInScene(GraphicState *state, int levelOwnerId);
    void placeInScene(GraphicTransition *transition, int levelOwnerId);
    int shownLevelOwnerId() const;
    // The graphic objects of a level's states and transitions, in id order.
    std::vector<GraphicState *> graphicStates(const StateMachineData *level) const;
    std::vector<GraphicTransition *> graphicTransitions(const StateMachineData *level) const;
    // Deletes every graphic object; the model stays.
    void deleteGraphicObjects();
    void setNavigationEmpty();
    // The transition of a record with its initial state, ends not
    // connected; null when its ids are taken.
    GraphicTransition *buildTransition(const TransitionRecord &record);
    // The data of the initial state at point; the caller owns it.
    StateData *createInitialStateData(int id, const QPointF &point) const;
    // The data of a state record; null for a type without data of its own.
    std::unique_ptr<StateData> newStateData(const AddStateCommand::StateRecord &record) const;
    void showWarning(const QString &text);
    // Moves the actual level from one super state's content to another's
    // (-1: the top level); the caller owns the executed command.
    SwitchActualSuperStateCommand *switchActualSuperState(int fromId, int toId);
    // What a paste has handed out so far: the new ids of the copied states
    // and the priorities of the pasted transitions.
    struct PasteMapping;
    // The next child of a paste: fresh ids, mapped ends and levels, the
    // offset on the shown level; then executed. False when it created
    // nothing.
    bool pasteCommand(Command *command, PasteMapping &mapping);

    History *history_;
    NavigationStack openSuperStates_;
    QGraphicsScene *scene_;
    std::map<int, GraphicState *> states_;
    std::map<int, GraphicTransition *> transitions_;
    TopStateData *topState_;
    StateMachineData *topStateMachine_;
    StateMachineData *actualStateMachine_;
    WarningFunction warningFunction_;
    MenuFunction menuFunction_;
    DialogFunction dialogFunction_;
    bool locked_ = false;
    // While a document is built, a removed state or transition restored or
    // a recorded move replayed, positions are taken as recorded: loading,
    // undo and redo never move anything.
    bool keepStoredPositions_ = false;
    std::unique_ptr<PasteCommand> clipboard_;
    // Copy sets 0, cut -1; each paste adds 1 and lands 50 further.
    int pasteCount_ = 0;
};

#endif
