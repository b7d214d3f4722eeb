#include "RandomStatements.h"

namespace OrvTest {

int RandomStatements::pick(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(random_);
}

bool RandomStatements::chance(int percent)
{
    return pick(1, 100) <= percent;
}

std::string RandomStatements::oneOf(std::initializer_list<const char *> texts)
{
    return *(texts.begin() + pick(0, static_cast<int>(texts.size()) - 1));
}

RandomStatements::Target RandomStatements::target()
{
    const std::string element = std::to_string(pick(0, 2));
    switch (pick(0, 7)) {
    case 0: return {oneOf({"Out", "OutPort"}) + "(y)", "y", false};
    case 1: return {"Out(z)", "z", false};
    case 2: return {oneOf({"Out", "OutPort"}) + "(v)(" + element + ")", "v" + element, false};
    case 3: return {oneOf({"Var", "LocVar"}) + "(k)", "k", false};
    case 4: return {oneOf({"Var", "LocVar"}) + "(m)(" + element + ")", "m" + element, false};
    case 5: return {"counter", "counter", true};
    case 6: return {"table[" + element + "]", "table" + element, true};
    default: return {"Out(y)", "y", false};
    }
}

RandomStatements::Target RandomStatements::otherTarget(const Target &first)
{
    for (;;) {
        Target other = target();
        if (other.variable != first.variable)
            return other;
    }
}

std::string RandomStatements::inputTerm()
{
    switch (pick(0, 4)) {
    case 0: return oneOf({"In", "InPort"}) + "(a)";
    case 1: return "In(b)";
    case 2: return "In(g)(" + std::to_string(pick(0, 2)) + ")";
    default: return std::to_string(pick(0, 4));
    }
}

std::string RandomStatements::term()
{
    return chance(50) ? inputTerm() : target().text;
}

std::string RandomStatements::expression()
{
    switch (pick(0, 5)) {
    case 0: return term();
    case 1: return term() + oneOf({" + ", " - ", " * "}) + term();
    case 2: return term() + " + (" + term() + oneOf({" - ", " * "}) + term() + ")";
    case 3: return "twice(" + term() + ")";
    case 4: return oneOf({"twice(", "twice( "}) + expression() + ") - " + term();
    default: return "(" + term() + oneOf({"+", "-"}) + term() + ")";
    }
}

// Two sides that are never one variable, which gcc would warn of; "&&"
// within "||" in brackets, as gcc asks.
std::string RandomStatements::comparison()
{
    const bool input = chance(50);
    const std::string left = input ? inputTerm() : target().text;
    const std::string right = chance(30) ? std::to_string(pick(0, 4)) : input ? target().text : inputTerm();
    return left + oneOf({" > ", " < ", " == ", " != ", " >= "}) + right;
}

std::string RandomStatements::condition()
{
    switch (pick(0, 3)) {
    case 0: return comparison();
    case 1: return chance(50) ? comparison() + " && " + comparison() : "(" + comparison() + ") || " + comparison();
    case 2: return "!(" + comparison() + ")";
    default: return "twice(" + term() + ") > " + inputTerm();
    }
}

// Texts that a careless translator takes for code: statement ends, access
// words, a comment's end inside a line comment.
std::string RandomStatements::comment(bool line)
{
    if (line)
        return "// " + oneOf({"off (heater)", "a; b", "Out(y)++;", "*/ stray", "In(b) < 0", "done;", "x = 1, y"});
    return "/* " + oneOf({"on", "a; b", "Out(y) = 9;", "// inner", "\"quoted;\"", "In(a) > 0", "x++"}) + " */";
}

RandomStatement RandomStatements::assignment()
{
    const Target left = target();
    if (chance(25))
        return {left.text + " = " + term() + " " + comment(false) + " + " + term() + ";",
                "comment inside an expression", true};
    const char *equals = chance(20) ? "=" : " = ";
    return {left.text + equals + expression() + ";", "assignment", true};
}

// One blank before the operator, as the README asks; without it the
// translator may name the statement.
RandomStatement RandomStatements::compound()
{
    const Target left = target();
    const std::string op = oneOf({"+=", "-=", "*="});
    const std::string right = op == "*=" ? inputTerm() : expression();
    if (chance(20))
        return {left.text + op + " " + right + ";", "compound assignment without a blank", false};
    return {left.text + " " + op + " " + right + ";", "compound assignment", true};
}

// Increments of the user's own names look like those of unknown names,
// which the translator names.
RandomStatement RandomStatements::increment()
{
    const Target operand = target();
    const std::string op = oneOf({"++", "--"});
    const bool prefix = chance(50);
    return {prefix ? op + operand.text + ";" : operand.text + op + ";", "increment", !operand.plain};
}

RandomStatement RandomStatements::call()
{
    switch (pick(0, 2)) {
    case 0: return {"note(" + expression() + ");", "call", true};
    case 1: return {"note(twice(" + term() + "));", "nested call", true};
    default: return {"note( " + term() + " );", "call", true};
    }
}

RandomStatement RandomStatements::overTwoLines()
{
    const Target left = target();
    switch (pick(0, 2)) {
    case 0: return {left.text + " = " + term() + " +\n    " + term() + ";", "assignment over two lines", true};
    case 1: return {left.text + " +=\n    " + term() + ";", "compound assignment over two lines", true};
    default: return {"note(twice(\n    " + term() + "));", "call over two lines", true};
    }
}

RandomStatement RandomStatements::sideEffectInside()
{
    const Target left = target();
    const Target inner = otherTarget(left);
    switch (pick(0, 6)) {
    case 0: return {left.text + " = " + inner.text + "++;", "increment inside an expression", false};
    case 1: return {left.text + " = --" + inner.text + ";", "increment inside an expression", false};
    case 2:
        return {left.text + " = " + inputTerm() + " + " + inner.text + "--;", "increment inside an expression", false};
    case 3:
        return {left.text + " = (" + inner.text + " += " + inputTerm() + ");", "assignment inside an expression",
                false};
    case 4:
        return {left.text + " = (" + inner.text + " = " + inputTerm() + ") + 1;", "assignment inside an expression",
                false};
    case 5: return {"note(" + inner.text + "++);", "increment inside a call", false};
    default: return {left.text + " = twice(++" + inner.text + ");", "increment inside a call", false};
    }
}

RandomStatement RandomStatements::comma()
{
    const Target first = target();
    const Target second = otherTarget(first);
    switch (pick(0, 2)) {
    case 0:
        return {first.text + " = " + inputTerm() + ", " + second.text + " = " + term() + ";", "comma expression",
                false};
    case 1:
        return {first.text + " = (" + second.text + " = " + inputTerm() + ", " + second.text + " + 1);",
                "comma expression", false};
    default: return {first.text + "++, " + second.text + "--;", "comma expression", false};
    }
}

RandomStatement RandomStatements::control()
{
    const auto simple = [this]() {
        switch (pick(0, 3)) {
        case 0: return assignment().text;
        case 1: return target().text + " += " + inputTerm() + ";";
        case 2: return increment().text;
        default: return call().text;
        }
    };
    const std::string test = "if (" + condition() + ")";
    switch (pick(0, 4)) {
    case 0: return {test + " " + simple(), "if", false};
    case 1: return {test + " " + simple() + " else " + simple(), "if/else", false};
    case 2: return {test + " {\n    " + simple() + "\n} else {\n    " + simple() + "\n}", "if/else over lines", false};
    case 3: return {test + "\n    " + simple() + "\nelse\n    " + simple(), "if/else over lines", false};
    default: return {"{ " + simple() + " " + simple() + " }", "block", false};
    }
}

// Every loop ends: the values it counts start between -15 and 15.
RandomStatement RandomStatements::loop()
{
    const Target counted = target();
    const Target other = otherTarget(counted);
    switch (pick(0, 2)) {
    case 0: return {"while (" + counted.text + " < 3) " + counted.text + "++;", "while loop", false};
    case 1:
        return {"for (" + counted.text + " = 0; " + counted.text + " < 3; " + counted.text + "++) " + other.text +
                    " += 2;",
                "for loop", false};
    default: return {"do {\n    " + counted.text + "--;\n} while (" + counted.text + " > 0);", "do loop", false};
    }
}

RandomStatement RandomStatements::stringLiteral()
{
    const std::string literal = oneOf({"\"a;b\"", "\"x; y;\"", "\";\"", "\"a // b;\"", "\"/* c; */\""});
    if (chance(50))
        return {target().text + " = slen(" + literal + ") + " + term() + ";", "string literal holding ;", false};
    return {"note(slen(" + literal + "));", "string literal holding ; in a call", false};
}

RandomStatement RandomStatements::single()
{
    switch (pick(0, 12)) {
    case 0:
    case 1: return assignment();
    case 2:
    case 3: return compound();
    case 4: return increment();
    case 5: return call();
    case 6: return overTwoLines();
    case 7: return sideEffectInside();
    case 8: return comma();
    case 9: return control();
    case 10: return loop();
    case 11: return stringLiteral();
    default: return increment();
    }
}

RandomStatement RandomStatements::joined(const RandomStatement &first, const RandomStatement &second,
                                         const char *separator, const std::string &form)
{
    return {first.text + separator + second.text, first.form + form + second.form, first.carried && second.carried};
}

RandomStatement RandomStatements::commented(RandomStatement statement)
{
    const std::string &text = statement.text;
    switch (pick(0, 5)) {
    case 0: statement.text = text + " " + comment(false); break;
    case 1: statement.text = text + " " + comment(true); break;
    case 2: statement.text = comment(false) + " " + text; break;
    case 3: statement.text = comment(true) + "\n" + text; break;
    case 4: statement.text = text + " /* " + oneOf({"a;", "two", "Out(z)"}) + "\n   " + oneOf({"b */", "; */"}); break;
    default: statement.text = "/* " + oneOf({"a;", "first"}) + "\n   b; */ " + text; break;
    }
    statement.form += " with a comment";
    return statement;
}

// An if or a loop never shares its line with the next statement, which
// gcc would take for misleading indentation, nor does a line comment.
RandomStatement RandomStatements::action()
{
    RandomStatement first = single();
    if (chance(25))
        first = commented(first);
    if (chance(55))
        return first;
    const bool control =
        first.form.find("if") == 0 || first.form.find("loop") != std::string::npos || first.form.find("block") == 0;
    const bool lineComment = first.text.find("//", first.text.rfind('\n') + 1) != std::string::npos;
    const bool sameLine = !control && !lineComment && chance(60);
    return joined(first, single(), sameLine ? " " : "\n",
                  sameLine ? " then on the same line " : " then on the next line ");
}

RandomStatement RandomStatements::guard()
{
    RandomStatement guard(condition(), "guard", true);
    if (chance(15))
        guard = {"slen(" + oneOf({"\"a;b\"", "\";\""}) + ") > " + term(), "guard with a string literal holding ;",
                 false};
    if (chance(25)) {
        guard.text = "(" + guard.text + ")" + oneOf({" &&\n    (", " ||\n    ("}) + condition() + ")";
        guard.form += " over two lines";
    }
    if (chance(30)) {
        guard.text += ";";
        guard.form += " ending in ;";
    }
    if (chance(30)) {
        guard.text = chance(50) ? guard.text + " " + comment(chance(50)) : comment(false) + " " + guard.text;
        guard.form += " with a comment";
    }
    return guard;
}

} // namespace OrvTest
