#ifndef ORV_TESTS_RANDOMSTATEMENTS_H
#define ORV_TESTS_RANDOMSTATEMENTS_H

#include <random>
#include <string>

namespace OrvTest {

// One statement as a user writes it into an action or a guard.
struct RandomStatement
{
    RandomStatement(const std::string &text = std::string(), const std::string &form = std::string(),
                    bool carried = true)
        : text(text),
          form(form),
          carried(carried)
    {
    }

    std::string text;
    std::string form; // what the grammar drew, for messages
    bool carried;     // docs/orvane.md says target C carries it over as C: naming it is a fault
};

// Statements drawn from a small grammar over the data model of
// StatementMachine: inputs a, b, g[3], outputs y, z, v[3], locals k, m[3]
// (with every spelling of their access words, and elements indexed by
// Out(path) and Var(ticks), 0 and 1 while a statement runs), the user's own
// names counter and table[3] and functions twice, note, slen and mark
// (names.h). Every statement is valid C and C++ that ends, keeps its values
// small and reads no variable that it changes in the same expression.
// Besides assignments, calls, control statements and comments, it draws
// string and character literals holding access words (of entries that
// exist and that do not), words with In, Out or Var, ";", quotes, comment
// openers, backslashes and trigraphs; lines joined by a backslash or its
// trigraph inside and outside literals and comments; declarations with
// brace initialisers, enumerations and compound literals. A statement is
// carried over unless docs/orvane.md says target C names it: it sets an output
// other than by a whole statement, it has neither an assignment nor a call
// (an increment of a name of the user's own), or a statement it governs or
// holds in a block is named.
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

    // RandomLiterals.cpp: literals, line joins and declarations.
    RandomStatement literalStatement();
    RandomStatement lineJoined();
    RandomStatement declaration();
    RandomStatement compoundLiteral();
    RandomStatement literalGuard();
    RandomStatement emptyGuard();
    std::string stringLiteral();
    std::string characterLiteral();
    std::string joinedLiteral();

    // A variable that a statement sets: its spelling and the variable it
    // names (Out(y) and OutPort(y) are one).
    struct Target
    {
        std::string text;
        std::string variable;
        bool plain;  // the user's own name
        bool output; // an output: set only by a whole statement
    };

    Target target();
    Target otherTarget(const Target &first);
    std::string element(int *value);
    std::string term();
    std::string inputTerm();
    std::string expression();
    std::string comparison();
    std::string condition();
    std::string comment(bool line);
    std::string oneOf(std::initializer_list<const char *> texts);

    std::mt19937 random_;
    int declarations_ = 0; // names declared so far: each declaration has a name of its own
};

} // namespace OrvTest

#endif
