#ifndef SHARED_CTYPES_CTYPENAME_H
#define SHARED_CTYPES_CTYPENAME_H

#include <string>

// Whether text names a C type that generated code may declare variables
// with: words of ASCII letters, digits and underscores, none starting with a
// digit, separated by single blanks ("unsigned char", "my_int32", "struct
// point"). Of the C keywords only the basic type words and the qualifiers may
// stand in it, and "struct", "union" and "enum" followed by a tag; a name of
// qualifiers alone names no type.
bool isCTypeName(const std::string &text);

#endif
