/*
 * Keeps the data-model entries in order and checks them. Adding never refuses an entry: bad types,
 * names and multiplicities are found later by check and checkMultiplicities, which go through the
 * whole list and report each problem instead of stopping at the first. Name lookup turns an alias
 * into its position, so the order of the add calls decides every index.
 */
#include "Common/AttributeList.h"

#include "Common/DataStructures/OrvErrorList.h"
#include "Common/OrvTypes.h"
#include "Common/ReservedWords.h"

#include <set>

void AttributeList::add(int multiplicity, int type, const std::string &alias)
{
    // The element size is derived from the type here, and is 0 for an undefined code.
    entries_.push_back(AttributeData{type, AttributeData::elementSizeOf(type), multiplicity, alias});
}

int AttributeList::size() const
{
    return static_cast<int>(entries_.size());
}

const AttributeData &AttributeList::at(int index) const
{
    if (index < 0 || index >= size())
        return defaultEntry_;
    return entries_[static_cast<std::size_t>(index)];
}

bool AttributeList::isNameAllowed(const std::string &name) const
{
    for (const std::string &word : ReservedWords::words()) {
        // A reserved word counts anywhere inside the name, not just as the whole name.
        if (name.find(word) != std::string::npos)
            return false;
    }
    return true;
}

void AttributeList::replaceNameByIndex(std::string &text) const
{
    for (int i = 0; i < size(); ++i) {
        const std::string &alias = entries_[static_cast<std::size_t>(i)].alias;
        // Only a text equal to the whole alias is replaced: with "speed" at position 2, "speed"
        // becomes "2" but "speed + 1" stays. Unnamed entries are passed over, so an empty text
        // stays empty.
        if (!alias.empty() && alias == text)
            text = std::to_string(i);
    }
}

bool AttributeList::check(bool emptyNameIsError, OrvErrorList *errors, const std::string &title) const
{
    std::set<std::string> seen;
    bool valid = true;
    const auto report = [&](const std::string &message) {
        errors->add(OrvError(message, OrvError::General, -1, -1));
        valid = false;
    };
    for (int i = 0; i < size(); ++i) {
        const AttributeData &entry = entries_[static_cast<std::size_t>(i)];
        const std::string index = std::to_string(i);
        if (entry.type == OrvTypes::Undefined)
            report(title + " type is not valid for " + index);
        if (entry.alias.empty()) {
            // Leaving here keeps permitted empty names out of the duplicate test below.
            if (!emptyNameIsError)
                continue;
            report("The " + title + " name cannot be" + " empty for " + index);
        } else if (!isNameAllowed(entry.alias)) {
            report("Invalid " + title + " name \"" + entry.alias + "\" (The name cannot contains "
                   + "the following keyworks " + ReservedWords::ListText + ")");
        }
        // The first holder of a name is not reported, so three entries named "a" give two errors.
        if (!seen.insert(entry.alias).second)
            report("Alias duplicated \"" + entry.alias + "\" for " + title);
    }
    return valid;
}

bool AttributeList::checkMultiplicities(OrvErrorList *errors, const std::string &title) const
{
    bool valid = true;
    for (int i = 0; i < size(); ++i) {
        const AttributeData &entry = entries_[static_cast<std::size_t>(i)];
        if (entry.multiplicity >= 1)
            continue;
        // An unnamed entry is identified by its position, such as "entry 2".
        const std::string shown = entry.alias.empty() ? "entry " + std::to_string(i) : "\"" + entry.alias + "\"";
        errors->add(
            OrvError(title + " multiplicity " + std::to_string(entry.multiplicity) + " of " + shown + " is below 1",
                     OrvError::General, -1, -1));
        valid = false;
    }
    return valid;
}
