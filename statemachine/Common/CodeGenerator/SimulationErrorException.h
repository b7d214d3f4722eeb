#ifndef ORV_CODEGENERATOR_SIMULATIONERROREXCEPTION_H
#define ORV_CODEGENERATOR_SIMULATIONERROREXCEPTION_H

#include "Common/CodeGenerator/GeneratorError.h"
#include "Common/CodeGenerator/SimulationCodeGenerator.h"
#include "Common/Common.h"

#include <QString>

#include <string>

class StateData;
class TransitionData;

// What the writers of the simulation library throw; only generate() catches
// it and keeps it as its last error.
struct SimulationCodeGenerator::ErrorException : public GeneratorError
{
    // Raised inside a translation, before the caller knows the place.
    explicit ErrorException(const std::string &text);
    ErrorException(const std::string &text, const TransitionId &transition);
    ErrorException(const std::string &text, const StateId &state);

    // Not about a state or a transition (a file that cannot be written); its
    // text names paths as they are.
    static ErrorException general(const QString &text);

    // Places the error at the state when it is valid, else at the transition.
    void locate(const StateId &state, const TransitionId &transition);
    // Places the error at the state, or when it is null at the transition,
    // and names that owner and the kind of code in the message, as target
    // generation does ("State Off: Error in entry action: ...").
    void locateIn(const StateData *state, const TransitionData *transition, const char *kind);
};

#endif
