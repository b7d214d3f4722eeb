#include "ctypes/CTypeName.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

bool isWordStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isWordPart(char c)
{
    return isWordStart(c) || (c >= '0' && c <= '9');
}

template <std::size_t N>
bool isOneOf(const std::string &word, const char *const (&words)[N])
{
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

// The keywords of C that may stand in a type name; the qualifiers among them
// name no type on their own.
const char *const TypeKeywords[] = {"char",   "short",    "int",   "long",  "float",   "double",
                                    "signed", "unsigned", "_Bool", "_Complex", "const", "volatile"};
const char *const Qualifiers[] = {"const", "volatile"};
// They take a tag: "struct point".
const char *const TagKeywords[] = {"struct", "union", "enum"};
// Every other keyword; void among them, as no variable can have that type.
const char *const OtherKeywords[] = {
    "auto",     "break",  "case",     "continue", "default",  "do",        "else",       "extern",
    "for",      "goto",   "if",       "inline",   "register", "restrict",  "return",     "sizeof",
    "static",   "switch", "typedef",  "void",     "while",    "_Alignas",  "_Alignof",   "_Atomic",
    "_Generic", "_Imaginary", "_Noreturn", "_Static_assert", "_Thread_local"};

bool isKeyword(const std::string &word)
{
    return isOneOf(word, TypeKeywords) || isOneOf(word, TagKeywords) || isOneOf(word, OtherKeywords);
}

// The words of text: runs of word characters separated by single blanks;
// false when text is anything else.
bool splitWords(const std::string &text, std::vector<std::string> &words)
{
    bool wordStart = true;
    for (const char c : text) {
        if (wordStart) {
            if (!isWordStart(c))
                return false;
            words.emplace_back(1, c);
            wordStart = false;
        } else if (c == ' ') {
            wordStart = true;
        } else if (!isWordPart(c)) {
            return false;
        } else {
            words.back() += c;
        }
    }
    return !wordStart; // not empty, no trailing blank
}

} // namespace

bool isCTypeName(const std::string &text)
{
    std::vector<std::string> words;
    if (!splitWords(text, words))
        return false;
    bool namesType = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string &word = words[i];
        if (isOneOf(word, OtherKeywords))
            return false;
        if (isOneOf(word, TagKeywords)) {
            if (++i == words.size() || isKeyword(words[i]))
                return false;
        }
        namesType = namesType || !isOneOf(word, Qualifiers);
    }
    return namesType;
}
