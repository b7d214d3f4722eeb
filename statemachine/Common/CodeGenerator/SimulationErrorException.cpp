/*
 * Builds the exceptions that carry an OrvError from a translation or a writer up to generate(). An
 * error may start with a message alone; locate and locateIn then replace the stored OrvError with
 * one placed at a state or a transition.
 */
#include "Common/CodeGenerator/SimulationErrorException.h"

#include "Common/CodeGenerator/TargetCodeWarnings.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/TransitionData.h"

SimulationCodeGenerator::ErrorException::ErrorException(const std::string &text)
{
    set(OrvError(text, OrvError::Transition));
}

SimulationCodeGenerator::ErrorException::ErrorException(const std::string &text, const TransitionId &transition)
{
    set(OrvError(text, OrvError::Transition, -1, transition.rawValue()));
}

SimulationCodeGenerator::ErrorException::ErrorException(const std::string &text, const StateId &state)
{
    set(OrvError(text));
    // locate reads the message back from the stored error, so set has to come first.
    locate(state, InvalidTransitionId);
}

SimulationCodeGenerator::ErrorException SimulationCodeGenerator::ErrorException::general(const QString &text)
{
    // The braces matter: with parentheses this line would declare a function instead of an object.
    ErrorException error{std::string()};
    error.setText(text);
    return error;
}

void SimulationCodeGenerator::ErrorException::locate(const StateId &state, const TransitionId &transition)
{
    // Copied, because set replaces the error that holds it.
    const std::string message = error().message;
    if (state.isValid())
        set(OrvError(message, OrvError::State, state.rawValue(), -1));
    else
        set(OrvError(message, OrvError::Transition, -1, transition.rawValue()));
}

// The transition may be null only when a state is given.
void SimulationCodeGenerator::ErrorException::locateIn(const StateData *state, const TransitionData *transition,
                                                       const char *kind)
{
    set(OrvError(translationError(state ? targetCodeOwner(state) : targetCodeOwner(transition), kind,
                                  error().message)));
    locate(state ? state->id() : InvalidStateId, state ? InvalidTransitionId : transition->id());
}
