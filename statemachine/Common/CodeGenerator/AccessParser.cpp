/*
 * Locates the first data access in a piece of action code and splits it into an entry index and an
 * optional element text. Brackets are searched in a copy with literals and comments blanked, while
 * the pieces are cut from the original at the same offsets. Each result leaves through fail or the
 * block at the end of find, so status, index and element always agree; position and length are
 * meaningful only after a success.
 */
#include "Common/CodeGenerator/AccessParser.h"

#include "Common/AttributeList.h"
#include "Common/CodeGenerator/CodeTokens.h"
#include "Common/CodeGenerator/ModelText.h"

#include <climits>
#include <cstdlib>

bool readAccessNumber(const std::string &text, long &value)
{
    const char *start = text.c_str();
    char *end = nullptr;
    const long read = std::strtol(start, &end, 10);
    // strtol leaves end at start when it read no number, which tells "abc" from a real "0".
    if (end == start)
        return false;
    value = read;
    return true;
}

AccessParser::AccessParser(const std::string &keyword, char open, char close, const AttributeList *list)
    : keyword_(keyword), open_(open), close_(close), list_(list)
{
}

bool AccessParser::find(const std::string &text, int &index, std::string &element)
{
    if (text.find(keyword_) == std::string::npos)
        return fail(NotFound, index, element);
    // Accesses stand only in code: literals and comments are read as blanks,
    // every character in its place, and cut from text as written. Text
    // without quotes or slashes holds neither.
    const bool plain = text.find_first_of("\"'/") == std::string::npos;
    const std::string blanked = plain ? std::string() : toModelText(codeOutsideLiterals(fromModelText(text)));
    const std::string &code = plain ? text : blanked;
    const std::string::size_type start = code.find(keyword_);
    if (start == std::string::npos)
        return fail(NotFound, index, element);

    std::string::size_type pos = start + keyword_.size();
    while (pos < code.size() && code[pos] == ' ')
        ++pos;
    if (pos >= code.size() || code[pos] != open_)
        return fail(Malformed, index, element);
    // The entry ends at the first closing bracket, so it cannot hold nested brackets.
    const std::string::size_type entryEnd = code.find(close_, pos + 1);
    if (entryEnd == std::string::npos)
        return fail(Malformed, index, element);

    long entry = 0;
    // Aliases must be resolved first, since a name has no digits to read. An empty entry, as in
    // "In()", is malformed.
    if (!readAccessNumber(resolveAlias(text.substr(pos + 1, entryEnd - pos - 1)), entry))
        return fail(Malformed, index, element);

    std::string::size_type last = entryEnd;
    std::string elementText;
    pos = entryEnd + 1;
    while (pos < code.size() && code[pos] == ' ')
        ++pos;
    if (pos < code.size() && code[pos] == open_) {
        int depth = 0;
        std::string::size_type k = pos;
        // Counting depth lets an element hold an access itself: in "Out(2)(In(1))" the element is
        // "In(1)".
        for (; k < code.size(); ++k) {
            if (code[k] == open_) {
                ++depth;
            } else if (code[k] == close_ && --depth == 0) {
                break;
            }
        }
        if (k >= code.size())
            return fail(Malformed, index, element);
        elementText = resolveAlias(text.substr(pos + 1, k - pos - 1));
        last = k;
    }

    // Clamping keeps a huge number out of range instead of letting the cast turn it into some
    // valid index.
    index = entry < INT_MIN ? INT_MIN : entry > INT_MAX ? INT_MAX : static_cast<int>(entry);
    element = elementText;
    position_ = static_cast<unsigned>(start);
    // Both ends count: "In(speed)" at 0 has its last bracket at 8, so the length is 9.
    length_ = static_cast<unsigned>(last - start + 1);
    status_ = Found;
    return true;
}

bool AccessParser::fail(int status, int &index, std::string &element)
{
    status_ = status;
    index = -1;
    element.clear();
    return false;
}

std::string AccessParser::resolveAlias(const std::string &text) const
{
    std::string resolved = text;
    // Without a list only numeric entries can be read.
    if (list_)
        list_->replaceNameByIndex(resolved);
    return resolved;
}

std::string malformedAccessMessage(const std::string &word, const std::string &written)
{
    return "Malformed " + word + " in " + written;
}
