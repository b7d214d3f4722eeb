#ifndef ORV_COMMON_ATTRIBUTELIST_H
#define ORV_COMMON_ATTRIBUTELIST_H

#include "Common/AttributeData.h"

#include <string>
#include <vector>

class OrvErrorList;

// An ordered list of data-model entries; an entry's index is its position,
// which the generators and the simulation link use.
class AttributeList
{
public:
    void add(int multiplicity, int type, const std::string &alias);
    int size() const;

    // The entry at index; the default entry {7, 0, 0, ""} outside the list.
    const AttributeData &at(int index) const;

    // False when the name contains a reserved word.
    bool isNameAllowed(const std::string &name) const;

    // Turns text into the index of the entry whose alias it is; the walk
    // goes on over the later entries with the replaced text.
    void replaceNameByIndex(std::string &text) const;

    // Adds one general error per bad type, empty name (when that is an
    // error), reserved word and duplicate name; true when it added none.
    bool check(bool emptyNameIsError, OrvErrorList *errors, const std::string &title) const;

    // Adds one general error per entry of fewer than one element, naming the
    // entry and its multiplicity; true when it added none.
    bool checkMultiplicities(OrvErrorList *errors, const std::string &title) const;

private:
    std::vector<AttributeData> entries_;
    AttributeData defaultEntry_;
};

#endif
