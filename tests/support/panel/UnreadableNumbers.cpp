/*
 * Pairs panel content holding one bad number with the exact message that reading it should give.
 */
#include "UnreadableNumbers.h"

#include "PanelFiles.h"

namespace LxTest {

namespace {

QString notWhole(const QString &subject, const QString &text)
{
    return QStringLiteral("%1 at line 4 is \"%2\", not a whole number from -2147483648 to 2147483647")
        .arg(subject, text);
}

} // namespace

QList<UnreadableNumber> unreadableNumbers()
{
    // 2147483648 is one more than the largest int. 1e9 would fit an int by value, but its notation
    // is refused for a whole number. 1e400 lies beyond the largest double, about 1.8e308, and has
    // a message of its own because the property is real.
    return {
        {"word", elementWith("slider", "<maximum>abc</maximum>"), notWhole("Property \"maximum\"", "abc")},
        {"NaN", elementWith("slider", "<maximum>NaN</maximum>"), notWhole("Property \"maximum\"", "NaN")},
        {"inf", elementWith("spinbox", "<value>inf</value>"), notWhole("Property \"value\"", "inf")},
        {"nan window", elementWith("plot", "<scrollWindow>nan</scrollWindow>"),
         notWhole("Property \"scrollWindow\"", "nan")},
        {"beyond int", elementWith("slider", "<value>2147483648</value>"), notWhole("Property \"value\"", "2147483648")},
        {"exponent coordinate", elementWith("text", "<position x=\"1e9\" y=\"5\"/>"),
         notWhole("Attribute \"x\" of \"position\"", "1e9")},
        {"nan size", elementWith("text", "<size x=\"nan\" y=\"20\"/>"), notWhole("Attribute \"x\" of \"size\"", "nan")},
        {"real beyond double", elementWith("plot", "<yMaximum>1e400</yMaximum>"),
         QStringLiteral("Property \"yMaximum\" at line 4 is \"1e400\", not a number that a double can hold")},
    };
}

} // namespace LxTest
