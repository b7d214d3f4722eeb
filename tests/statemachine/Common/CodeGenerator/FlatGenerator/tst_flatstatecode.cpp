/*
 * Checks the case that the generated step function holds for a state: the order of its branches,
 * the combined guards and the translated actions. generateSource() produces the C text of a
 * machine and caseOf() cuts out the case of one state. The tests then compare that piece as a
 * whole or look for single conditions in it. Indentation is part of the expected text.
 */
#include "FlatMachine.h"

#include "TestEnvironment.h"

#include <QTemporaryDir>

using OrvTest::FlatMachine;
using OrvTest::readGenerated;

class TestFlatStateCode : public QObject
{
    Q_OBJECT
private slots:
    void transitionThroughJunction();
    void guardsWithoutCodeThroughJunction();
    void transitionsInPriorityOrder();
    void stateWithoutTransitions();
};

namespace {

// The text of the generated step function's case for a state.
QString caseOf(const QString &source, const QString &state)
{
    // The tabs and line end make this match the label itself and not another mention of the
    // constant, such as in a "Change State" comment.
    const QString label = QStringLiteral("\t\tcase state_data_3_") + state + QStringLiteral(":\n");
    const int begin = source.indexOf(label);
    const int end = source.indexOf(QStringLiteral("}break;\n"), begin);
    // The 8 is the length of "}break;\n", so the closing line is included. A missing label or end
    // gives a text that matches no expectation.
    return begin < 0 || end < 0 ? QStringLiteral("<no case>") : source.mid(begin, end + 8 - begin);
}

// Ends with a line end, as the text from caseOf() does, so the two can be compared directly.
QString lines(const QStringList &list)
{
    return list.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString generateSource(FlatMachine &m)
{
    QTemporaryDir dir;
    FlatTargetGenerator generator("3");
    // On failure the message is returned as if it were source; caseOf() finds no label in it, and
    // the comparison fails.
    if (!m.generate(generator, dir.path()))
        return QString::fromStdString(generator.lastError().message);
    return readGenerated(dir.filePath(QStringLiteral("orvane_3.c")), dir.path());
}

} // namespace

// The incoming guard and action come before those of each way out of the
// junction; the state left runs its own exit action (a junction's is never
// run, as it is never active). Each guard keeps its own meaning in the
// combined condition.
void TestFlatStateCode::transitionThroughJunction()
{
    FlatMachine m("i1 r2 j3 r4 r5");
    m.model()->inputs_.add(1, 2, "a");
    m.model()->outputs_.add(1, 2, "y");
    m.transition(1, 1, 2, 1);
    // When both guards have code, each is put in parentheses before they are joined. Without them,
    // a || b && c would group as a || (b && c).
    m.transition(2, 2, 3, 1, "In(a) > 1 || In(a) < -1", "Out(y) = 1");
    // Ways out of the junction follow their own priorities, so transition 5 with priority 1 comes
    // before this one with 2, despite the higher id.
    m.transition(4, 3, 4, 2, "In(a) > 5", "Out(y) = 2");
    m.transition(5, 3, 5, 1);
    m.transition(6, 2, 5, 2, "  ");
    // A guard of blanks becomes "if (1)". Priority 2 places this branch after both paths made from
    // transition 2, which has priority 1.
    m.actions(2, "", "Out(y) = 7", "");
    m.actions(3, "", "Out(y) = 3", "");

    const QString expected = lines({
        "\t\tcase state_data_3_S2:",
        "\t\t{",
        "\t\t\tif (Getin_a() > 1 || Getin_a() < -1)",
        "\t\t\t{",
        "\t\t\t\t/*Exit from S2*/",
        "\t\t\t\tSetout_y(7);",
        "\t\t\t\t",
        "\t\t\t\t/*Do Action */",
        "\t\t\t\tSetout_y(1);",
        "\t\t\t\t",
        "\t\t\t\t/*Change State to state_data_3_S5 */",
        "\t\t\t\torvane_3.cur_state = 5;",
        "\t\t\t\t/*Entry in S5*/",
        "\t\t\t\t/* NOP */",
        "\t\t\t}",
        "\t\t\telse if ((Getin_a() > 1 || Getin_a() < -1) && (Getin_a() > 5))",
        "\t\t\t{",
        "\t\t\t\t/*Exit from S2*/",
        "\t\t\t\tSetout_y(7);",
        "\t\t\t\t",
        "\t\t\t\t/*Do Action */",
        "\t\t\t\tSetout_y(1);",
        "\t\t\t\tSetout_y(2);",
        "\t\t\t\t",
        "\t\t\t\t/*Change State to state_data_3_S4 */",
        "\t\t\t\torvane_3.cur_state = 4;",
        "\t\t\t\t/*Entry in S4*/",
        "\t\t\t\t/* NOP */",
        "\t\t\t}",
        "\t\t\telse if (1)",
        "\t\t\t{",
        "\t\t\t\t/*Exit from S2*/",
        "\t\t\t\tSetout_y(7);",
        "\t\t\t\t",
        "\t\t\t\t/*Do Action */",
        "\t\t\t\t/* NOP */",
        "\t\t\t\t/*Change State to state_data_3_S5 */",
        "\t\t\t\torvane_3.cur_state = 5;",
        "\t\t\t\t/*Entry in S5*/",
        "\t\t\t\t/* NOP */",
        "\t\t\t}",
        "\t\t\telse",
        "\t\t\t{",
        "\t\t\t\t/*While action for state_data_3_S2*/",
        "\t\t\t\t/* NOP */",
        "\t\t\t}",
        "\t\t}break;",
    });
    const QString source = generateSource(m);
    QCOMPARE(caseOf(source, QStringLiteral("S2")), expected);
    // The junction is resolved inside the case of S2 and is never current, so it needs no case.
    QVERIFY(!source.contains(QStringLiteral("case state_data_3_S3")));
}

// A guard that is only a comment or ";" always holds, also into and out of a
// junction, and its comment never takes the other guard with it.
void TestFlatStateCode::guardsWithoutCodeThroughJunction()
{
    FlatMachine m("i1 r2 j3 r4 r5");
    m.model()->inputs_.add(1, 2, "a");
    m.transition(1, 1, 2, 1);
    // Transition 2 with 5 leaves no code in either guard and gives "if (1)". Transition 2 with 4
    // leaves one guard, which is used alone and needs no parentheses.
    m.transition(2, 2, 3, 1, "// into the junction");
    m.transition(4, 3, 4, 2, "In(a) > 5 // out");
    m.transition(5, 3, 5, 1, " ; ");

    const QString code = caseOf(generateSource(m), QStringLiteral("S2"));
    QVERIFY2(code.contains(QStringLiteral("\t\t\tif (1)\n")), qPrintable(code));
    QVERIFY2(code.contains(QStringLiteral("\t\t\telse if (Getin_a() > 5)\n")), qPrintable(code));
}

void TestFlatStateCode::transitionsInPriorityOrder()
{
    FlatMachine m("i1 r2 r3 r4 r5");
    m.transition(1, 1, 2, 1);
    // Ids, targets and priorities are in different orders on purpose, and each guard starts with
    // its priority. The expected order of targets is 4, 5, 3.
    m.transition(2, 2, 3, 3, "3 > 0");
    m.transition(3, 2, 4, 1, "1 > 0");
    m.transition(4, 2, 5, 2, "2 > 0");

    const QString code = caseOf(generateSource(m), QStringLiteral("S2"));
    const int first = code.indexOf(QStringLiteral("\t\t\tif (1 > 0)\n"));
    const int second = code.indexOf(QStringLiteral("\t\t\telse if (2 > 0)\n"));
    const int third = code.indexOf(QStringLiteral("\t\t\telse if (3 > 0)\n"));
    // indexOf() gives -1 for a missing guard. The test for first >= 0 catches the first one, and
    // the comparisons catch the others.
    QVERIFY2(first >= 0 && first < second && second < third, qPrintable(code));
    // Checks the targets as well, so that a guard can't end up with the state change of another
    // transition.
    QVERIFY(code.indexOf(QStringLiteral("cur_state = 4;")) < code.indexOf(QStringLiteral("cur_state = 5;")));
    QVERIFY(code.indexOf(QStringLiteral("cur_state = 5;")) < code.indexOf(QStringLiteral("cur_state = 3;")));
}

void TestFlatStateCode::stateWithoutTransitions()
{
    FlatMachine m("i1 r2");
    m.model()->localVariables_.add(3, 2, "v");
    m.transition(1, 1, 2, 1);
    // An index in parentheses becomes a C subscript, and += is written out as a full assignment.
    // The blank line between the statements stays out of the result.
    m.actions(2, "", "", "Var(v)(1) = 2\n\nVar(v)(2) += 1");

    // With no transition there is no if or else, so the while action stands directly in the case,
    // one tab less deep than in an else branch.
    QCOMPARE(caseOf(generateSource(m), QStringLiteral("S2")),
             lines({
                 "\t\tcase state_data_3_S2:",
                 "\t\t{",
                 "\t\t\t/*While action for state_data_3_S2*/",
                 "\t\t\torvane_3.lvars3.v[1]=2;",
                 "\t\t\torvane_3.lvars3.v[2]=orvane_3.lvars3.v[2] +  1;",
                 "\t\t\t",
                 "\t\t}break;",
             }));
}

ORV_TEST_MAIN(TestFlatStateCode)
#include "tst_flatstatecode.moc"
