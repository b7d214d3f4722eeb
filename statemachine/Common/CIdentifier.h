#ifndef ORV_COMMON_CIDENTIFIER_H
#define ORV_COMMON_CIDENTIFIER_H

#include <string>

// Whether generated C and C++ code can carry name as it stands: a letter or
// underscore, then letters, digits and underscores, and no keyword of C or
// C++.
bool isCIdentifier(const std::string &name);

#endif
