/*
 * Walks a machine level by level and collects messages about the parts of its states and
 * transitions that target code drops or changes. One DataModelHelper, built from the machine's
 * data model, and one growing list of messages are handed down through the recursion. Each action
 * passes two separate tests: a text search for raised output events, and a trial translation whose
 * rejected statements are listed. The small functions at the end build the owner names and error
 * texts, so that wording stays the same wherever they are used.
 */
#include "Common/CodeGenerator/TargetCodeWarnings.h"

#include "Common/CodeGenerator/CodeTokens.h"
#include "Common/CodeGenerator/DataModelHelper.h"
#include "Common/CodeGenerator/ModelText.h"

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
        // The cast is needed because std::isspace is undefined for negative values, which a plain
        // char above 127 can have.
        if (!std::isspace(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// The access word Event followed by its bracket, as the simulation
// translator finds it: in code, not in literals or comments.
bool raisesOutputEvent(const std::string &written)
{
    static const std::string word = "Event";
    const std::string action = toModelText(codeOutsideLiterals(joinedLines(fromModelText(written))));
    // In "x = Event; Event (2)" the first hit is followed by ";" and fails, so the search resumes
    // one character further on; the second hit skips the blank, meets "(" and returns true.
    for (std::size_t at = action.find(word); at != std::string::npos; at = action.find(word, at + 1)) {
        std::size_t next = at + word.size();
        while (next < action.size() && std::isspace(static_cast<unsigned char>(action[next])))
            ++next;
        if (next < action.size() && action[next] == '(')
            return true;
    }
    return false;
}

// The statements of one action or guard that target code does not carry
// over as written, each named with its owner and the kind of code.
void untranslated(DataModelHelper &helper, const std::string &owner, const char *kind, std::string code,
                  bool statements, std::vector<std::string> &warnings)
{
    // Only the list filled through the last argument is used here. The code parameter is a copy,
    // so nothing done to it during the trial can reach the state or transition.
    QStringList found;
    helper.translateAction(code, QString(), QString(), statements, &found);
    for (const QString &statement : found) {
        warnings.push_back(owner + ": " + kind + " \"" + toModelText(statement) +
                           "\" cannot be translated into target code");
    }
}

void collect(const StateMachineData *level, DataModelHelper &helper, std::vector<std::string> &warnings)
{
    if (!level)
        return;
    std::vector<const StateData *> states;
    level->getStates(states);
    for (const StateData *state : states) {
        const std::string id = targetCodeOwner(state);
        // The three tests are joined so that a state gets this message once, however many of its
        // actions raise events.
        if (raisesOutputEvent(state->entryAction()) || raisesOutputEvent(state->exitAction()) ||
            raisesOutputEvent(state->whileAction()))
            warnings.push_back(id + OutputEventsIgnored);
        untranslated(helper, id, "entry action", state->entryAction(), true, warnings);
        untranslated(helper, id, "exit action", state->exitAction(), true, warnings);
        untranslated(helper, id, "while action", state->whileAction(), true, warnings);
    }
    std::vector<const TransitionData *> transitions;
    level->getTransitions(transitions);
    for (const TransitionData *transition : transitions) {
        const std::string id = targetCodeOwner(transition);
        if (!isBlank(transition->events()))
            warnings.push_back(id + ": its events are ignored in target code");
        if (raisesOutputEvent(transition->action()))
            warnings.push_back(id + OutputEventsIgnored);
        // The false marks a guard as an expression rather than a list of statements.
        untranslated(helper, id, "guard", transition->guard(), false, warnings);
        untranslated(helper, id, "action", transition->action(), true, warnings);
    }
    // Inner levels get their own loop after the transitions, which keeps the messages of one level
    // together. A super state without a machine ends the recursion at the null test above.
    for (const StateData *state : states) {
        if (const SuperStateData *superState = asSuperState(state))
            collect(superState->stateMachine(), helper, warnings);
    }
}

} // namespace

std::vector<std::string> targetCodeWarnings(const TopStateData *machine)
{
    std::vector<std::string> warnings;
    // machine must not be null, whereas its stateMachine() may be and then yields no warnings.
    DataModelHelper helper(machine->dataModel());
    collect(machine->stateMachine(), helper, warnings);
    return warnings;
}

std::string targetCodeOwner(const StateData *state)
{
    return "State " + state->name();
}

std::string targetCodeOwner(const TransitionData *transition)
{
    // rawValue() rather than value(), which would assert on an id of -1 instead of letting the
    // message be built.
    return "Transition " + std::to_string(transition->id().rawValue());
}

std::string translationError(const std::string &owner, const char *kind, const std::string &message)
{
    return owner + ": Error in " + kind + ": " + message;
}
