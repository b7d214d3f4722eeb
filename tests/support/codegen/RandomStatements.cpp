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

// An element's index: a number, or an access whose value is known while a
// statement runs (every action and guard runs with path 0 and ticks 1).
std::string RandomStatements::element(int *value)
{
    switch (pick(0, 7)) {
    case 0: *value = 0; return oneOf({"Out", "OutPort"}) + "(path)";
    case 1: *value = 1; return oneOf({"Var", "LocVar"}) + "(ticks)";
    default: *value = pick(0, 2); return std::to_string(*value);
    }
}

RandomStatements::Target RandomStatements::target()
{
    int value = 0;
    const std::string index = element(&value);
    const std::string name = std::to_string(value);
    switch (pick(0, 7)) {
    case 0: return {oneOf({"Out", "OutPort"}) + "(y)", "y", false, true};
    case 1: return {"Out(z)", "z", false, true};
    case 2: return {oneOf({"Out", "OutPort"}) + "(v)(" + index + ")", "v" + name, false, true};
    case 3: return {oneOf({"Var", "LocVar"}) + "(k)", "k", false, false};
    case 4: return {oneOf({"Var", "LocVar"}) + "(m)(" + index + ")", "m" + name, false, false};
    case 5: return {"counter", "counter", true, false};
    case 6: return {"table[" + index + "]", "table" + name, true, false};
    default: return {"Out(y)", "y", false, true};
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
    case 2: {
        int value = 0;
        return "In(g)(" + element(&value) + ")";
    }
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
// words of entries that exist and that do not, words with In, Out or Var,
// quotes, backslashes, a comment's end inside a line comment.
std::string RandomStatements::comment(bool line)
{
    if (line)
        return "// " + oneOf({"off (heater)", "a; b", "Out(y)++;", "*/ stray", "In(b) < 0", "done;", "x = 1, y",
                              "Index of Output(zz)", "c:\\dir \"q", "Var(none)(9) 'x"});
    return "/* " +
           oneOf({"on", "a; b", "Out(y) = 9;", "// inner", "\"quoted;\"", "In(a) > 0", "x++", "Input Var(none)",
                  "c:\\In(zz)\\", "'\"' Outer("}) +
           " */";
}

RandomStatement RandomStatements::assignment()
{
    const Target left = target();
    if (chance(25))
            return {left.text + " = " + term() + " " + comment(false) + " + " + term() + ";",
                "comment inside an expression"};
    const char *equals = chance(20) ? "=" : " = ";
    return {left.text + equals + expression() + ";", "assignment"};
}

// One blank before the operator, as docs/orvane.md asks; without it the
// translator may name the statement.
RandomStatement RandomStatements::compound()
{
    const Target left = target();
    const std::string op = oneOf({"+=", "-=", "*="});
    const std::string right = op == "*=" ? inputTerm() : expression();
    if (chance(20))
        return {left.text + op + " " + right + ";", "compound assignment without a blank"};
    return {left.text + " " + op + " " + right + ";", "compound assignment"};
}

// Increments of the user's own names have neither an assignment nor a
// call: docs/orvane.md says that target C names them.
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
    case 0: return {"note(" + expression() + ");", "call"};
    case 1: return {"note(twice(" + term() + "));", "nested call"};
    default: return {"note( " + term() + " );", "call"};
    }
}

RandomStatement RandomStatements::overTwoLines()
{
    const Target left = target();
    switch (pick(0, 2)) {
    case 0: return {left.text + " = " + term() + " +\n    " + term() + ";", "assignment over two lines"};
    case 1: return {left.text + " +=\n    " + term() + ";", "compound assignment over two lines"};
    default: return {"note(twice(\n    " + term() + "));", "call over two lines"};
    }
}

// An output set inside an expression is named; any other variable is C as
// written.
RandomStatement RandomStatements::sideEffectInside()
{
    const Target left = target();
    const Target inner = otherTarget(left);
    const bool carried = !inner.output;
    switch (pick(0, 6)) {
    case 0: return {left.text + " = " + inner.text + "++;", "increment inside an expression", carried};
    case 1: return {left.text + " = --" + inner.text + ";", "increment inside an expression", carried};
    case 2:
        return {left.text + " = " + inputTerm() + " + " + inner.text + "--;", "increment inside an expression",
                carried};
    case 3:
        return {left.text + " = (" + inner.text + " += " + inputTerm() + ");", "assignment inside an expression",
                carried};
    case 4:
        return {left.text + " = (" + inner.text + " = " + inputTerm() + ") + 1;", "assignment inside an expression",
                carried};
    case 5: return {"note(" + inner.text + "++);", "increment inside a call", carried};
    default: return {left.text + " = twice(++" + inner.text + ");", "increment inside a call", carried};
    }
}

// A comma expression that sets an output is named, as is one of increments
// of the user's own names alone.
RandomStatement RandomStatements::comma()
{
    const Target first = target();
    const Target second = otherTarget(first);
    const bool outputs = first.output || second.output;
    switch (pick(0, 2)) {
    case 0:
        return {first.text + " = " + inputTerm() + ", " + second.text + " = " + term() + ";", "comma expression",
                !outputs};
    case 1:
        return {first.text + " = (" + second.text + " = " + inputTerm() + ", " + second.text + " + 1);",
                "comma expression", !second.output};
    default:
        return {first.text + "++, " + second.text + "--;", "comma expression",
                !outputs && !(first.plain && second.plain)};
    }
}

// A control statement or a block is carried over when every statement in
// it is.
RandomStatement RandomStatements::control()
{
    const auto simple = [this]() -> RandomStatement {
        switch (pick(0, 3)) {
        case 0: return assignment();
        case 1: return {target().text + " += " + inputTerm() + ";"};
        case 2: return increment();
        default: return call();
        }
    };
    const RandomStatement first = simple();
    const RandomStatement second = simple();
    const bool both = first.carried && second.carried;
    const std::string test = "if (" + condition() + ")";
    switch (pick(0, 4)) {
    case 0: return {test + " " + first.text, "if", first.carried};
    case 1: return {test + " " + first.text + " else " + second.text, "if/else", both};
    case 2:
        return {test + " {\n    " + first.text + "\n} else {\n    " + second.text + "\n}", "if/else over lines", both};
    case 3: return {test + "\n    " + first.text + "\nelse\n    " + second.text, "if/else over lines", both};
    default: return {"{ " + first.text + " " + second.text + " }", "block", both};
    }
}

// Every loop ends: the values it counts start between -15 and 15. A head
// that sets an output, or a body that increments a name of the user's own,
// is named.
RandomStatement RandomStatements::loop()
{
    const Target counted = target();
    const Target other = otherTarget(counted);
    switch (pick(0, 2)) {
    case 0:
        return {"while (" + counted.text + " < 3) " + counted.text + "++;", "while loop", !counted.plain};
    case 1:
        return {"for (" + counted.text + " = 0; " + counted.text + " < 3; " + counted.text + "++) " + other.text +
                    " += 2;",
                "for loop", !counted.output};
    default:
        return {"do {\n    " + counted.text + "--;\n} while (" + counted.text + " > 0);", "do loop",
                !counted.plain};
    }
}

RandomStatement RandomStatements::single()
{
    switch (pick(0, 16)) {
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
    case 11:
    case 12: return literalStatement();
    case 13: return lineJoined();
    case 14: return declaration();
    case 15: return compoundLiteral();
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

// A guard drops its comments and a trailing ";": one that is nothing else
// always holds.
RandomStatement RandomStatements::guard()
{
    if (chance(8))
        return emptyGuard();
    RandomStatement guard = chance(20) ? literalGuard() : RandomStatement(condition(), "guard");
    if (chance(25)) {
        guard.text = "(" + guard.text + ")" + oneOf({" &&\n    (", " ||\n    (", " && \\\n    ("}) + condition() + ")";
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
