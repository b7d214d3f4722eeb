#include "Common/Xml/RealText.h"

#include <charconv>

QString realText(double value)
{
    // to_chars with a precision is "%.*g" of the C locale.
    char buffer[64];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 16);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}
