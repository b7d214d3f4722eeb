#ifndef ORV_COMMON_DATASTRUCTURES_STATEDATA_H
#define ORV_COMMON_DATASTRUCTURES_STATEDATA_H

#include "Common/Common.h"
#include "Common/DataStructures/StateHmi.h"

#include <set>
#include <string>

class StateMachineData;
class SuperStateData;
class TransitionData;

// One state of a machine. Polymorphic only so that deleting through a
// StateData pointer destroys a super state or top state completely. Copies
// (kept by editing commands) own nothing but their own texts and sets.
class StateData
{
public:
    // Codes of type(); 2 and 3 are always SuperStateData.
    enum Type { Regular = 0, Initial = 1, SuperOr = 2, SuperAnd = 3, History = 4, Junction = 5 };

    // Name, actions and priority empty; font from the editor preferences.
    StateData();
    virtual ~StateData();
    StateData(const StateData &) = default;
    StateData &operator=(const StateData &) = default;

    const std::string &name() const { return name_; }
    void setName(const std::string &name) { name_ = name; }
    const StateId &id() const { return id_; }
    void setId(const StateId &id) { id_ = id; }
    int type() const { return type_; }
    void setType(int type) { type_ = type; }
    bool isSuperState() const { return type_ == SuperOr || type_ == SuperAnd; }
    const StatePriority &priority() const { return priority_; }
    void setPriority(const StatePriority &priority) { priority_ = priority; }

    const std::string &entryAction() const { return entryAction_; }
    void setEntryAction(const std::string &action) { entryAction_ = action; }
    const std::string &exitAction() const { return exitAction_; }
    void setExitAction(const std::string &action) { exitAction_ = action; }
    const std::string &whileAction() const { return whileAction_; }
    void setWhileAction(const std::string &action) { whileAction_ = action; }

    const StateHmi &hmi() const { return hmi_; }
    StateHmi &hmi() { return hmi_; }

    // Transitions ending and starting here (not owned). Keyed by address:
    // order by transition id wherever an order matters.
    const std::set<TransitionData *> &incoming() const { return incoming_; }
    const std::set<TransitionData *> &outgoing() const { return outgoing_; }
    // True when the set changed.
    bool addIncomingTransition(TransitionData *transition);
    bool addOutgoingTransition(TransitionData *transition);
    bool removeIncomingTransition(TransitionData *transition);
    bool removeOutgoingTransition(TransitionData *transition);

    // The owner of the level that holds this state; null outside a level.
    SuperStateData *parent() const { return parent_; }

private:
    friend class StateMachineData; // sets parent_ when the state joins a level

    std::string name_;
    StateId id_;
    std::set<TransitionData *> incoming_;
    std::set<TransitionData *> outgoing_;
    std::string entryAction_;
    std::string exitAction_;
    std::string whileAction_;
    int type_ = Regular;
    StatePriority priority_;
    StateHmi hmi_;
    SuperStateData *parent_ = nullptr;
};

#endif
