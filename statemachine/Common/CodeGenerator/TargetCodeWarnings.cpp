#include "Common/CodeGenerator/TargetCodeWarnings.h"

#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"

#include <cctype>

namespace {

const char *const OutputEventsIgnored = ": output events are not translated in target code";

bool isBlank(const std::string &text)
{
    for (char c : text) {
        if (!std::isspace(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// The access word Event followed by its bracket, as the simulation
// translator finds it.
bool raisesOutputEvent(const std::string &action)
{
    static const std::string word = "Event";
    for (std::size_t at = action.find(word); at != std::string::npos; at = action.find(word, at + 1)) {
        std::size_t next = at + word.size();
        while (next < action.size() && std::isspace(static_cast<unsigned char>(action[next])))
            ++next;
        if (next < action.size() && action[next] == '(')
            return true;
    }
    return false;
}

void collect(const StateMachineData *level, std::vector<std::string> &warnings)
{
    if (!level)
        return;
    std::vector<const StateData *> states;
    level->getStates(states);
    for (const StateData *state : states) {
        if (raisesOutputEvent(state->entryAction()) || raisesOutputEvent(state->exitAction()) ||
            raisesOutputEvent(state->whileAction()))
            warnings.push_back("State " + state->name() + OutputEventsIgnored);
    }
    std::vector<const TransitionData *> transitions;
    level->getTransitions(transitions);
    for (const TransitionData *transition : transitions) {
        const std::string id = "Transition " + std::to_string(transition->id().rawValue());
        if (!isBlank(transition->events()))
            warnings.push_back(id + ": its events are ignored in target code");
        if (raisesOutputEvent(transition->action()))
            warnings.push_back(id + OutputEventsIgnored);
    }
    for (const StateData *state : states) {
        if (const SuperStateData *superState = asSuperState(state))
            collect(superState->stateMachine(), warnings);
    }
}

} // namespace

std::vector<std::string> targetCodeWarnings(const TopStateData *machine)
{
    std::vector<std::string> warnings;
    collect(machine->stateMachine(), warnings);
    return warnings;
}
