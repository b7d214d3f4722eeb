// The forms of RandomStatements whose text C reads other than word by word:
// literals, lines joined by a backslash, declarations and compound literals.

#include "RandomStatements.h"

namespace OrvTest {

// Texts that only literals may hold: access words of entries that exist and
// that do not, words with In, Out or Var, statement ends, quotes, comment
// openers, backslashes and brackets that never close.
std::string RandomStatements::stringLiteral()
{
    if (chance(15))
        return joinedLiteral();
    std::string literal = oneOf({"\"Out(y)\"", "\"Out(count) = %d\\n\"", "\"In(zz)\"", "\"Index\"", "\"Output;\"",
                                 "\"Var(m)(7)\"", "\"LocVar(k) // x\"", "\"/* In(a) */\"",
                                 "\"a\\\"; Out(y) = 1; //\"", "\"\\\\\"", "\"c:\\\\In(b)\\\\\"", "\"In( a )\"",
                                 "\"'\"", "\"Out(y\"", "\"{\"", "\"a;b\"", "\";\"", "\"x; y;\"",
                                 "\"?\?=?\?(?\?/?\?/?\?!?\?-\"", "\"?\?\?<? ?>\""});
    // Literals side by side are one.
    if (chance(15))
        literal += oneOf({" \"Out(\" \"y)\"", " \"\\\\\"", "\"In(a)\""});
    return literal;
}

std::string RandomStatements::characterLiteral()
{
    return oneOf({"';'", "'\"'", "'\\''", "'\\\\'", "'('", "'{'", "'}'", "'/'", "'?\?>'", "'?\?/''"});
}

// A literal that goes on after a backslash at the end of its line: the next
// line's blanks are part of it.
std::string RandomStatements::joinedLiteral()
{
    return "\"" + oneOf({"Out(", "ab", "In(a", "x;"}) + "\\\n" + oneOf({"", "  "}) + oneOf({"y)\"", "cd\"", ")\""});
}

RandomStatement RandomStatements::literalStatement()
{
    const std::string literal = stringLiteral();
    switch (pick(0, 5)) {
    case 0: return {target().text + " = slen(" + literal + ") + " + term() + ";", "string literal"};
    case 1: return {"note(slen(" + literal + "));", "string literal in a call"};
    case 2: return {target().text + " = (int)sizeof " + literal + " - " + term() + ";", "sizeof a string literal"};
    case 3: return {"note(mark(" + literal + ", " + term() + "));", "string literal and a value in a call"};
    case 4:
        return {target().text + " = " + term() + " + " + characterLiteral() + " % 5;", "character literal"};
    default: return {"note(" + characterLiteral() + " % 7 + " + term() + ");", "character literal in a call"};
    }
}

// A backslash (or its trigraph) at the end of a line joins it to the next,
// between tokens, inside a literal, a comment or a name of the user's own.
RandomStatement RandomStatements::lineJoined()
{
    const Target left = target();
    switch (pick(0, 7)) {
    case 0: return {left.text + " = " + term() + " + \\\n    " + term() + ";", "assignment over a line join"};
    case 1: return {"note(twice(\\\n" + term() + "));", "call over a line join"};
    case 2: return {left.text + " = slen(" + joinedLiteral() + ") + " + term() + ";", "line join in a literal"};
    case 3: return {left.text + " \\\n    = " + expression() + ";", "line join before ="};
    case 4:
        if (chance(50))
            return {"coun\\\nter = " + term() + ";", "line join in a name"};
        return {"table[1] = twi\\\nce(" + term() + ");", "line join in a name"};
    case 5:
        // The line that the comment takes in ends the statement: nothing
        // after it is taken in too.
        return {left.text + " = " + term() + "; // then ?\?/\n" + left.text + " = " + term() + ";\n",
                "trigraph line join in a line comment"};
    case 6: return {left.text + " = " + term() + " ?\?!?\?/\n " + term() + ";", "trigraph line join"};
    default: return {left.text + " += \\\n" + term() + ";", "compound assignment over a line join"};
    }
}

// Each declaration has a name of its own, so that two in one action never
// clash, and the statement after it reads what it declares.
RandomStatement RandomStatements::declaration()
{
    const std::string name = "d" + std::to_string(++declarations_);
    const std::string then = oneOf({" ", "\n"}) + target().text + " = ";
    int value = 0;
    switch (pick(0, 3)) {
    case 0:
        return {"int " + name + "[3] = {" + term() + ", 2, 3};" + then + name + "[" + element(&value) + "] + " +
                    term() + ";",
                "array with a brace initialiser"};
    case 1:
        return {"struct { int p, q; } " + name + " = { " + term() + ", 4 };" + then + name + ".q - " + name + ".p;",
                "structure with a brace initialiser"};
    case 2:
        return {"enum { " + name + "a = 1, " + name + "b };" + then + name + "b + " + term() + ";", "enumeration"};
    default: return {"int " + name + " = " + term() + ";" + then + name + " + 1;", "declaration"};
    }
}

// Commas inside the braces of a setter's value are not the setter's.
RandomStatement RandomStatements::compoundLiteral()
{
    int value = 0;
    switch (pick(0, 2)) {
    case 0:
        return {target().text + " = (int[]){" + term() + ", 5, 6}[" + element(&value) + "];", "compound literal"};
    case 1:
        return {target().text + " = (int[3]){1, " + term() + ", 3}[" + element(&value) + "] + " + term() + ";",
                "compound literal"};
    default: return {"note((int[]){" + term() + ", 2}[1]);", "compound literal in a call"};
    }
}

RandomStatement RandomStatements::literalGuard()
{
    switch (pick(0, 3)) {
    case 0: return {"slen(" + stringLiteral() + ") % 5 > " + term(), "guard with a string literal"};
    case 1: return {"(int)sizeof " + stringLiteral() + " % 4 != " + inputTerm(), "guard with sizeof a literal"};
    case 2: return {characterLiteral() + " % 5 == " + inputTerm(), "guard with a character literal"};
    default: return {"mark(" + stringLiteral() + ", " + term() + ") > " + term(), "guard with a literal in a call"};
    }
}

RandomStatement RandomStatements::emptyGuard()
{
    return {oneOf({"/* always */", "// always", ";", "/* Out(y) = 1; */ ;", "// In(zz)", " ; // Index"}),
            "guard of only a comment or ;"};
}

} // namespace OrvTest
