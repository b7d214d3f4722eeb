/*
 * Checks how the text of guards and actions is turned into target code, using one small data
 * model. translateAction() of DataModelHelper rewrites a whole text in place, AccessParser finds a
 * single access such as Out(samples)(2), and splitStatements() cuts an action into lines. A guard
 * is translated as one expression, an action as statements that each get a line. The returned bool
 * tells whether a translation worked, while error() keeps the latest failure, so the two have to
 * be read separately.
 */
#include "Common/CodeGenerator/AccessParser.h"
#include "Common/CodeGenerator/DataModelHelper.h"
#include "Common/DataModel.h"
#include "Common/OrvTypes.h"

#include "StdStrings.h"
#include "TestEnvironment.h"

// Inputs speed (scalar) and an unnamed array of 3; outputs valve (scalar)
// and samples (4 elements); local variable count and local array table (3
// elements).
static void fillModel(DataModel &model)
{
    // The order of the calls sets the index: speed is input 0 and the unnamed array input 1, valve
    // is output 0 and samples output 1, count is local 0 and table local 1. The first argument is
    // the number of elements.
    model.inputs_.add(1, 6, "speed");
    model.inputs_.add(3, 2, "");
    model.outputs_.add(1, 6, "valve");
    model.outputs_.add(4, 1, "samples");
    model.localVariables_.add(1, 1, "count");
    model.localVariables_.add(3, 1, "table");
}

class TestActionTranslation : public QObject
{
    Q_OBJECT
private slots:
    void translates_data();
    void translates();
    void findsOneAccess_data();
    void findsOneAccess();
    void failureKeepsLastMessageAndLaterText();
    void splitsStatementsForTheFlatGenerator();
};

void TestActionTranslation::translates_data()
{
    // The text column is both input and output: translates() lets the helper rewrite it and then
    // compares it with expected. Comparisons are exact, so blanks in the expected strings matter.
    QTest::addColumn<std::string>("text");
    QTest::addColumn<bool>("statements");
    QTest::addColumn<QString>("instance");
    QTest::addColumn<std::string>("expected");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<std::string>("message");

    // With an empty instance the accessor calls get no leading instance argument.
    const QString none;
    const QString block = QStringLiteral("blockId");
    // Precedes a piece that is taken out of an action. The piece itself follows as a comment and
    // the translation still counts as successful.
    const std::string removed = "/* The next statement has been removed because of bad parsing */\n";

    // Guards: one expression, no ";" added.
    QTest::newRow("guard aliases") << std::string(" In(speed) > 10 && Var(count) < 3 ") << false << none
                                   << std::string("Getin_speed() > 10 && lv.count < 3") << true << std::string();
    // InPort, OutPort and LocVar mean the same as In, Out and Var, and an index can replace a
    // name: InPort(0) is speed and LocVar(0) is count.
    QTest::newRow("guard long words and indexes")
        << std::string("InPort(0) == OutPort(valve) && LocVar(0) > Out(samples)(2)") << false << none
        << std::string("Getin_speed() == Getout_valve() && lv.count > Getout_samples(2)") << true << std::string();
    QTest::newRow("guard blanks around an index") << std::string("In( 0 ) > 1") << false << none
                                                  << std::string("Getin_speed() > 1") << true << std::string();
    // An input without a name gets one made from its index, input1. An array read without an
    // element means element 0, while a scalar's accessor takes no element at all.
    QTest::newRow("guard unnamed array") << std::string("In(1)(2) > In(1)") << false << none
                                         << std::string("Getin_input1(2) > Getin_input1(0)") << true << std::string();
    // An element that is an expression cannot be checked at this point and is passed on as
    // written; so is -1.
    QTest::newRow("guard element by expression and negative")
        << std::string("Out(samples)(i) + Out(samples)(-1)") << false << none
        << std::string("Getout_samples(i) + Getout_samples(-1)") << true << std::string();
    // Blanks before the element bracket are accepted, but an operator in between ends the access:
    // the last (2) is a plain number and the access before it reads element 0.
    QTest::newRow("guard element after blanks") << std::string("Out(samples) (2) + Out(samples) + (2)") << false
                                                << none
                                                << std::string("Getout_samples(2) + Getout_samples(0) + (2)")
                                                << true << std::string();
    // The instance comes first in the argument list, before the element if there is one.
    QTest::newRow("guard with instance") << std::string("In(speed) > Out(samples)(1)") << false << block
                                         << std::string("Getin_speed(blockId) > Getout_samples(blockId, 1)") << true
                                         << std::string();
    // Blanks are accepted around a number, as in In( 0 ), but not around a name. A guard that
    // fails keeps its text, and the message quotes it.
    QTest::newRow("guard blanks inside brackets") << std::string("In( speed ) > 1") << false << none
                                                  << std::string("In( speed ) > 1") << false
                                                  << std::string("Malformed In in In( speed ) > 1");
    // The word In is also recognised at the start of a longer name. No bracket follows it in
    // Index, so the whole guard fails.
    QTest::newRow("guard word inside a word") << std::string("Index > 0") << false << none
                                              << std::string("Index > 0") << false
                                              << std::string("Malformed In in Index > 0");
    // samples has 4 elements, so 0 to 3 are valid and 4 is the first number refused. The message
    // names the accessor, not the text.
    QTest::newRow("guard out of range") << std::string("Out(samples)(4) > 0") << false << none
                                        << std::string("Out(samples)(4) > 0") << false
                                        << std::string("Out of range for Out(Getout_samples)");
    // A scalar has element 0 only, so 1 is already out of range.
    QTest::newRow("guard scalar with element 1") << std::string("Out(valve)(1) > 0") << false << none
                                                 << std::string("Out(valve)(1) > 0") << false
                                                 << std::string("Out of range for Out(Getout_valve)");
    // The brackets are well formed, but only inputs 0 and 1 exist. This gives a different message
    // from a malformed access.
    QTest::newRow("guard missing name") << std::string("In(5) > 0") << false << none << std::string("In(5) > 0")
                                        << false << std::string("Missing name of In");
    // The second opening bracket is never closed, so the element has no end.
    QTest::newRow("guard unbalanced element") << std::string("Out(samples)((2) > 0") << false << none
                                              << std::string("Out(samples)((2) > 0") << false
                                              << std::string("Malformed Out in Out(samples)((2) > 0");

    // Actions: one translated statement a line.
    QTest::newRow("setter from input") << std::string("Out(valve) = In(speed) * 2") << true << none
                                       << std::string("Setout_valve(Getin_speed() * 2);\n") << true << std::string();
    // The setter takes the element first and the value last; with an instance, as in the next row,
    // that one goes before both.
    QTest::newRow("array setter") << std::string("Out(samples)(2) = 0") << true << none
                                  << std::string("Setout_samples(2,0);\n") << true << std::string();
    QTest::newRow("array setter with instance") << std::string("Out(samples)(2) = 0") << true << block
                                                << std::string("Setout_samples(blockId, 2,0);\n") << true
                                                << std::string();
    // Locals are plain members behind the lv. prefix, so they are assigned directly, without a
    // setter.
    QTest::newRow("local assignment") << std::string("LocVar(count) = Var(0) * In(1)(1)") << true << none
                                      << std::string("lv.count=lv.count * Getin_input1(1);\n") << true
                                      << std::string();
    QTest::newRow("postfix increment") << std::string("Var(count)++") << true << none
                                       << std::string("lv.count=lv.count + 1;\n") << true << std::string();
    QTest::newRow("prefix decrement") << std::string("--Var(count);") << true << none
                                      << std::string("lv.count=lv.count - 1;\n") << true << std::string();
    // An output is reached through a getter and a setter and cannot be incremented in place, so
    // the statement becomes a read, an addition and a write.
    QTest::newRow("prefix increment of output") << std::string("++ Out(valve);") << true << none
                                                << std::string("Setout_valve(Getout_valve() + 1);\n") << true
                                                << std::string();
    QTest::newRow("increment of an element") << std::string("Out(samples)(2)++;") << true << none
                                             << std::string("Setout_samples(2,Getout_samples(2) + 1);\n") << true
                                             << std::string();
    // The double blank is expected: the expansion puts one after the operator, and the blank that
    // followed += is kept.
    QTest::newRow("compound assignment") << std::string("Var(count) += 3;") << true << none
                                         << std::string("lv.count=lv.count +  3;\n") << true << std::string();
    QTest::newRow("compound shift") << std::string("LocVar(count) <<= 2") << true << none
                                    << std::string("lv.count=lv.count <<  2;\n") << true << std::string();
    // Without a blank the operator stays as it is, which is valid C because lv.count is a
    // variable. An output in the same form has to be expanded, as a later row shows.
    QTest::newRow("compound without blank") << std::string("Var(count)+=3;") << true << none
                                            << std::string("lv.count+=3;\n") << true << std::string();
    // A call keeps its own name and arguments. The instance goes into the accessor inside it, not
    // into the call or the local.
    QTest::newRow("call") << std::string("notify(In(speed), Var(count))") << true << block
                          << std::string("notify(Getin_speed(blockId), lv.count);\n") << true << std::string();
    // Both ";" and a line end finish a statement. Blank lines vanish, and each statement gets
    // exactly one line.
    QTest::newRow("several statements and lines")
        << std::string("Var(count) = 1; Out(valve) = 2\n\n  notify()  \n") << true << none
        << std::string("lv.count=1;\nSetout_valve(2);\nnotify();\n") << true << std::string();
    // Despite its brackets a lone access is not taken for a call. It would have no effect, so it
    // is moved into a comment.
    QTest::newRow("bare access") << std::string("Out(valve)") << true << none
                                 << removed + "/* Out(valve)*/\n" << true << std::string();
    QTest::newRow("neither assignment nor call") << std::string("x;In(speed)") << true << none
                                                 << removed + "/* x*/\n" + removed + "/* In(speed)*/\n" << true
                                                 << std::string();
    QTest::newRow("blank action") << std::string("  \n \n") << true << none << std::string() << true
                                  << std::string();
    QTest::newRow("nothing after =") << std::string("Out(valve) =;x =") << true << none
                                     << std::string("Setout_valve();\nx=;\n") << true << std::string();
    // The text is changed although the translation fails, so a caller has to go by the returned
    // value.
    QTest::newRow("malformed setter") << std::string("Out(valve = 1") << true << none
                                      << std::string("Out(valve1);\n") << false
                                      << std::string("Malformed Out in Out(valve");
    // Out is recognised at the start of Output, so a function whose name begins with a keyword
    // fails the action even where it is called correctly.
    QTest::newRow("word inside a call name") << std::string("Output(1)") << true << none
                                             << std::string("Output(1);\n") << false
                                             << std::string("Malformed Out in Output(1)");
    QTest::newRow("postfix after blank") << std::string("Out(valve) ++") << true << none
                                         << std::string("Setout_valve(Getout_valve() + 1);\n") << true << std::string();
    QTest::newRow("increment inside an assignment") << std::string("x = Out(valve)++") << true << none
                                                    << std::string("x=Getout_valve()++;\n") << true << std::string();
    // An input is only read, so its increment has no target and is taken out.
    QTest::newRow("increment of an input")
        << std::string("In(speed)++") << true << none << removed + "/* In(speed)++*/\n"
        << true << std::string();
    // The sum needs brackets: with count = 10 the result is 10 - (1 + 2) = 7, while 10 - 1 + 2
    // would give 11.
    QTest::newRow("compound of a sum") << std::string("Var(count) -= 1 + 2") << true << none
                                       << std::string("lv.count=lv.count - (1 + 2);\n") << true << std::string();
    QTest::newRow("compound of an output without blank after a statement")
        << std::string("x = 1; Out(valve)*=2") << true << none
        << std::string("x=1;\nSetout_valve(Getout_valve() * 2);\n") << true << std::string();
    QTest::newRow("comments as block comments")
        << std::string("Out(valve) = 1; // on */ off\n/* a /* b */") << true << none
        << std::string("Setout_valve(1); /* on * / off */\n/* a / * b */\n") << true << std::string();
    // The line end after "+" does not finish the statement, and the two lines are joined with one
    // blank. The ";" inside the string literal does not split it either.
    QTest::newRow("statement over two lines, ; in a literal")
        << std::string("Out(valve) = 1 +\n  f(\";\")") << true << none << std::string("Setout_valve(1 + f(\";\"));\n")
        << true << std::string();
    // The removed piece is placed inside a comment, so its own comment end has to be broken up as
    // well.
    QTest::newRow("removed piece holding a comment end")
        << std::string("a*/b") << true << none << removed + "/* a* /b*/\n"
        << true << std::string();
    // A guard becomes part of a condition, so the ";" and the comment after it are dropped and not
    // converted.
    QTest::newRow("guard with ; and a comment") << std::string("In(speed) > 1; // x") << false << none
                                                << std::string("Getin_speed() > 1") << true << std::string();
    // The first access is already translated in the text, yet the message quotes the right side as
    // the user wrote it.
    QTest::newRow("malformed word quoted as written") << std::string("Out(valve) = In(speed) + Index") << true << none
                                                      << std::string("Setout_valve(Getin_speed() + Index);\n") << false
                                                      << std::string("Malformed In in In(speed) + Index");
    // Statements inside braces stay on the line of their block. Only the line break before else,
    // present in the input, is kept.
    QTest::newRow("block under if and else") << std::string("if (In(speed) > 1) { Out(valve) = 1; Var(count)++; }\n"
                                                            "else Out(valve) = 0")
                                             << true << none
                                             << std::string("if (Getin_speed() > 1) { Setout_valve(1); "
                                                            "lv.count=lv.count + 1; }\nelse Setout_valve(0);\n")
                                             << true << std::string();
    // The empty braces give the if a body; without them it would take the next statement as its
    // own. The substr() call cuts the final line end of the removal notice, since the comment
    // follows on the same line.
    QTest::newRow("removed body under if")
        << std::string("if (In(speed)) x") << true << none
        << "if (Getin_speed()) { } " + removed.substr(0, removed.size() - 1) + " /* x*/\n"
        << true << std::string();
    // A macro's argument holds its commas in round brackets only.
    QTest::newRow("setter value with commas in braces")
        << std::string("Out(valve) = (int[]){1, 2}[1]") << true << none
        << std::string("Setout_valve(((int[]){1, 2}[1]));\n") << true << std::string();
    // Each macro argument with such commas is wrapped by itself, the element of the setter as well
    // as that of the getter inside the value.
    QTest::newRow("element with commas in braces")
        << std::string("Out(samples)((int[]){1, 2}[1]) = In(1)((int[]){0, 1}[1])") << true << block
        << std::string("Setout_samples(blockId, ((int[]){1, 2}[1]),Getin_input1(blockId, ((int[]){0, 1}[1])));\n")
        << true << std::string();
    // Braces of initialisers and declarations keep the ";" after them.
    QTest::newRow("initialisers") << std::string("int v[2] = {1, 2}; enum { A = 1, B }; x = v[1]") << true << none
                                  << std::string("int v[2] = {1, 2};\nenum { A = 1, B };\nx=v[1];\n") << true
                                  << std::string();
    QTest::newRow("compound literal after a block")
        << std::string("if (x) { y = 1; } int *p = (int[]){1, 2}") << true << none
        << std::string("if (x) { y=1; } int *p = (int[]){1, 2};\n") << true << std::string();
    // An access as an element's index on the left is read.
    QTest::newRow("output as a local element on the left") << std::string("Var(table)(Out(valve)) = 4") << true
                                                           << none << std::string("lv.table[Getout_valve()]=4;\n")
                                                           << true << std::string();
    // The index appears twice in the result, once for the setter and once for the getter, so valve
    // is read twice.
    QTest::newRow("output as an output element on the left")
        << std::string("Out(samples)(Out(valve))++") << true << none
        << std::string("Setout_samples(Getout_valve(),Getout_samples(Getout_valve()) + 1);\n") << true
        << std::string();
    QTest::newRow("output as a C array's index on the left") << std::string("a[Out(valve)] = 1") << true << none
                                                             << std::string("a[Getout_valve()]=1;\n") << true
                                                             << std::string();
    // Trigraphs are their characters, and the code blank once its line joins
    // are removed is empty.
    QTest::newRow("trigraphs") << std::string("if (In(speed) > 1) ?\?< Out(valve) = 1; ?\?> // x ?\?/\nOut(valve) = 2")
                               << true << none
                               << std::string("if (Getin_speed() > 1) { Setout_valve(1); } /* x Out(valve) = 2 */\n")
                               << true << std::string();
    // A backslash before a line end joins the two lines, which leaves only blanks here, so neither
    // a statement nor a removal notice comes out.
    QTest::newRow("line join alone") << std::string(" \\\n ") << true << none << std::string() << true << std::string();
    QTest::newRow("guard of a line join alone")
        << std::string("\\\n") << false << none << std::string() << true << std::string();
    // A backslash left at the end would join the generated line with the one after it.
    QTest::newRow("guard ending in a line join with nothing after it")
        << std::string("In(speed) != 0 \\") << false << none << std::string("Getin_speed() != 0") << true
        << std::string();
    // The text ends in the trigraph for a backslash. The \? in the literal keeps the C++ compiler
    // from replacing the trigraph itself.
    QTest::newRow("action ending in a trigraph line join")
        << std::string("Out(valve) = 1; ?\?/") << true << none << std::string("Setout_valve(1);\n") << true
        << std::string();
    // The left side is searched for accesses too. The message quotes that side alone, without the
    // "= 1".
    QTest::newRow("word inside a name on the left")
        << std::string("Index = 1") << true << none << std::string("Index=1;\n") << false
        << std::string("Malformed In in Index");
}

void TestActionTranslation::translates()
{
    QFETCH(std::string, text);
    QFETCH(bool, statements);
    QFETCH(QString, instance);
    QFETCH(std::string, expected);
    QFETCH(bool, ok);
    QFETCH(std::string, message);

    // The helper is given a pointer to the model, so the model is declared first and outlives it.
    DataModel model;
    fillModel(model);
    DataModelHelper helper(&model);
    // Has to run before the comparison of text, which it rewrites.
    QCOMPARE(helper.translateAction(text, QStringLiteral("lv."), instance, statements), ok);
    QCOMPARE(text, expected);
    QCOMPARE(helper.error().message, message);
    // The helper does not know which state or transition the text belongs to, so kind and ids keep
    // these values on failure as well as on success.
    QCOMPARE(helper.error().kind, int(OrvError::General));
    QCOMPARE(helper.error().stateId, -1);
    QCOMPARE(helper.error().transitionId, -1);
}

void TestActionTranslation::findsOneAccess_data()
{
    QTest::addColumn<std::string>("keyword");
    QTest::addColumn<std::string>("text");
    // In the rows 0 goes with a found access, 1 with an absent keyword and 2 with a malformed
    // access.
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("index");
    QTest::addColumn<std::string>("element");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("length");

    // The access starts after "x = ", at 4. Its length covers the blanks between its parts: 7 for
    // OutPort, 1, 9 for (samples), 1 and 3 for (2) make 21.
    QTest::newRow("alias and element") << std::string("OutPort") << std::string("x = OutPort (samples) (2) + 1")
                                       << 0 << 1 << std::string("2") << 4 << 21;
    // An output's name is also accepted as the element and is replaced by its index: valve is
    // output 0.
    QTest::newRow("alias as element") << std::string("Out") << std::string("Out(1)(valve)") << 0 << 1
                                      << std::string("0") << 0 << 13;
    // Inner brackets are counted, so the element ends at its matching bracket: 3 + 3 + 6 = 12
    // characters.
    QTest::newRow("nested element") << std::string("Out") << std::string("Out(1)(f(i))") << 0 << 1
                                    << std::string("f(i)") << 0 << 12;
    // The number is read up to the first character that does not fit, so "-3x" gives -3. The
    // parser reports it as found without checking the range.
    QTest::newRow("signed index") << std::string("Out") << std::string("Out(-3x)") << 0 << -3 << std::string()
                                  << 0 << 8;
    QTest::newRow("none") << std::string("Var") << std::string("x = 1") << 1 << -1 << std::string() << 0 << 0;
    QTest::newRow("no bracket") << std::string("Out") << std::string("Out + 1") << 2 << -1 << std::string() << 0
                                << 0;
    QTest::newRow("no closing bracket") << std::string("Out") << std::string("Out(1") << 2 << -1 << std::string()
                                        << 0 << 0;
    // x is neither a number nor the name of an output in the model.
    QTest::newRow("not a number") << std::string("Out") << std::string("Out(x)") << 2 << -1 << std::string() << 0
                                  << 0;
    // A faulty element spoils the whole access: the valid index 1 is not reported either.
    QTest::newRow("unbalanced element") << std::string("Out") << std::string("Out(1)((2)") << 2 << -1
                                        << std::string() << 0 << 0;
}

void TestActionTranslation::findsOneAccess()
{
    QFETCH(std::string, keyword);
    QFETCH(std::string, text);
    QFETCH(int, status);
    QFETCH(int, index);
    QFETCH(std::string, element);
    QFETCH(int, position);
    QFETCH(int, length);

    DataModel model;
    fillModel(model);
    AccessParser parser(keyword, '(', ')', &model.outputs_);
    QCOMPARE(parser.status(), int(AccessParser::NotFound));
    // Both variables start with values that no row expects, so the test notices if find() leaves
    // them untouched on failure instead of setting -1 and an empty string.
    int foundIndex = 7;
    std::string foundElement = "stale";
    QCOMPARE(parser.find(text, foundIndex, foundElement), status == AccessParser::Found);
    QCOMPARE(parser.status(), status);
    QCOMPARE(foundIndex, index);
    QCOMPARE(foundElement, element);
    // Position and length describe a match only; the zeros in the other rows are placeholders.
    if (status == AccessParser::Found) {
        QCOMPARE(int(parser.position()), position);
        QCOMPARE(int(parser.length()), length);
    }
}

// A failed pass stops only itself: later statements are still translated,
// and the record keeps the message of the last failure.
void TestActionTranslation::failureKeepsLastMessageAndLaterText()
{
    DataModel model;
    fillModel(model);
    DataModelHelper helper(&model);
    // The first statement fails because samples ends at element 3, the second because there is no
    // local 9, and the third is valid.
    std::string text = "Out(samples)(4) = 0; Var(9) = 1\nOut(valve) = In(speed)";
    QVERIFY(!helper.translateAction(text, QStringLiteral("lv."), QString(), true));
    // The accessor form of the last statement shows that it was translated after two failures. The
    // message compared below is that of Var, which has replaced the earlier one about Out.
    QCOMPARE(text, std::string("Out(samples)(4)0);\nVar(9)=1;\nSetout_valve(Getin_speed());\n"));
    QCOMPARE(helper.error().message, std::string("Missing name of Var"));

    // A later success does not clear the record.
    std::string guard = "In(speed) > 0";
    // error() alone therefore cannot tell whether the latest call worked; the returned value has
    // to be checked.
    QVERIFY(helper.translateAction(guard, QString(), QString(), false));
    QCOMPARE(helper.error().message, std::string("Missing name of Var"));

    // Without a data model every access names nothing.
    DataModelHelper empty(nullptr);
    std::string action = "Var(0) = 1";
    QVERIFY(!empty.translateAction(action, QString(), QString(), true));
    QCOMPARE(empty.error().message, std::string("Missing name of Var"));
}

void TestActionTranslation::splitsStatementsForTheFlatGenerator()
{
    // The list is not empty at the start, which shows that splitStatements() appends and leaves
    // earlier entries alone.
    QStringList statements(QStringLiteral("first;"));
    splitStatements(QStringLiteral("  a = 1 \n\nb();\n   "), statements);
    // Each of the four input lines gives one entry: blanks are trimmed, a missing ";" is added, an
    // existing one is not doubled, and blank lines stay as empty strings. translateAction() drops
    // blank lines instead.
    QCOMPARE(statements, QStringList({QStringLiteral("first;"), QStringLiteral("a = 1;"), QString(),
                                      QStringLiteral("b();"), QString()}));

    // A block or a comment ends its line as it is.
    statements.clear();
    // No ";" is added after a closing brace or a comment end.
    splitStatements(QStringLiteral("if (c) { d(); }\nx(); /* e */"), statements);
    QCOMPARE(statements, QStringList({QStringLiteral("if (c) { d(); }"), QStringLiteral("x(); /* e */")}));
}

ORV_TEST_MAIN(TestActionTranslation)
#include "tst_actiontranslation.moc"
