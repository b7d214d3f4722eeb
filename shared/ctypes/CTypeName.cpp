#include "ctypes/CTypeName.h"

namespace {

bool isWordStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isWordPart(char c)
{
    return isWordStart(c) || (c >= '0' && c <= '9');
}

} // namespace

bool isCTypeName(const std::string &text)
{
    bool wordStart = true;
    for (const char c : text) {
        if (wordStart) {
            if (!isWordStart(c))
                return false;
            wordStart = false;
        } else if (c == ' ') {
            wordStart = true;
        } else if (!isWordPart(c)) {
            return false;
        }
    }
    return !wordStart; // not empty, no trailing blank
}
