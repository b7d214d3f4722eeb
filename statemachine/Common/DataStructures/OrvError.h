#ifndef ORV_COMMON_DATASTRUCTURES_ORVERROR_H
#define ORV_COMMON_DATASTRUCTURES_ORVERROR_H

#include <string>

// One problem found in a machine: a text for the user and, when the problem
// belongs to one state or one transition, its id so that a viewer can mark it.
struct OrvError
{
    enum Kind { State = 0, Transition = 1, General = 2 };

    explicit OrvError(const std::string &message = std::string(), int kind = General, int stateId = -1,
                      int transitionId = -1)
        : message(message), kind(kind), stateId(stateId), transitionId(transitionId)
    {
    }

    std::string message; // 8-bit text, no trailing newline
    int kind;
    int stateId;         // -1 when none
    int transitionId;    // -1 when none
};

#endif
