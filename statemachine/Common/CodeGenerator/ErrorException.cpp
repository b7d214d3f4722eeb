#include "Common/CodeGenerator/ErrorException.h"

#include "Common/CodeGenerator/ModelText.h"

ErrorException::ErrorException(const std::string &message, const StateId &state)
{
    this->message = message;
    if (state.isValid()) {
        kind = OrvError::State;
        stateId = state.rawValue();
    } else {
        kind = OrvError::Transition;
    }
}

ErrorException::ErrorException(const std::string &message, const TransitionId &transition)
    : OrvError(message, OrvError::Transition, -1, transition.rawValue())
{
}

ErrorException::ErrorException(const QString &text)
    : OrvError(toModelText(text)),
      text(text)
{
}
