#ifndef ORV_CODEGENERATOR_INOUTMEMBERNAME_H
#define ORV_CODEGENERATOR_INOUTMEMBERNAME_H

#include <QString>

class AttributeList;
struct AttributeData;

// The member that a machine's inout header gives an input or output entry:
// its trimmed alias, or "in_<index>" / "out_<index>" when the alias is blank.
QString inOutMemberName(const AttributeData &entry, bool input, int index);

// The member lines of the inout header's input or output structure, one
// "\t<target type> <member>[<size>];" per entry; "\tchar dummy;" for an
// empty list, as an empty structure is not C.
QString inOutMembers(const AttributeList &list, bool input);

#endif
