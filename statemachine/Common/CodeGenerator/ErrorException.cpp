/*
 * Fills the inherited error in each constructor; a state is tested for a valid id first, since an
 * invalid one is reported as a transition error.
 */
#include "Common/CodeGenerator/ErrorException.h"

ErrorException::ErrorException(const std::string &message, const StateId &state)
{
    if (state.isValid())
        set(OrvError(message, OrvError::State, state.rawValue(), -1));
    else
        set(OrvError(message, OrvError::Transition));
}

ErrorException::ErrorException(const std::string &message, const TransitionId &transition)
{
    set(OrvError(message, OrvError::Transition, -1, transition.rawValue()));
}

ErrorException::ErrorException(const QString &text)
{
    setText(text);
}
