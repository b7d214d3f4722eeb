#ifndef ORV_COMMON_RESERVEDWORDS_H
#define ORV_COMMON_RESERVEDWORDS_H

#include <set>
#include <string>

// Words that no name of the data model may contain (the generated code uses
// them as prefixes), matched as case-sensitive substrings.
namespace ReservedWords {

inline constexpr char In[] = "In";
inline constexpr char Out[] = "Out";
inline constexpr char Var[] = "Var";
inline constexpr char Event[] = "Event";

// How the check messages list them.
inline constexpr char ListText[] = "{ In, Out, Var, Event }";

const std::set<std::string> &words();

} // namespace ReservedWords

#endif
