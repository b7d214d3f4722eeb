#ifndef ORV_CODEGENERATOR_ERROREXCEPTION_H
#define ORV_CODEGENERATOR_ERROREXCEPTION_H

#include "Common/CodeGenerator/GeneratorError.h"
#include "Common/Common.h"

#include <QString>

#include <string>

// The error the hierarchical target generator throws inside itself when it
// meets a fault while writing; its driver catches it and keeps it as its last
// error.
struct ErrorException : public GeneratorError
{
    // A fault of a state: kind state with its id. The top state (id -1) gives
    // kind transition with both ids -1, as the generators always reported it.
    ErrorException(const std::string &message, const StateId &state);
    // A fault of one transition: kind transition with its id.
    ErrorException(const std::string &message, const TransitionId &transition);
    // A general fault whose message names files as the user wrote them.
    explicit ErrorException(const QString &text);
};

#endif
