// The init and step function bodies of FlatTargetGenerator.

#include "Common/CodeGenerator/DataModelHelper.h"
#include "Common/CodeGenerator/FlatGenerator/FlatTargetGenerator.h"
#include "Common/CodeGenerator/FlatGenerator/OutputFile.h"
#include "Common/CodeGenerator/ModelText.h"
#include "Common/CodeGenerator/TargetCodeWarnings.h"
#include "Common/CodeGenerator/TransitionOrder.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/TransitionData.h"

#include <QStringList>

#include <vector>

// Breaks the code into statements and writes each on its own line at the given depth; a negative
// depth counts as 0.
void FlatTargetGenerator::writeCodeLines(const std::string &code, OutputFile &file, int depth) const
{
    QStringList lines;
    splitStatements(fromModelText(code), lines);
    const Indentation indentation{depth < 0 ? 0 : depth};
    for (const QString &line : lines)
        file << indentation << line << NL1;
}

void FlatTargetGenerator::writeAction(const std::string &code, OutputFile &file, int depth) const
{
    if (code.empty())
        file << Indentation{depth} << "/* NOP */" << NL1;
    else
        writeCodeLines(code, file, depth);
}

// Assigns the numeric id, not the enumeration constant: for id 7 the statement ends in "= 7;".
// With several instances the subscript stands between the variable's name and the member.
std::string FlatTargetGenerator::stateChange(const StateData *destination) const
{
    return name_ + blockIdSubscript_ + "." + currentStateName_ + " = " + std::to_string(destination->id().value()) +
           ";";
}

// The text is translated in place: it goes in as model code and comes out as C. Callers therefore
// pass a copy of the state's action and give up when this returns false.
bool FlatTargetGenerator::translateStateAction(std::string &text, const StateData *state, const char *kind)
{
    if (accessor_->translateAction(text, fromModelText(localVarsPrefix_), fromModelText(blockIdName_), true))
        return true;
    // The error carries the state's id, with -1 in the transition's position;
    // translateTransitionCode fills them the other way round.
    error_.set(OrvError(translationError(targetCodeOwner(state), kind, accessor_->error().message), OrvError::State,
                        state->id().rawValue(), -1));
    return false;
}

bool FlatTargetGenerator::translateTransitionCode(std::string &text, const TransitionData *transition,
                                                  bool statements)
{
    if (accessor_->translateAction(text, fromModelText(localVarsPrefix_), fromModelText(blockIdName_), statements))
        return true;
    error_.set(OrvError(
        translationError(targetCodeOwner(transition), statements ? "action" : "guard", accessor_->error().message),
        OrvError::Transition, -1, transition->id().rawValue()));
    return false;
}

// Writes one branch of the if chain, running exit action, transition action, state change and
// entry action in that order. Everything is checked and translated before the first line is
// written, so a failing transition adds no text to the file.
bool FlatTargetGenerator::writeTransition(const TransitionData *transition, OutputFile &file, bool first,
                                          const StateData *sourceOverride, const std::string &junctionGuard,
                                          const std::string &extraAction)
{
    const std::string id = std::to_string(transition->id().rawValue());
    // For a branch through a junction the override is the state really being left, so its exit
    // action and name are used in place of the junction's.
    const StateData *source = sourceOverride ? sourceOverride : transition->source();
    const StateData *destination = transition->destination();
    if (!source) {
        error_.set(OrvError("Transition " + id + " has no source state", OrvError::Transition, -1,
                            transition->id().rawValue()));
        return false;
    }
    if (!destination) {
        error_.set(OrvError("Transition " + id + " has no destination state", OrvError::Transition, -1,
                            transition->id().rawValue()));
        return false;
    }

    // Each guard is translated on its own, so that its comments and ";" end
    // with it; one without code (blank, a comment, ";") always holds.
    std::string guard = transition->guard();
    if (!translateTransitionCode(guard, transition, false))
        return false;
    // Both guards are put in parentheses because && binds tighter than ||: "a || b" and "c" become
    // "(a || b) && (c)". If only one of them has code, it stands alone.
    if (!junctionGuard.empty())
        guard = guard.empty() ? junctionGuard : "(" + junctionGuard + ") && (" + guard + ")";
    // "if ()" is not valid C, so a transition without a condition is written as "if (1)".
    if (guard.empty())
        guard = "1";
    std::string action = transition->action();
    std::string exit = source->exitAction();
    std::string entry = destination->entryAction();
    // The chain stops at the first failure, so error_ describes that one and the later texts are
    // left untranslated.
    if (!translateTransitionCode(action, transition, true) || !translateStateAction(exit, source, "exit action") ||
        !translateStateAction(entry, destination, "entry action"))
        return false;
    // extraAction arrives already translated, so it is prepended only now; joining it earlier
    // would send it through the translation twice.
    action = extraAction + action;

    file << IND3 << (first ? "if (" : "else if (") << guard << ")" << NL1;
    file << IND3 << "{" << NL1;
    file << IND4 << "/*Exit from " << source->name() << "*/" << NL1;
    writeAction(exit, file, 4);
    file << IND4 << "/*Do Action */" << NL1;
    writeAction(action, file, 4);
    file << IND4 << "/*Change State to " << stateEnumName_ << "_" << destination->name() << " */" << NL1;
    // The new state is stored before the entry action, so entry code already runs with the
    // destination as current state.
    file << IND4 << stateChange(destination) << NL1;
    file << IND4 << "/*Entry in " << destination->name() << "*/" << NL1;
    writeAction(entry, file, 4);
    file << IND3 << "}" << NL1;
    return true;
}

// Flattens a junction into one branch for each of its outgoing transitions, all in the source
// state's if chain. With incoming guard g and outgoing guards a and b, it writes "if ((g) && (a))"
// and "else if ((g) && (b))". When neither holds, control goes on to the source state's next
// transition, and no action has run.
bool FlatTargetGenerator::writeJunctionTransitions(const TransitionData *transition, OutputFile &file, bool first)
{
    const StateData *junction = transition->destination();
    if (!junction || junction->type() != StateData::Junction) {
        error_.set(OrvError("The destination state of this transition is supposed to be a Junction state",
                            OrvError::Transition, -1, transition->id().rawValue()));
        return false;
    }
    // Its action is translated on its own, so that nothing at its end runs
    // into a branch's action.
    std::string guard = transition->guard();
    // Guard and action are translated once and repeated in each branch; the action thus runs only
    // when a complete path through the junction is taken.
    std::string action = transition->action();
    if (!translateTransitionCode(guard, transition, false) || !translateTransitionCode(action, transition, true))
        return false;
    // The state left is the incoming transition's source: its exit action
    // runs, as on a direct transition (a junction is never active).
    for (const TransitionData *outgoing : transitionsInOrder(junction)) {
        if (!writeTransition(outgoing, file, first, transition->source(), guard, action))
            return false;
        // Later branches must continue the chain with "else if"; a second "if" could let two
        // transitions fire in one step.
        first = false;
    }
    return true;
}

// Writes one case per state that can be current, each an if chain over its transitions with the
// while action at the end. The first guard that holds wins, so the order given by
// transitionsInOrder is the priority of the transitions.
bool FlatTargetGenerator::writeStateSwitch(OutputFile &file)
{
    file << IND1 << "switch((" << stateEnumName_ << ")" << name_ << blockIdSubscript_ << "." << currentStateName_
         << ")" << NL1;
    file << IND1 << "{" << NL1;

    std::vector<const StateData *> states;
    smData_->getStates(states);
    for (const StateData *state : states) {
        if (!hasCase(state))
            continue;
        file << IND2 << "case " << stateEnumName_ << "_" << state->name() << ":" << NL1;
        file << IND2 << "{" << NL1;

        bool first = true;
        for (const TransitionData *transition : transitionsInOrder(state)) {
            const StateData *destination = transition->destination();
            const bool ok = destination && destination->type() == StateData::Junction
                                ? writeJunctionTransitions(transition, file, first)
                                : writeTransition(transition, file, first, nullptr, std::string(), std::string());
            if (!ok)
                return false;
            // writeJunctionTransitions received the flag by value, so its own change does not
            // reach this loop and the flag has to be cleared here too.
            first = false;
        }

        // With transitions the while action sits in the closing else block, at depth 4, and runs
        // only in a step where no guard held. Without them there is no "if" to attach an else to,
        // so it stands directly in the case at depth 3 and runs in each step.
        const bool withTransitions = !state->outgoing().empty();
        const int depth = withTransitions ? 4 : 3;
        if (withTransitions)
            file << IND3 << "else" << NL1 << IND3 << "{" << NL1;
        file << Indentation{depth} << "/*While action for " << stateEnumName_ << "_" << state->name() << "*/"
             << NL1;
        // A copy, because the translation overwrites its argument.
        std::string whileAction = state->whileAction();
        if (!translateStateAction(whileAction, state, "while action"))
            return false;
        writeAction(whileAction, file, depth);
        if (withTransitions)
            file << IND3 << "}" << NL1;
        file << IND2 << "}break;" << NL1;
    }

    // A stored value that matches no case makes the step do nothing.
    file << IND2 << "default:" << NL1 << IND2 << "break;" << NL1;
    file << IND1 << "} /* end switch*/" << NL1;
    return true;
}

// Writes the init function's body: the initial transition's action, the first state change, then
// that state's entry action, all unconditional. Lines written before a failure do no harm, as
// writeSource then returns without adding the file.
bool FlatTargetGenerator::writeInitialTransition(OutputFile &file)
{
    const StateData *initial = findInitialState();
    if (!initial) {
        return fail("Cannot find initial state");
    }
    // Zero transitions are rejected as well as several, which is what allows begin() to be
    // dereferenced below.
    if (initial->outgoing().size() != 1) {
        error_.set(
            OrvError("Initial state can have only one transition", OrvError::State, initial->id().rawValue(), -1));
        return false;
    }
    const TransitionData *transition = *initial->outgoing().begin();

    file << IND1 << "/*Initial transition action*/" << NL1;
    std::string action = transition->action();
    if (!translateTransitionCode(action, transition, true))
        return false;
    writeAction(action, file, 1);
    file << IND1 << "/*Change State*/" << NL1;

    const StateData *destination = transition->destination();
    if (!destination) {
        error_.set(OrvError("Initial state has no destination", OrvError::State, initial->id().rawValue(), -1));
        return false;
    }
    // As in writeTransition, the state is set before its entry action.
    file << IND1 << stateChange(destination) << NL1;
    file << IND1 << "/*Entry action for " << destination->name() << " */" << NL1;
    std::string entry = destination->entryAction();
    if (!translateStateAction(entry, destination, "entry action"))
        return false;
    writeAction(entry, file, 1);
    return true;
}
