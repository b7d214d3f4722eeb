#include "Common/CodeGenerator/SimulationErrorException.h"

#include "Common/CodeGenerator/ModelText.h"
#include "Common/CodeGenerator/TargetCodeWarnings.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/TransitionData.h"

SimulationCodeGenerator::ErrorException::ErrorException(const std::string &text)
    : message(text), kind(OrvError::Transition)
{
}

SimulationCodeGenerator::ErrorException::ErrorException(const std::string &text, const TransitionId &transition)
    : message(text), kind(OrvError::Transition), transitionId(transition.rawValue())
{
}

SimulationCodeGenerator::ErrorException::ErrorException(const std::string &text, const StateId &state)
    : message(text)
{
    locate(state, InvalidTransitionId);
}

SimulationCodeGenerator::ErrorException SimulationCodeGenerator::ErrorException::general(const QString &text)
{
    ErrorException error(toModelText(text));
    error.kind = OrvError::General;
    error.text = text;
    return error;
}

void SimulationCodeGenerator::ErrorException::locate(const StateId &state, const TransitionId &transition)
{
    if (state.isValid()) {
        kind = OrvError::State;
        stateId = state.rawValue();
        transitionId = -1;
    } else {
        kind = OrvError::Transition;
        stateId = -1;
        transitionId = transition.rawValue();
    }
}

void SimulationCodeGenerator::ErrorException::locateIn(const StateData *state, const TransitionData *transition,
                                                       const char *kind)
{
    message = translationError(state ? targetCodeOwner(state) : targetCodeOwner(transition), kind, message);
    locate(state ? state->id() : InvalidStateId, state ? InvalidTransitionId : transition->id());
}
