#ifndef ORV_TESTS_RANDOMSTATEMENTS_H
#define ORV_TESTS_RANDOMSTATEMENTS_H

#include <random>
#include <string>

namespace OrvTest {

// One statement as a user writes it into an action or a guard.
struct RandomStatement
{
    RandomStatement(const std::string &text = std::string(), const std::string &form = std::string(),
                    bool carried = false)
        : text(text),
          form(form),
          carried(carried)
    {
    }

    std::string text;
    std::string form; // what the grammar drew, for messages
    bool carried;     // a form that target C carries over: naming it is a fault
};

// Statements drawn from a small grammar over the data model of
// StatementMachine: inputs a, b, g[3], outputs y, z, v[3], locals k, m[3]
// (with every spelling of their access words), the user's own names
// counter and table[3] and functions twice, note and slen (names.h).
// Every statement is valid C and C++ that ends, keeps its values small and
// reads no variable that it changes in the same expression. Forms that
// target C may name instead of translating: side effects inside
// expressions, comma expressions, control statements, blocks, string
// literals holding ";", and increments or compound assignments of the
// user's own names that the translator cannot tell from unknown ones.
class RandomStatements
{
public:
    explicit RandomStatements(unsigned seed) : random_(seed) {}

    RandomStatement action();
    RandomStatement guard();

    int pick(int low, int high); // inclusive
    bool chance(int percent);

private:
    RandomStatement single();
    RandomStatement joined(const RandomStatement &first, const RandomStatement &second, const char *separator,
                           const std::string &form);
    RandomStatement commented(RandomStatement statement);

    RandomStatement assignment();
    RandomStatement compound();
    RandomStatement increment();
    RandomStatement call();
    RandomStatement overTwoLines();
    RandomStatement sideEffectInside();
    RandomStatement comma();
    RandomStatement control();
    RandomStatement loop();
    RandomStatement stringLiteral();

    // A variable that a statement sets: its spelling and the variable it
    // names (Out(y) and OutPort(y) are one).
    struct Target
    {
        std::string text;
        std::string variable;
        bool plain; // the user's own name
    };

    Target target();
    Target otherTarget(const Target &first);
    std::string term();
    std::string inputTerm();
    std::string expression();
    std::string comparison();
    std::string condition();
    std::string comment(bool line);
    std::string oneOf(std::initializer_list<const char *> texts);

    std::mt19937 random_;
};

} // namespace OrvTest

#endif
