/*
 * Decides whether a name can stand unchanged in generated C and C++ code. The characters are
 * tested first, then the whole name is looked up in one keyword set shared by both languages, so a
 * word reserved in just one of them is refused too.
 */
#include "Common/CIdentifier.h"

#include <set>

namespace {

// The set is built on the first call and shared by later ones.
const std::set<std::string> &keywords()
{
    static const std::set<std::string> words = {
        // C
        "auto", "break", "case", "char", "const", "continue", "default", "do", "double", "else", "enum", "extern",
        "float", "for", "goto", "if", "inline", "int", "long", "register", "restrict", "return", "short", "signed",
        "sizeof", "static", "struct", "switch", "typedef", "union", "unsigned", "void", "volatile", "while",
        "_Alignas", "_Alignof", "_Atomic", "_Bool", "_Complex", "_Generic", "_Imaginary", "_Noreturn",
        "_Static_assert", "_Thread_local",
        // C++
        "alignas", "alignof", "and", "and_eq", "asm", "bitand", "bitor", "bool", "catch", "char8_t", "char16_t",
        "char32_t", "class", "compl", "concept", "consteval", "constexpr", "constinit", "const_cast", "co_await",
        "co_return", "co_yield", "decltype", "delete", "dynamic_cast", "explicit", "export", "false", "friend",
        "mutable", "namespace", "new", "noexcept", "not", "not_eq", "nullptr", "operator", "or", "or_eq",
        "private", "protected", "public", "reinterpret_cast", "requires", "static_assert", "static_cast",
        "template", "this", "thread_local", "throw", "true", "try", "typeid", "typename", "using", "virtual",
        "wchar_t", "xor", "xor_eq"};
    return words;
}

} // namespace

bool isCIdentifier(const std::string &name)
{
    // Explicit ASCII ranges do not depend on the locale, and bytes of accented letters fail them.
    auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (name.empty() || !isLetter(name[0]))
        return false;
    for (char c : name) {
        if (!isLetter(c) && !isDigit(c))
            return false;
    }
    // The lookup is exact and case-sensitive: "class" is refused, "Class" and "class_" pass.
    return keywords().count(name) == 0;
}
