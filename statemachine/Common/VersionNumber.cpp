/*
 * Parses dotted version text into a list of integers and compares such lists. Equality compares
 * the lists exactly, while the ordering operators go through compare, which pads the shorter list
 * with zeros. So "2" and "2.0" are unequal although neither is below the other, and both <= and >=
 * hold for them.
 */
#include "Common/VersionNumber.h"

#include <algorithm>
#include <sstream>

namespace {

// Formatted extraction: leading blanks and a sign are taken, anything after
// the digits is ignored.
bool readComponent(const std::string &text, int *value)
{
    // "2x" gives 2, while "x2" fails because no digit comes first.
    std::istringstream stream(text);
    stream >> *value;
    return !stream.fail() && !stream.bad();
}

} // namespace

VersionNumber::VersionNumber(const std::string &text)
{
    setVersion(text);
}

bool VersionNumber::setVersion(const std::string &text)
{
    numbers_.clear();
    valid_ = false;
    std::string::size_type pos = 0;
    for (;;) {
        const std::string::size_type dot = text.find('.', pos);
        // In "2..1" the search resumes at index 2 and finds the second dot right there.
        if (dot == pos)
            return false; // leading dot or two dots in a row
        int value = 0;
        if (dot == std::string::npos) {
            // For "2." the first round stores 2 and moves pos to 2, the length of the text, so the
            // result is invalid but keeps the component 2.
            if (pos >= text.size() || !readComponent(text.substr(pos), &value))
                return false; // empty text, trailing dot or no digits
            numbers_.push_back(value);
            valid_ = true;
            return true;
        }
        if (!readComponent(text.substr(pos, dot - pos), &value))
            return false;
        numbers_.push_back(value);
        pos = dot + 1;
    }
}

std::string VersionNumber::toString() const
{
    std::string text;
    for (std::size_t i = 0; i < numbers_.size(); ++i) {
        if (i > 0)
            text += '.';
        text += std::to_string(numbers_[i]);
    }
    return text;
}

bool VersionNumber::operator==(const VersionNumber &other) const
{
    return numbers_ == other.numbers_;
}

bool VersionNumber::operator!=(const VersionNumber &other) const
{
    return !(*this == other);
}

int VersionNumber::compare(const VersionNumber &other) const
{
    const std::size_t count = std::max(numbers_.size(), other.numbers_.size());
    for (std::size_t i = 0; i < count; ++i) {
        // Comparing 2.1 with 2.1.3 takes three rounds; the last sets 0 against 3 and gives -1.
        const int a = i < numbers_.size() ? numbers_[i] : 0;
        const int b = i < other.numbers_.size() ? other.numbers_[i] : 0;
        if (a != b)
            return a < b ? -1 : 1;
    }
    return 0;
}

bool VersionNumber::operator<(const VersionNumber &other) const
{
    return compare(other) < 0;
}

bool VersionNumber::operator>=(const VersionNumber &other) const
{
    return !(*this < other);
}

bool VersionNumber::operator>(const VersionNumber &other) const
{
    return compare(other) > 0;
}

bool VersionNumber::operator<=(const VersionNumber &other) const
{
    return !(*this > other);
}

bool VersionNumber::isCompatibleWith(const VersionNumber &current) const
{
    const std::size_t count = std::min(numbers_.size(), current.numbers_.size());
    if (count == 0)
        return false;
    // With a single component on either side there is no pair of minors to compare, so 2.5 is
    // compatible with a current 2.
    if (count == 1)
        return numbers_[0] <= current.numbers_[0];
    // An older major passes with any minor: against 2.1, both 1.9 and 2.1.7 pass, the third
    // component being ignored, and 2.2 does not.
    return numbers_[0] < current.numbers_[0]
        || (numbers_[0] == current.numbers_[0] && numbers_[1] <= current.numbers_[1]);
}

bool VersionNumber::hasSameMajor(const VersionNumber &other) const
{
    return !numbers_.empty() && !other.numbers_.empty() && numbers_[0] == other.numbers_[0];
}

VersionNumber &VersionNumber::setNumbers(const std::vector<int> &numbers)
{
    numbers_ = numbers;
    return *this;
}
