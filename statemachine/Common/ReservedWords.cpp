/*
 * Keeps the reserved words in one set, built on first use.
 */
#include "Common/ReservedWords.h"

namespace ReservedWords {

const std::set<std::string> &words()
{
    static const std::set<std::string> all = {In, Out, Var, Event};
    return all;
}

} // namespace ReservedWords
