#ifndef SHARED_CTYPES_CTYPENAME_H
#define SHARED_CTYPES_CTYPENAME_H

#include <string>

// Whether text names a C type that generated code may declare variables
// with: words of ASCII letters, digits and underscores, none starting with a
// digit, separated by single blanks ("unsigned char", "my_int32").
bool isCTypeName(const std::string &text);

#endif
