#ifndef ORV_CODEGENERATOR_SIMULATIONERROREXCEPTION_H
#define ORV_CODEGENERATOR_SIMULATIONERROREXCEPTION_H

#include "Common/CodeGenerator/SimulationCodeGenerator.h"
#include "Common/Common.h"
#include "Common/DataStructures/OrvError.h"

#include <QString>

#include <string>

class StateData;
class TransitionData;

// What the writers of the simulation library throw; only generate() catches
// it. The four fields are those of an OrvError.
struct SimulationCodeGenerator::ErrorException
{
    // Raised inside a translation, before the caller knows the place.
    explicit ErrorException(const std::string &text);
    ErrorException(const std::string &text, const TransitionId &transition);
    ErrorException(const std::string &text, const StateId &state);

    // Not about a state or a transition (a file that cannot be written); its
    // text names paths as they are, kept whole.
    static ErrorException general(const QString &text);

    // Places the error at the state when it is valid, else at the transition.
    void locate(const StateId &state, const TransitionId &transition);
    // Places the error at the state, or when it is null at the transition,
    // and names that owner and the kind of code in the message, as target
    // generation does ("State Off: Error in entry action: ...").
    void locateIn(const StateData *state, const TransitionData *transition, const char *kind);

    OrvError toError() const { return OrvError(message, kind, stateId, transitionId); }

    std::string message;
    int kind = OrvError::General;
    int stateId = -1;
    int transitionId = -1;
    QString text; // message whole, when a model text would lose some of it
};

#endif
