/*
 * Formats a value according to its type tag, in the classic locale so that the global locale
 * cannot add digit grouping or a decimal comma.
 */
#include "Common/TypedValue.h"

#include <locale>
#include <sstream>

std::string TypedValue::toString() const
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    switch (type_) {
    // Without the cast the stream would print a character, 65 as "A".
    case 0: text << int(toInt8()); break;
    case 1: text << toInt16(); break;
    case 2: text << toInt32(); break;
    case 3: text << unsigned(toUInt8()); break;
    case 4: text << toUInt16(); break;
    case 5: text << toUInt32(); break;
    case 6: text << toReal(); break;
    default: return "undefined";
    }
    return text.str();
}
