#ifndef ORV_CODEGENERATOR_INOUTMEMBERNAME_H
#define ORV_CODEGENERATOR_INOUTMEMBERNAME_H

#include <QString>

struct AttributeData;

// The member that a machine's inout header gives an input or output entry:
// its trimmed alias, or "in_<index>" / "out_<index>" when the alias is blank.
QString inOutMemberName(const AttributeData &entry, bool input, int index);

#endif
