/*
 * Tests the C text that DataModelHelper and its companion functions produce for inputs, outputs
 * and locals, and the names and types that VariableTable gives to a list of attributes. Most tests
 * of the helper share one small model from fillModel(), which mixes named, unnamed, scalar and
 * array entries, and compare the text exactly. Exact text does not show that the pieces fit
 * together, so one test joins macros, local declarations and translated code into a C program,
 * compiles it and runs it. The names in the macros, the records and the translated code therefore
 * have to agree.
 */
#include "Common/CodeGenerator/DataModelHelper.h"
#include "Common/CodeGenerator/VariableTable.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/LocalDataModel.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/OrvTypes.h"

#include "CCompiler.h"
#include "StdStrings.h"
#include "TestEnvironment.h"

namespace {

// Type codes as add() takes them. The expected texts show what they turn into: a Real local is
// declared float, while VariableTable calls Real double for Simulation, and Uint8 becomes UINT8
// for Model.
enum { Int16 = 1, Int32 = 2, Uint8 = 3, Real = 6 };

// Inputs " speed " (REAL) and an unnamed INT32 array of 3; outputs valve
// (REAL) and samples (INT16 array of 2); locals count (INT16) and an unnamed
// REAL array of 8.
void fillModel(DataModel &model)
{
    // The arguments are multiplicity, type code and name. The blanks around speed have to
    // disappear from generated names, as in Getin_speed.
    model.inputs_.add(1, Real, " speed ");
    model.inputs_.add(3, Int32, "");
    model.outputs_.add(1, Real, "valve");
    model.outputs_.add(2, Int16, "samples");
    model.localVariables_.add(1, Int16, "count");
    // A name of blanks only counts as no name, so this entry becomes local1, just as the empty
    // name above becomes input1.
    model.localVariables_.add(8, Real, "  ");
}

} // namespace

class TestDataModelHelper : public QObject
{
    Q_OBJECT
private slots:
    void namesEntries();
    void declaresLocals();
    void declaresMentionedSuperStateLocals();
    void writesAccessMacros_data();
    void writesAccessMacros();
    void generatedCodeCompilesAndRuns_data();
    void generatedCodeCompilesAndRuns();
    void tablesVariables();
};

void TestDataModelHelper::namesEntries()
{
    DataModel model;
    fillModel(model);
    const DataModelHelper helper(&model);
    QCOMPARE(helper.inputGetter(0), QStringLiteral("Getin_speed"));
    // An unnamed entry is called after its kind and its zero-based position in its own list, so
    // the second input is input1.
    QCOMPARE(helper.inputGetter(1), QStringLiteral("Getin_input1"));
    QCOMPARE(helper.outputSetter(1), QStringLiteral("Setout_samples"));
    QCOMPARE(helper.outputGetter(0), QStringLiteral("Getout_valve"));
    QCOMPARE(helper.localName(0), QStringLiteral("count"));
    QCOMPARE(helper.localName(1), QStringLiteral("local1"));
    // Inputs, outputs and locals have two entries apiece, so -1 and 2 are the nearest indexes
    // outside. The answer is an empty name, not a made-up one such as input2.
    for (int outside : {-1, 2}) {
        QVERIFY(helper.inputGetter(outside).isEmpty());
        QVERIFY(helper.outputSetter(outside).isEmpty());
        QVERIFY(helper.outputGetter(outside).isEmpty());
        QVERIFY(helper.localName(outside).isEmpty());
    }
    // A helper without a model can be built and asked; it answers as for an index out of range.
    const DataModelHelper none(nullptr);
    QVERIFY(none.inputGetter(0).isEmpty());
}

void TestDataModelHelper::declaresLocals()
{
    DataModel model;
    fillModel(model);
    // The argument is the number of leading tabs. Multiplicity 1 gives a plain variable and 8
    // gives an array; the last line has no newline, so the caller has to add what follows.
    QCOMPARE(DataModelHelper(&model).localDeclarations(2),
             QStringLiteral("\t\tint16_t count;\n\t\tfloat local1[8];"));
    DataModel empty;
    // Standard C has no structure without members, so an empty model still yields one declaration
    // to put between the braces.
    QCOMPARE(DataModelHelper(&empty).localDeclarations(1), QStringLiteral("\tchar dummy;"));
    QCOMPARE(DataModelHelper(&empty).localDeclarations(0), QStringLiteral("char dummy;"));
}

void TestDataModelHelper::declaresMentionedSuperStateLocals()
{
    SuperStateData state;
    state.localDataModel()->variables.add(1, Int16, "x");
    state.localDataModel()->variables.add(4, Real, "count");

    // A plain substring test: maximum mentions x; the multiplicity is not written.
    QCOMPARE(superStateLocalDeclarations(&state, QStringLiteral("maximum = 1;"), 1), QStringLiteral("\tint16_t x;\n"));
    // The text names count first, yet x is declared first: the order is that of the model, not of
    // the mention. Unlike localDeclarations(), the last line ends in a newline.
    QCOMPARE(superStateLocalDeclarations(&state, QStringLiteral("lv.count = lv.x;"), 2),
             QStringLiteral("\t\tint16_t x;\n\t\tfloat count;\n"));
    // Without a mention the result is empty; there is no dummy member here.
    QCOMPARE(superStateLocalDeclarations(&state, QStringLiteral("y = 2;"), 1), QString());
}

void TestDataModelHelper::writesAccessMacros_data()
{
    // Selects how a record is reached: through the machine variable with numbered members, as in
    // sm.input.in_0, or directly with members called after the entries, as in in_data.speed.
    QTest::addColumn<bool>("useAliases");
    // When false, the macro body is a single identifier that carries the macro's name instead of
    // an access to the record.
    QTest::addColumn<bool>("defined");
    // Name of the leading macro parameter that picks one of several records; empty when there is
    // just one.
    QTest::addColumn<QString>("instance");
    QTest::addColumn<QString>("expected");

    // An entry of multiplicity 1 gets no index parameter, an array does. Inputs come first, then a
    // setter and a getter for one output before the next output.
    QTest::newRow("by index") << false << true << QString()
                              << QStringLiteral("#define Getin_speed() \\\n\tsm.input.in_0\n\n"
                                                "#define Getin_input1(index) \\\n\tsm.input.in_1[index]\n\n"
                                                "#define Setout_valve(expr) \\\n\tsm.output.out_0 = expr\n\n"
                                                "#define Getout_valve() \\\n\tsm.output.out_0\n\n"
                                                "#define Setout_samples(index, expr) \\\n"
                                                "\tsm.output.out_1[index] = expr\n\n"
                                                "#define Getout_samples(index) \\\n\tsm.output.out_1[index]\n\n");
    // The instance parameter only subscripts records declared by alias.
    QTest::newRow("by index ignores instance") << false << true << QStringLiteral("blockId")
                                               << QStringLiteral("#define Getin_speed() \\\n\tsm.input.in_0\n\n"
                                                                 "#define Getin_input1(index) \\\n"
                                                                 "\tsm.input.in_1[index]\n\n"
                                                                 "#define Setout_valve(expr) \\\n"
                                                                 "\tsm.output.out_0 = expr\n\n"
                                                                 "#define Getout_valve() \\\n"
                                                                 "\tsm.output.out_0\n\n"
                                                                 "#define Setout_samples(index, expr) \\\n"
                                                                 "\tsm.output.out_1[index] = expr\n\n"
                                                                 "#define Getout_samples(index) \\\n"
                                                                 "\tsm.output.out_1[index]\n\n");
    // The machine name sm is passed here too but does not appear. The unnamed input has no alias
    // to use, so its member stays in_1 although its macro is called Getin_input1.
    QTest::newRow("by alias, one instance")
        << true << true << QString()
        << QStringLiteral("#define Getin_speed() \\\n\tin_data.speed\n\n"
                          "#define Getin_input1(index) \\\n\tin_data.in_1[index]\n\n"
                          "#define Setout_valve(expr) \\\n\tout_data.valve = expr\n\n"
                          "#define Getout_valve() \\\n\tout_data.valve\n\n"
                          "#define Setout_samples(index, expr) \\\n\tout_data.samples[index] = expr\n\n"
                          "#define Getout_samples(index) \\\n\tout_data.samples[index]\n\n");
    // The instance comes before index and expr in the parameter list and subscripts the record,
    // not the member: in_data[blockId].in_1[index].
    QTest::newRow("by alias, several instances")
        << true << true << QStringLiteral("blockId")
        << QStringLiteral("#define Getin_speed(blockId) \\\n\tin_data[blockId].speed\n\n"
                          "#define Getin_input1(blockId, index) \\\n\tin_data[blockId].in_1[index]\n\n"
                          "#define Setout_valve(blockId, expr) \\\n\tout_data[blockId].valve = expr\n\n"
                          "#define Getout_valve(blockId) \\\n\tout_data[blockId].valve\n\n"
                          "#define Setout_samples(blockId, index, expr) \\\n"
                          "\tout_data[blockId].samples[index] = expr\n\n"
                          "#define Getout_samples(blockId, index) \\\n\tout_data[blockId].samples[index]\n\n");
    // The parameter lists are those of the defined macros, so a call has the same shape in both
    // variants and only the body differs.
    QTest::newRow("undefined")
        << true << false << QStringLiteral("blockId")
        << QStringLiteral("#define Getin_speed(blockId) \\\n\tWARNING_Orvane_Input_Macro__Getin_speed__Not_Defined\n\n"
                          "#define Getin_input1(blockId, index) \\\n"
                          "\tWARNING_Orvane_Input_Macro__Getin_input1__Not_Defined\n\n"
                          "#define Setout_valve(blockId, expr) \\\n"
                          "\tWARNING_Orvane_Output_Macro__Setout_valve__Not_Defined\n\n"
                          "#define Getout_valve(blockId) \\\n"
                          "\tWARNING_Orvane_Output_Macro__Getout_valve__Not_Defined\n\n"
                          "#define Setout_samples(blockId, index, expr) \\\n"
                          "\tWARNING_Orvane_Output_Macro__Setout_samples__Not_Defined\n\n"
                          "#define Getout_samples(blockId, index) \\\n"
                          "\tWARNING_Orvane_Output_Macro__Getout_samples__Not_Defined\n\n");
}

void TestDataModelHelper::writesAccessMacros()
{
    QFETCH(bool, useAliases);
    QFETCH(bool, defined);
    QFETCH(QString, instance);
    QFETCH(QString, expected);

    DataModel model;
    fillModel(model);
    const DataModelHelper helper(&model);
    // The record names come from the caller. By index they become members of sm, by alias they are
    // variables of their own.
    const QString input = useAliases ? QStringLiteral("in_data") : QStringLiteral("input");
    const QString output = useAliases ? QStringLiteral("out_data") : QStringLiteral("output");
    QCOMPARE(helper.accessMacros(&model, input, output, instance, QStringLiteral("sm"), defined, useAliases),
             expected);
    // accessMacrosFor() takes neither an instance nor flags, and has to give the same text as the
    // full call by index. Both by-index rows come through here.
    if (!useAliases && defined)
        QCOMPARE(accessMacrosFor(&model, QStringLiteral("sm"), input, output), expected);
}

// The macros, the local declarations and a translated action, compiled by gcc
// around records shaped as the generators declare them, then run.
void TestDataModelHelper::generatedCodeCompilesAndRuns_data()
{
    QTest::addColumn<bool>("useAliases");
    QTest::addColumn<QString>("instance");
    // Besides the records, each row defines IN and OUT, so that the program's main() can set
    // inputs in the same way for both layouts.
    QTest::addColumn<QByteArray>("records");

    QTest::newRow("by index") << false << QString()
                              << QByteArray("struct machine {\n"
                                            "\tstruct { double in_0; int32_t in_1[3]; } input;\n"
                                            "\tstruct { double out_0; int16_t out_1[2]; } output;\n"
                                            "} sm;\n"
                                            "#define IN sm.input\n#define OUT sm.output\n");
    // Instance 1 of 2 is used on purpose: a macro that ignored blockId and used element 0 would
    // miss the values set through IN and OUT.
    QTest::newRow("by alias, several instances")
        << true << QStringLiteral("blockId")
        << QByteArray("struct { double speed; int32_t in_1[3]; } in_data[2];\n"
                      "struct { double valve; int16_t samples[2]; } out_data[2];\n"
                      "#define IN in_data[1]\n#define OUT out_data[1]\n");
}

void TestDataModelHelper::generatedCodeCompilesAndRuns()
{
    QFETCH(bool, useAliases);
    QFETCH(QString, instance);
    QFETCH(QByteArray, records);

    DataModel model;
    fillModel(model);
    DataModelHelper helper(&model);
    // With In(0) = 2.5, In(1)(2) = 7 and Out(samples)(0) = 0, count becomes 7 and then 8, valve
    // 2.5 * 2 = 5, samples[1] 8 + 0 = 8 and local1[7] 5. Entries are addressed by name and by
    // number, and the array accesses to In(1) and Var(1) hit the last element.
    std::string action = "Var(count) = In(1)(2);\nVar(count)++;\nOut(valve) = In(0) * 2;"
                         "Out(samples)(1) = Var(count) + Out(samples)(0); Var(1)(7) = Out(valve)";
    // The string is translated in place. The prefix lv. has to match the structure variable that
    // the program declares for the locals. The last statement has no semicolon and an if follows
    // it directly in the program, so the translated action has to come back terminated.
    QVERIFY(helper.translateAction(action, QStringLiteral("lv."), instance, true));
    // Comparing floating-point values with == is sound here because 2.5 and 5.0 are exact in both
    // float and double.
    std::string guard = "Out(valve) == 5.0 && Out(samples)(1) == 8 && Var(count) == 8 && Var(1)(7) == 5.0";
    QVERIFY(helper.translateAction(guard, QStringLiteral("lv."), instance, false));

    const QString input = useAliases ? QStringLiteral("in_data") : QStringLiteral("input");
    const QString output = useAliases ? QStringLiteral("out_data") : QStringLiteral("output");
    QByteArray source = "#include <stdint.h>\n" + records;
    source += helper.accessMacros(&model, input, output, instance, QStringLiteral("sm"), true, useAliases).toLatin1();
    // The local declarations serve as structure members; they end without a newline, so the
    // closing brace follows on the same line.
    source += "struct { " + helper.localDeclarations(1).toLatin1() + " } lv;\n";
    // blockId must carry the name given as instance, since the macros and the translated code
    // refer to it. The cast to void keeps it from counting as unused in the by-index row.
    source += "int main(void)\n{\n\tconst int blockId = 1;\n\t(void)blockId;\n"
              "\tIN.in_1[2] = 7;\n\tIN" + QByteArray(useAliases ? ".speed" : ".in_0") + " = 2.5;\n"
              "\tOUT" + QByteArray(useAliases ? ".samples" : ".out_1") + "[0] = 0;\n"
              + QByteArray::fromStdString(action) + "\tif (" + QByteArray::fromStdString(guard) + ")\n"
              "\t\treturn 0;\n\treturn 1;\n}\n";

    // The program returns 0 only if the translated guard holds after the translated action, so the
    // exit code checks both at once.
    const OrvTest::CRunResult run = OrvTest::compileAndRunC(source);
    QVERIFY2(run.compilerFound, "gcc is not installed");
    // The source is added to the compiler's messages because it exists nowhere else in the test's
    // output.
    QVERIFY2(run.compiled, (run.diagnostics + "\n" + source).constData());
    QCOMPARE(run.exitCode, 0);
}

void TestDataModelHelper::tablesVariables()
{
    AttributeList list;
    list.add(1, Real, "a");
    list.add(0, Int16, "b");
    list.add(3, Uint8, "");

    VariableTable table;
    // Placeholder names hold until a name is set, so a table can be asked before it is filled.
    QCOMPARE(table.name(), std::string("noname"));
    QCOMPARE(table.typeName(), std::string("notype"));
    table.setName("lvar");
    table.fill(list);
    table.fill(list); // refilling starts afresh
    // Three rows and not six after the second fill; the row for multiplicity 0 is counted.
    QCOMPARE(table.rows().size(), std::size_t(3));
    // Names are built from the table's name and the row number; the attribute's own name, a, is
    // not used.
    QCOMPARE(table.elementName(0), std::string("lvar_0"));
    QCOMPARE(table.baseName(0), std::string("lvar_0"));
    QCOMPARE(table.typeName(0, OrvTypes::Simulation), std::string("double"));
    QCOMPARE(table.sizeText(0), std::string("1"));

    // Multiplicity 0: an empty row that keeps the later indexes.
    QVERIFY(table.rows()[1].empty());
    QCOMPARE(table.elementName(1), std::string());
    QCOMPARE(table.baseName(1), std::string());
    QCOMPARE(table.typeName(1, OrvTypes::Model), std::string());
    QCOMPARE(table.sizeText(1), std::string());

    // For an array the element number is appended in brackets, while baseName() leaves it out. The
    // size is that of the whole array, as text.
    QCOMPARE(table.elementName(2, 0), std::string("lvar_2[0]"));
    QCOMPARE(table.elementName(2, 2), std::string("lvar_2[2]"));
    QCOMPARE(table.baseName(2), std::string("lvar_2"));
    QCOMPARE(table.typeName(2, OrvTypes::Model), std::string("UINT8"));
    QCOMPARE(table.sizeText(2), std::string("3"));
    // Every element's entry would be ambiguous on its own, so the one checked here carries the
    // array's multiplicity of 3, not 1.
    QCOMPARE(table.rows()[2][1].multiplicity, 3);

    // Row 2 has elements 0 to 2, so 3 and -1 are the nearest misses. Like a row out of range
    // below, they give an empty string.
    QCOMPARE(table.elementName(2, 3), std::string());
    QCOMPARE(table.elementName(2, -1), std::string());
    QCOMPARE(table.elementName(3), std::string());
    QCOMPARE(table.elementName(-1), std::string());
    QCOMPARE(table.typeName(3, OrvTypes::Model), std::string());
}

ORV_TEST_MAIN(TestDataModelHelper)
#include "tst_datamodelhelper.moc"
