/*
 * Plants a row's code in an example machine, generates C from it and checks either the result of
 * running that C or the message the generator gives. Both tests go through machine(), which loads
 * and extends the model, and generate(), which picks the generator and collects its result. Where
 * the code is carried over, driver() supplies a main that is built with the generated source by
 * gcc, and what the program prints is compared with the row. Each row runs once for every entry of
 * examples, with a freshly loaded model and a new temporary folder, so that nothing passes from
 * one run to the next.
 */
#include "Common/CodeGenerator/FlatGenerator/FlatTargetGenerator.h"
#include "Common/CodeGenerator/HsmTargetGenerator.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "Common/Xml/XmlDataManager.h"

#include "CProgram.h"
#include "StdStrings.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Statements of docs/orvane.md's "Actions and guards" in the examples' machines,
// through both target generators (the heater's Off, hierarchical, and the
// mixer's Idle, flat): a statement is either named by a warning, or carried
// over so that its C compiles with gcc -Wall -Werror and computes what C
// does; a statement carried over is never named. A translation that fails
// names the state or transition and quotes the user's text.
class TestExampleStatements : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a test with its rows by name: the slot with the suffix _data runs first and
    // fills the table, so the two names must change together.
    void carriedOverOrNamed_data();
    void carriedOverOrNamed();
    void failuresNameTheirPlace_data();
    void failuresNameTheirPlace();
};

namespace {

// Where a row's code goes: the entry action of the state left by
// transition 2, or that transition's guard (its action then sets z to 7).
enum Place { Entry, Guard };

// One machine to try the rows on, with what the tests need to build its C and to predict its
// messages.
struct Example
{
    // The file's name below ORV_EXAMPLES_DIR, used again as the last part of the document path
    // given to the generator.
    const char *document;
    // Becomes part of the generated names, such as orvane_1.c and orvane_step_1, so the generator,
    // driver() and the source path in the test must all use the same value.
    int index;
    // True selects FlatTargetGenerator, false HsmTargetGenerator.
    bool flat;
    // The name that messages give for the state with id 2, the one whose entry action machine()
    // replaces.
    const char *state;
};

// A row has a single expectation for both machines, so a new entry must enter its state 2 during
// init, take its transition 2 in a step when the guard holds, and leave y, z and counter otherwise
// untouched.
const Example examples[] = {{"heater.xml", 1, false, "Off"}, {"mixer.xml", 2, true, "Idle"}};

// The example with input x, outputs y and z, the local variable k and the
// local array table of 3 (all int32) added, the row's code in place.
std::unique_ptr<TopStateData> machine(const Example &example, Place place, const std::string &code)
{
    // The loader's message is not passed on: a failed load shows up as a null result, which both
    // tests check before they use the machine.
    std::string error;
    std::unique_ptr<TopStateData> top(XmlDataManager::load(
        &error, OrvTest::pathText(QDir(QStringLiteral(ORV_EXAMPLES_DIR)).filePath(QLatin1String(example.document)))));
    if (!top)
        return top;
    // The first argument of add() is the number of elements, 1 for a single value and 3 for table.
    // The entries must be added before generation, since the rows' code refers to them by name.
    DataModel &model = *top->dataModel();
    model.inputs_.add(1, 2, "x");
    model.outputs_.add(1, 2, "y");
    model.outputs_.add(1, 2, "z");
    model.localVariables_.add(1, 2, "k");
    model.localVariables_.add(3, 2, "table");
    // Both documents must hold a transition with id 2 that leaves the state with id 2, because the
    // code is placed by these ids and not by name.
    TransitionData *leaving = top->stateMachine()->findTransition(TransitionId(2));
    if (place == Entry) {
        top->stateMachine()->findState(StateId(2))->setEntryAction(code);
    } else {
        // The action replaces the document's own, so that z tells whether the guard held: a second
        // output line of "0 7 0" means that the transition was taken, "0 0 0" that it was not.
        leaving->setGuard(code);
        leaving->setAction("Out(z) = 7;");
    }
    return top;
}

// What remains of a generator's run: the generators are local to their branch of generate(), so
// their error and warnings are copied here before they go.
struct Generated
{
    bool ok = false;
    std::string error;
    std::vector<std::string> warnings;
};

// Writes the C files for top into folder, which must exist and outlive the build. The caller keeps
// ownership of top.
Generated generate(const Example &example, TopStateData *top, const QString &folder)
{
    Generated result;
    // Handed to the generator as text; the model itself has already been loaded from
    // ORV_EXAMPLES_DIR.
    const std::string document = std::string("/models/") + example.document;
    if (example.flat) {
        // The two generators are fed differently: this one takes the index as text and the parts
        // of the model in generate(), the hierarchical one takes the whole model in its
        // constructor.
        FlatTargetGenerator generator(std::to_string(example.index));
        result.ok = generator.generate(top->stateMachine(), top->dataModel(), top->externalFiles(), 1,
                                       QFile::encodeName(folder).toStdString(), false, false, false, document);
        result.error = generator.lastError().message;
        result.warnings = generator.warnings();
    } else {
        HsmTargetGenerator generator(top, example.index, 1, QString::fromStdString(document));
        result.ok = generator.generate(folder, false, false, false, false);
        result.error = generator.lastError().message;
        result.warnings = generator.warnings();
    }
    return result;
}

// y, z and the user's own counter after init and after one step with x 1.
QByteArray driver(int index)
{
    // arg() replaces each %1 with the index and leaves the %d of printf alone, as only a % before
    // a digit marks a place. The structures and counter have static storage and so start at zero:
    // x is 0 while init runs the entry action and becomes 1 only for the step. show() runs twice,
    // which gives each expected output its two lines.
    return QStringLiteral("#include <stdio.h>\n"
                          "#include \"orvane_%1.h\"\n"
                          "#include \"orvane_%1_inout.h\"\n"
                          "struct orvane_%1_input orvane_%1_in;\n"
                          "struct orvane_%1_output orvane_%1_out;\n"
                          "int counter;\n"
                          "static void show(void)\n"
                          "{\n"
                          "\tprintf(\"%d %d %d\\n\", (int)orvane_%1_out.y, (int)orvane_%1_out.z, counter);\n"
                          "}\n"
                          "int main(void)\n"
                          "{\n"
                          "\torvane_init_%1();\n"
                          "\tshow();\n"
                          "\torvane_%1_in.x = 1;\n"
                          "\torvane_step_%1();\n"
                          "\tshow();\n"
                          "\treturn 0;\n"
                          "}\n")
        .arg(index)
        .toLatin1();
}

} // namespace

void TestExampleStatements::carriedOverOrNamed_data()
{
    // The enumeration travels as an int and is turned back with Place(place) in the test.
    QTest::addColumn<int>("place");
    QTest::addColumn<std::string>("code");
    // "y z counter" after init and after one step; empty: the statement
    // named is the only warning.
    QTest::addColumn<QString>("outputs");
    // Exactly one of outputs and named is filled in a row. The text must be the statement as the
    // warning quotes it, its ";" included.
    QTest::addColumn<std::string>("named");

    // A typed empty string: Qt Test turns a plain literal in a row into a QString, which would not
    // match this std::string column. The same holds for the code column, hence the
    // std::string(...) around each snippet, while the outputs can be plain literals.
    const std::string none;
    // Comments, of both kinds, anywhere.
    QTest::newRow("block comment after a statement")
        << int(Entry) << std::string("Out(y) = 1; /* on */") << "1 0 0\n1 0 0\n"
        << none;
    // Splitting the text at every ";" would cut this comment in two and lose the setting of z.
    QTest::newRow("block comment holding ;")
        << int(Entry) << std::string("Out(y) = 1; /* a; b */ Out(z) = 2;") << "1 2 0\n1 2 0\n"
        << none;
    QTest::newRow("block comment over two lines")
        << int(Entry) << std::string("Out(y) = 1; /* a;\nb */\nOut(z) = 2;") << "1 2 0\n1 2 0\n"
        << none;
    QTest::newRow("line comment with brackets")
        << int(Entry) << std::string("Out(y) = 3; // off (heater)") << "3 0 0\n3 0 0\n"
        << none;
    QTest::newRow("comments that end or open comments")
        << int(Entry) << std::string("Out(y) = 4; // a */ b /* c\n/* d // e /* f */ Out(z) = 5 /* g */ + 1;")
        << "4 6 0\n4 6 0\n"
        << none;
    // Side effects inside expressions.
    QTest::newRow("output incremented inside a value") << int(Entry) << std::string("Out(z) = 4;\nOut(y) = Out(z)++;")
                                                       << QString() << std::string("Out(y) = Out(z)++;");
    // Unlike an output, a local may be changed inside a value: y gets the old k, 0, and z then
    // reads 1.
    QTest::newRow("local incremented inside a value")
        << int(Entry) << std::string("Out(y) = Var(k)++; Out(z) = Var(k);") << "0 1 0\n0 1 0\n"
        << none;
    QTest::newRow("local assigned inside a value")
        << int(Entry) << std::string("Out(y) = (Var(k) += 2);") << "2 0 0\n2 0 0\n"
        << none;
    // Two outputs set in one expression are named, whereas the comma between changes of counter
    // further down is carried over.
    QTest::newRow("comma between two settings")
        << int(Entry) << std::string("Out(y) = 1, Out(z) = 2;") << QString() << std::string("Out(y) = 1, Out(z) = 2;");
    // Position on the line.
    QTest::newRow("compound assignment after a statement")
        << int(Entry) << std::string("Out(z) = 1; Out(y) += 2;") << "2 1 0\n2 1 0\n"
        << none;
    // The right side has to stay together: 10 - (1 + 2) is 7, while 10 - 1 + 2 would give 11.
    QTest::newRow("compound assignment of a sum")
        << int(Entry) << std::string("Out(y) = 10;\nOut(y) -= 1 + 2;") << "7 0 0\n7 0 0\n"
        << none;
    QTest::newRow("statement over two lines") << int(Entry) << std::string("Out(y) = 1 +\n2;") << "3 0 0\n3 0 0\n"
                                              << none;
    // The literal holds two semicolons and the closing null, so its size is 3; a split inside it
    // would leave no valid C.
    QTest::newRow("; inside a string literal")
        << int(Entry) << std::string("Out(y) = sizeof \";;\"; Out(z) = 1;") << "3 1 0\n3 1 0\n"
        << none;
    // Guards.
    QTest::newRow("guard ended by ;") << int(Guard) << std::string("In(x) > 0;") << "0 0 0\n0 7 0\n" << none;
    QTest::newRow("guard with a comment") << int(Guard) << std::string("In(x) > 0 // positive\n") << "0 0 0\n0 7 0\n"
                                          << none;
    // Names of the user's own and control statements.
    QTest::newRow("compound assignment of the user's name")
        << int(Entry) << std::string("counter += 2;") << "0 0 2\n0 0 2\n"
        << none;
    // 0 + (1 + 4) is 5, and 5 - (2 - 1) is 4. Without the grouping the second step would give 5 -
    // 2 - 1 = 2.
    QTest::newRow("compound assignments of the user's name with sums")
        << int(Entry) << std::string("counter += 1 + 4, counter -= 2 - 1;") << "0 0 4\n0 0 4\n"
        << none;
    QTest::newRow("if without an output set")
        << int(Entry) << std::string("if (Var(k) == 0) counter = 5;") << "0 0 5\n0 0 5\n"
        << none;
    // x is still 0 when the entry action runs in init. The step sets it to 1 but does not run the
    // action again, so y stays 1 in both lines.
    QTest::newRow("if setting an output")
        << int(Entry) << std::string("if (In(x) == 0) Out(y) = 1;") << "1 0 0\n1 0 0\n"
        << none;
    QTest::newRow("if and else over lines")
        << int(Entry) << std::string("if (In(x) != 0)\n  Out(y) = 1;\nelse\n  Out(z) += 2;") << "0 2 0\n0 2 0\n"
        << none;
    QTest::newRow("loop setting an output")
        << int(Entry) << std::string("for (Var(k) = 0; Var(k) < 3; Var(k)++) Out(y) += 2;") << "6 0 0\n6 0 0\n"
        << none;
    // k starts at 2: the first pass adds 2 and lowers k to 1, the second adds 1 and lowers it to
    // 0, which ends the loop with counter at 3.
    QTest::newRow("blocks of if, else and do")
        << int(Entry)
        << std::string("if (In(x) == 0) {\n  Var(k) = 2;\n}\nelse {\n  Var(k) = 3;\n}\n"
                       "do {\n  counter += Var(k);\n}\nwhile (--Var(k) > 0);")
        << "0 0 3\n0 0 3\n"
        << none;
    // The block leaves y at 1 and z at 2; the loop then raises z to 3, 4 and 5, where its
    // condition fails.
    QTest::newRow("blocks setting outputs")
        << int(Entry)
        << std::string("if (In(x) == 0) {\n  Out(y) = 1; Out(z) += 2; // both\n} else { Out(y) = 3; }\n"
                       "do { Out(z)++; } while (Out(z) < 5);")
        << "1 5 0\n1 5 0\n"
        << none;
    // Each break must still leave its own construct: the first ends the switch with y at 4, the
    // second ends the endless loop once k reaches 3, and z takes that 3.
    QTest::newRow("switch and loop with break")
        << int(Entry)
        << std::string("switch (In(x)) { case 0: Out(y) = 4; break; default: Out(y) = 5; }\n"
                       "for (;;) { if (++Var(k) > 2) break; else continue; }\nOut(z) = Var(k);")
        << "4 3 0\n4 3 0\n"
        << none;
    // The whole if statement is quoted, not just the setting inside it that cannot be translated.
    QTest::newRow("output incremented inside a value in a block")
        << int(Entry) << std::string("if (In(x) == 0) { Out(z) = 1; Out(y) = Out(z)++; }") << QString()
        << std::string("if (In(x) == 0) { Out(z) = 1; Out(y) = Out(z)++; }");
    // The condition is read once, before y changes. Were it read again after y became 1, the else
    // branch would set z as well.
    QTest::newRow("if reading the output it sets")
        << int(Entry) << std::string("if (Out(y) == 0) Out(y) = 1; else Out(z) = 1;") << "1 0 0\n1 0 0\n"
        << none;
    // Braces that open no block: the ";" after them stays.
    QTest::newRow("array initialiser")
        << int(Entry) << std::string("int v[3] = {1, 2, 3}; Out(y) = v[2];") << "3 0 0\n3 0 0\n"
        << none;
    QTest::newRow("structure with an initialiser")
        << int(Entry) << std::string("struct { int a; int b; } s = { 3, 4 }; Out(y) = s.b;") << "4 0 0\n4 0 0\n"
        << none;
    QTest::newRow("enumeration") << int(Entry) << std::string("enum { LOW = 1, HIGH };\nOut(y) = HIGH;")
                                 << "2 0 0\n2 0 0\n"
                                 << none;
    QTest::newRow("initialiser in a block")
        << int(Entry) << std::string("if (In(x) == 0) { int v[2] = {5, 6}; Out(y) = v[1]; }") << "6 0 0\n6 0 0\n"
        << none;
    // Incrementing an output inside the braces makes the declaration untranslatable, and the
    // quoted text must run to the ";" after the closing brace.
    QTest::newRow("initialiser named with its ;") << int(Entry) << std::string("int v[2] = {Out(z)++, 1};")
                                                  << QString() << std::string("int v[2] = {Out(z)++, 1};");
    // Commas of a setter's value inside brackets and braces.
    QTest::newRow("compound literal in a setter")
        << int(Entry) << std::string("Out(y) = (int[]){4, 5, 6}[In(x) + 1];") << "5 0 0\n5 0 0\n"
        << none;
    // The comma inside the braces belongs to the value: element 1 is 5, added to the 1 already in
    // y.
    QTest::newRow("compound literal in a compound assignment")
        << int(Entry) << std::string("Out(y) = 1; Out(y) += (int[]){4, 5}[1];") << "6 0 0\n6 0 0\n"
        << none;
    // Guards without code: always.
    QTest::newRow("guard of a block comment") << int(Guard) << std::string("/* always */") << "0 0 0\n0 7 0\n"
                                              << none;
    // A guard with no code left after its comments are removed holds at once, so the step takes
    // the transition and z becomes 7.
    QTest::newRow("guard of a line comment") << int(Guard) << std::string("// always") << "0 0 0\n0 7 0\n"
                                             << none;
    QTest::newRow("guard of ;") << int(Guard) << std::string(";") << "0 0 0\n0 7 0\n" << none;
    // Accesses as an element's index on the left.
    QTest::newRow("output as a local element's index on the left")
        << int(Entry) << std::string("Out(y) = 2; Var(table)(Out(y)) = 4; Out(z) = Var(table)(2);") << "2 4 0\n2 4 0\n"
        << none;
    // With y at 1, element 1 goes from 0 to 1 and then to 3, which z reads back.
    QTest::newRow("output as a local element's index, incremented")
        << int(Entry) << std::string("Out(y) = 1; Var(table)(Out(y))++; Var(table)(Out(y)) += 2;\n"
                                     "Out(z) = Var(table)(1);")
        << "1 3 0\n1 3 0\n"
        << none;
    QTest::newRow("output as a C array's index on the left")
        << int(Entry) << std::string("int a[2] = {0, 0}; Out(y) = 1; a[Out(y)] = 5; Out(z) = a[1];")
        << "1 5 0\n1 5 0\n"
        << none;
    // Reading an output in an index is carried over, as in the rows above; changing one there is
    // named.
    QTest::newRow("output written in a local element's index")
        << int(Entry) << std::string("Var(table)(Out(y)++) = 4;") << QString()
        << std::string("Var(table)(Out(y)++) = 4;");
    // Literals keep access words and words holding In, Out or Var as written.
    QTest::newRow("access words in a string literal")
        << int(Entry) << std::string("Out(y) = sizeof \"Out(z)\" * 10 + sizeof \"LocVar(k)\";") << "80 0 0\n80 0 0\n"
        << none;
    // The quote in the character constant must not open a string. In ASCII it is 34; the literal
    // adds 5 characters and a null, and In(x) is 0, so y is 40.
    QTest::newRow("access word in a literal beside an access")
        << int(Entry) << std::string("Out(y) = '\"' + sizeof \"In(x)\" + In(x);") << "40 0 0\n40 0 0\n"
        << none;
    // The action prints its own line during init, ahead of the first one from show(), and only
    // once because the step does not enter the state again.
    QTest::newRow("access word in a format")
        << int(Entry) << std::string("printf(\"In(x) = %d\\n\", (int)In(x));") << "In(x) = 0\n0 0 0\n0 0 0\n"
        << none;
    // No input is called nothing, and Index outside a literal fails the translation, as
    // failuresNameTheirPlace() checks. Inside literals both are just 11 and 5 characters, each
    // plus a null.
    QTest::newRow("unknown entry and Index in literals")
        << int(Entry) << std::string("Out(y) = sizeof \"In(nothing)\"; Out(z) = sizeof \"Index\";")
        << "12 6 0\n12 6 0\n"
        << none;
    // The size is 7, so the index is 0 and the assignment lands on counter itself. Rewriting the
    // literal would change its size and move the write elsewhere.
    QTest::newRow("access word in a literal on the left")
        << int(Entry) << std::string("(&counter)[sizeof \"Out(y)\" - 7] = 3;") << "0 0 3\n0 0 3\n"
        << none;
    QTest::newRow("event in a literal") << int(Entry) << std::string("Out(y) = sizeof \"Event(z)\";")
                                        << "9 0 0\n9 0 0\n"
                                        << none;
    QTest::newRow("guard with an access word in a literal")
        << int(Guard) << std::string("sizeof \"In(x)\" == 6 && In(x) > 0") << "0 0 0\n0 7 0\n"
        << none;
    // A backslash at the end of a line joins it to the next.
    QTest::newRow("line join in a value") << int(Entry) << std::string("Out(y) = 1 + \\\n2;") << "3 0 0\n3 0 0\n"
                                          << none;
    // The join falls inside a number: 4 and 2 become 42, and adding 1 gives 43.
    QTest::newRow("line join before an operator")
        << int(Entry) << std::string("Out(y) = 4\\\n2 \\\n+ 1;") << "43 0 0\n43 0 0\n"
        << none;
    // Blanks at the start of the joined line belong to the string: "ab  cd" has 6 characters and a
    // null. The second literal joins to "In(x)Index", 10 characters and a null, and neither access
    // word in it counts.
    QTest::newRow("line join in a string literal")
        << int(Entry) << std::string("Out(y) = sizeof \"ab\\\n  cd\"; Out(z) = sizeof \"In(x)\\\nIndex\";")
        << "7 11 0\n7 11 0\n"
        << none;
    // The join pulls the second line into the comment, so y stays 1; the third line is code again.
    QTest::newRow("line join in a line comment")
        << int(Entry) << std::string("Out(y) = 1; // then \\\nOut(y) = 2;\nOut(z) = 3;") << "1 3 0\n1 3 0\n"
        << none;
    // The "&& 0" is part of the comment. Taken as code, it would make the guard false and leave z
    // at 0.
    QTest::newRow("line join in a guard's comment")
        << int(Guard) << std::string("In(x) > 0 // positive \\\n&& 0") << "0 0 0\n0 7 0\n"
        << none;
    // Code that is empty once its line joins are removed is no code, and a
    // line join at its end takes in nothing that follows it.
    QTest::newRow("action of a line join alone") << int(Entry) << std::string("\\\n") << "0 0 0\n0 0 0\n" << none;
    QTest::newRow("action of blanks around a line join") << int(Entry) << std::string(" \t\\\n  ") << "0 0 0\n0 0 0\n"
                                                         << none;
    QTest::newRow("action ending in a line comment and a line join")
        << int(Entry) << std::string("Out(y) = 1; // on \\\n") << "1 0 0\n1 0 0\n"
        << none;
    QTest::newRow("guard of a line join alone") << int(Guard) << std::string("\\\n") << "0 0 0\n0 7 0\n" << none;
    QTest::newRow("guard of blanks around a line join") << int(Guard) << std::string("  \\\n  ") << "0 0 0\n0 7 0\n"
                                                        << none;
    QTest::newRow("guard of a line comment and a line join")
        << int(Guard) << std::string("// always \\\n") << "0 0 0\n0 7 0\n"
        << none;
    // A line join with nothing after it joins to nothing: the code reads as
    // if it were not there.
    QTest::newRow("guard ending in a line join")
        << int(Guard) << std::string("In(x) != 0 \\") << "0 0 0\n0 7 0\n"
        << none;
    // The backslash inside "?\?/" keeps the C++ compiler from reading a trigraph here; the user's
    // text holds two plain question marks and a slash. This guard is false in the step, where x is
    // 1, so z staying 0 shows that the condition itself was kept and not taken for an empty guard.
    QTest::newRow("guard ending in a trigraph line join")
        << int(Guard) << std::string("In(x) == 0 ?\?/") << "0 0 0\n0 0 0\n"
        << none;
    QTest::newRow("guard of a line join with nothing after it") << int(Guard) << std::string("?\?/") << "0 0 0\n0 7 0\n"
                                                                << none;
    QTest::newRow("action ending in a line join")
        << int(Entry) << std::string("Out(y) = 1; \\") << "1 0 0\n1 0 0\n"
        << none;
    // The statement has no ";" of its own; once the trailing join is gone it must still come out
    // as a complete setting of y to 2.
    QTest::newRow("action ending in a trigraph line join inside a statement")
        << int(Entry) << std::string("Out(y) = 2 ?\?/") << "2 0 0\n2 0 0\n"
        << none;
    // Trigraphs are the characters they stand for, as C99 reads them: a
    // line that ends in the one of a backslash joins the next.
    QTest::newRow("trigraph line join in a line comment")
        << int(Entry) << std::string("Out(y) = 1; // x ?\?/\nOut(y) = 2;") << "1 0 0\n1 0 0\n"
        << none;
    // The join sits within a number, so the digits on both lines form 42.
    QTest::newRow("trigraph line join between tokens")
        << int(Entry) << std::string("Out(y) = 4?\?/\n2;") << "42 0 0\n42 0 0\n"
        << none;
    // The trigraphs stand for "{" and "}", so both settings belong to the if and the second must
    // not be split off.
    QTest::newRow("trigraph braces of a block")
        << int(Entry) << std::string("if (In(x) == 0) ?\?< Out(y) = 1; Out(z) = 2; ?\?>") << "1 2 0\n1 2 0\n"
        << none;
    QTest::newRow("trigraph line join in a guard's comment")
        << int(Guard) << std::string("In(x) > 0 // positive ?\?/\n&& 0") << "0 0 0\n0 7 0\n"
        << none;
}

// Runs one row on both machines: the warnings are checked first, and only code without a named
// statement goes on to be compiled and run.
void TestExampleStatements::carriedOverOrNamed()
{
    QFETCH(int, place);
    QFETCH(std::string, code);
    QFETCH(QString, outputs);
    QFETCH(std::string, named);

    for (const Example &example : examples) {
        // Loaded anew for each row and example, because machine() changes the model it returns.
        const std::unique_ptr<TopStateData> top = machine(example, Place(place), code);
        QVERIFY(top);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const Generated generated = generate(example, top.get(), dir.path());
        // A statement that cannot be translated gives a warning only, so generation has to succeed
        // for the named rows too.
        QVERIFY2(generated.ok, generated.error.c_str());
        std::vector<std::string> expected;
        if (!named.empty()) {
            // The expected text speaks of a state's entry action, so a row may fill named only
            // when its place is Entry.
            expected.push_back("State " + std::string(example.state) + ": entry action \"" + named +
                               "\" cannot be translated into target code");
        }
        // With nothing named, expected is empty, and any warning at all fails the row.
        QCOMPARE(generated.warnings, expected);
        // Such a row has no outputs to compare, so its C is not built.
        if (!named.empty())
            continue;

        const QString main = dir.filePath(QStringLiteral("main.c"));
        QVERIFY(OrvTest::writeFile(main, driver(example.index)));
        // The user's own name and printf, declared as the customisation section
        // would.
        const QString counter = dir.filePath(QStringLiteral("counter.h"));
        // The header only declares counter; driver() defines it. Without the declaration,
        // generated code that uses counter or printf would not compile under -Werror.
        QVERIFY(OrvTest::writeFile(counter, "#include <stdio.h>\nextern int counter;\n"));
        // C99 mode makes gcc replace trigraphs, which its default GNU mode does not. The -include
        // option puts counter.h ahead of each source, and unused static functions are exempted
        // from -Werror.
        OrvTest::CProgram program(QStringLiteral("gcc"),
                                  {QStringLiteral("-std=c99"), QStringLiteral("-Wall"), QStringLiteral("-Werror"),
                                   QStringLiteral("-Wno-unused-function"), QStringLiteral("-include"), counter,
                                   QStringLiteral("-I") + dir.path()});
        const QString source = dir.filePath(QStringLiteral("orvane_%1.c").arg(example.index));
        QVERIFY2(program.build({source, main}, dir.path(), QStringLiteral("machine")),
                 qPrintable(example.document + QStringLiteral(": ") + program.error()));
        QVERIFY2(program.run(), example.document);
        // Compares the entire output, including any line that the row's own code prints.
        QCOMPARE(program.output(), outputs);
    }
}

// Words that merely begin with In or Out stop the translation when they stand outside literals and
// comments. The rows also fix how much of the text is quoted.
void TestExampleStatements::failuresNameTheirPlace_data()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<std::string>("code");
    // After "State <name>: " or "Transition 2: ".
    QTest::addColumn<std::string>("message");

    // For a setting of an output, the message quotes just the value on the right of the "=".
    QTest::newRow("word holding In in a value") << int(Entry) << std::string("Out(y) = In(x) + Index;")
                                                << std::string("Error in entry action: Malformed In in In(x) + Index");
    QTest::newRow("word holding Out as a call")
        << int(Entry) << std::string("Output(1);") << std::string("Error in entry action: Malformed Out in Output(1)");
    // Here the fault lies on the left, and only that side is quoted.
    QTest::newRow("word holding In on the left")
        << int(Entry) << std::string("Index = 3;") << std::string("Error in entry action: Malformed In in Index");
    // A declaration is quoted whole, without its ";".
    QTest::newRow("word holding In declared") << int(Entry) << std::string("int Index = 0;")
                                              << std::string("Error in entry action: Malformed In in int Index = 0");
    QTest::newRow("guard") << int(Guard) << std::string("In(x) > Index")
                           << std::string("Error in guard: Malformed In in In(x) > Index");
}

void TestExampleStatements::failuresNameTheirPlace()
{
    QFETCH(int, place);
    QFETCH(std::string, code);
    QFETCH(std::string, message);

    for (const Example &example : examples) {
        const std::unique_ptr<TopStateData> top = machine(example, Place(place), code);
        QVERIFY(top);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const Generated generated = generate(example, top.get(), dir.path());
        // A malformed access is an error, not a warning: generation itself must fail, and nothing
        // is compiled.
        QVERIFY(!generated.ok);
        // An entry action is reported under its state's name, a guard under its transition's id,
        // which is 2 in both documents.
        const std::string owner = place == Entry ? "State " + std::string(example.state) : "Transition 2";
        QCOMPARE(generated.error, owner + ": " + message);
    }
}

ORV_TEST_MAIN(TestExampleStatements)
#include "tst_examplestatements.moc"
