#ifndef ORV_COMMON_DATASTRUCTURES_ORVERRORLIST_H
#define ORV_COMMON_DATASTRUCTURES_ORVERRORLIST_H

#include "Common/DataStructures/OrvError.h"

#include <deque>
#include <string>

// Errors in the order they were found. Model operations fill such a list
// instead of throwing.
class OrvErrorList
{
public:
    void clear();
    bool hasErrors() const;
    void add(const OrvError &error);

    // Moves every record of other, in order, to the end of this list; other is
    // empty afterwards. other must be another list.
    void append(OrvErrorList &other);

    // Removes and returns the first record; an empty list gives a general
    // error with an empty message.
    OrvError takeFirst();

    // "- " + message + "\n" per record.
    std::string toString() const;

private:
    std::deque<OrvError> errors_;
};

#endif
