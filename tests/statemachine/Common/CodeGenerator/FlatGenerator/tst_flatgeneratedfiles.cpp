/*
 * Checks the text of the generated files without compiling it. A small pump machine is compared
 * file by file with the stored folders data/pump_1 and data/pump_2, while other tests look for
 * exact fragments that cover one rule each. The customization tests generate into a folder that
 * already holds a utils header, and check which bytes between its marker lines survive. The marker
 * is computed from the path of the header, so it differs with each temporary folder and has to be
 * worked out at run time.
 */
#include "FlatMachine.h"

#include "StdStrings.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include "Common/OrvTypes.h"

#include <QTemporaryDir>

using OrvTest::FlatMachine;
using OrvTest::readBytes;
using OrvTest::readGenerated;

class TestFlatGeneratedFiles : public QObject
{
    Q_OBJECT
private slots:
    void filesOfSmallMachine_data();
    void filesOfSmallMachine();
    void customizationKeptByteForByte();
    void customizationOfOtherFiles_data();
    void customizationOfOtherFiles();
    void ioStructureMembers();
    void emptyIoStructures();
    void typesFileIncludes();
    void debugIncludesCAssert();
    void externalHeaderIncludes_data();
    void externalHeaderIncludes();
    void historyStateHasConstantAndCase();
    void machineWithoutCurrentStatesStillDeclaresEnumeration();
};

namespace {

// Idle and Run, a guard, actions on an output and a local variable, an
// array input and an unnamed one.
void buildPump(FlatMachine &m)
{
    // States 1 to 3 have to exist already, so callers create the machine as "i1 r2 r3".
    m.state(1)->setName("Init");
    m.state(2)->setName("Idle");
    m.state(3)->setName("Run");
    // The arguments are array size, type index and name: (1, 2, "speed") becomes int32_t speed,
    // and (4, 3, "") becomes uint8_t in_1[4], named after its position counted from 0.
    m.model()->inputs_.add(1, 2, "speed");
    m.model()->inputs_.add(4, 3, "");
    m.model()->outputs_.add(1, 6, "y");
    m.model()->localVariables_.add(1, 2, "count");
    // The arguments are id, source state, target state, priority, guard and action; a guard left
    // out always holds.
    m.transition(1, 1, 2, 1, "", "Var(count) = 0");
    m.transition(2, 2, 3, 1, "In(speed) > 10", "Out(y) = 1");
    m.transition(3, 3, 2, 1);
    // The three texts are the entry, exit and while actions of the state.
    m.actions(2, "Out(y) = 0", "", "");
    m.actions(3, "", "", "Var(count)++");
}

QString generatedPath(const QTemporaryDir &dir, const char *name)
{
    return dir.filePath(QLatin1String(name));
}

// Opens the default section, so finding it first shows that the generator wrote its own text and
// not a user's.
const QByteArray sectionStart = "/***** START CODE CUSTOMIZATION HERE  *****/";

// The bytes between the two marker lines of a utils header.
QByteArray customizationSection(const QString &utilsPath)
{
    const QByteArray text = readBytes(utilsPath);
    // The path must be spelled as it was for the generator, since another spelling gives another
    // marker.
    const QByteArray marker = FlatTargetGenerator::checksumBanner(QFile::encodeName(utilsPath).toStdString())
                                  .toLatin1();
    const int open = text.indexOf(marker);
    // Both marker lines are identical, so the second search starts behind the first match.
    const int close = text.indexOf(marker, open + marker.size());
    if (open < 0 || close < 0)
        return "<no section>";
    // The extra 1 skips the line end after the opening marker. The section keeps its own last line
    // end: "M\nmine\nM\n" with marker M gives "mine\n", and "M\nM\n" gives an empty section, which
    // differs from "<no section>".
    const int begin = open + marker.size() + 1;
    return text.mid(begin, close - begin);
}

} // namespace

void TestFlatGeneratedFiles::filesOfSmallMachine_data()
{
    QTest::addColumn<int>("instances");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("file");

    // Each file gets a row for each instance count, so a failure names the file that differs.
    for (const char *file : {"orvane_3_utils.h", "orvane_3.h", "orvane_3_inout.h", "orvane_3.c"}) {
        QTest::addRow("one instance %s", file) << 1 << QFINDTESTDATA("data/pump_1") << QString::fromLatin1(file);
        QTest::addRow("two instances %s", file) << 2 << QFINDTESTDATA("data/pump_2") << QString::fromLatin1(file);
    }
}

void TestFlatGeneratedFiles::filesOfSmallMachine()
{
    QFETCH(int, instances);
    QFETCH(QString, expected);
    QFETCH(QString, file);

    FlatMachine m("i1 r2 r3");
    buildPump(m);
    QTemporaryDir dir;
    FlatTargetGenerator generator("3");
    // Every row generates the whole set again and then compares just one file of it.
    QVERIFY2(m.generate(generator, dir.path(), instances), generator.lastError().message.c_str());

    QCOMPARE(readGenerated(dir.filePath(file), dir.path()), QString::fromLatin1(readBytes(expected + '/' + file)));
}

void TestFlatGeneratedFiles::customizationKeptByteForByte()
{
    FlatMachine m("i1 r2 r3");
    buildPump(m);
    QTemporaryDir dir;
    // All generations below write to this same path, which keeps the marker the same.
    const QString utils = generatedPath(dir, "orvane_3_utils.h");
    {
        // The generator goes out of scope before the next run, so a kept section can come only
        // from the file on disk.
        FlatTargetGenerator generator("3");
        QVERIFY(m.generate(generator, dir.path()));
    }
    QVERIFY(customizationSection(utils).startsWith(sectionStart + "\n\n#define Getin_speed() \\\n"
                                                   "\tWARNING_Orvane_Input_Macro__Getin_speed__Not_Defined\n"));

    // The user's own macros: 8-bit bytes, a CR LF line end, trailing blanks.
    const QByteArray edited = "#define Getin_speed() read_speed(\"\xe9t\xc3\xa9\") \r\n"
                              "  \t\n"
                              "#define Setout_y(expr) write_y(expr)\n";
    // The edited text replaces the whole default section, including its START and STOP lines. It
    // ends with a line end so that the closing marker still starts a line. The lone \xe9 is not
    // valid UTF-8 and would be lost if the section were decoded and encoded again on the way.
    QByteArray text = readBytes(utils);
    text.replace(customizationSection(utils), edited);
    QVERIFY(OrvTest::writeFile(utils, text));

    // Twice more, the model changed in between: only the rest follows it.
    m.model()->outputs_.add(1, 2, "z");
    // The second pass reads what the first one wrote, so a section that gained or lost a byte on
    // each generation would show here.
    for (int run = 0; run < 2; ++run) {
        FlatTargetGenerator generator("3");
        QVERIFY(m.generate(generator, dir.path()));
        QCOMPARE(customizationSection(utils), edited);
        // The new output has to appear among the standard macros even though the customization
        // section stays as it was.
        QVERIFY(readBytes(utils).contains("#define Setout_z(expr) \\\n\torvane_3_out.z = expr\n"));
    }
}

void TestFlatGeneratedFiles::customizationOfOtherFiles_data()
{
    QTest::addColumn<QByteArray>("oldText");
    QTest::addColumn<QByteArray>("section"); // <default>: that of a first generation
    QTest::addColumn<bool>("warned");

    // The marker of another path: the header was generated through another
    // spelling of its folder, or the folder was renamed.
    const QByteArray other = "/* ########## 0123456789ABCDEF0123456789ABCDEF ########## */";
    // A pair of markers of the right form is accepted even when it doesn't match the path of this
    // header.
    QTest::newRow("marker of another path") << "#else\n" + other + "\nmine\n" + other + "\n" << QByteArray("mine\n")
                                            << false;
    // The header's own marker wins although another pair comes first: "mine" is kept and "old" is
    // not.
    QTest::newRow("own marker first") << other + "\nold\n" + other + "\n<marker>\nmine\n<marker>\n"
                                      << QByteArray("mine\n") << false;
    // Without markers there is nothing to keep, so the default section is written and a warning
    // tells the user.
    QTest::newRow("no marker") << QByteArray("#define X 1\n") << QByteArray("<default>") << true;
    // Blanks and a CR around a marker don't hide it, while the same characters inside the section
    // are kept.
    QTest::newRow("blanks around the markers") << QByteArray(" \t<marker> \r\n mine \r\n<marker>\t\n")
                                               << QByteArray(" mine \r\n") << false;
    // An empty section counts as present: it stays empty, and no default text or warning replaces
    // it.
    QTest::newRow("empty section") << QByteArray("<marker>\n<marker>\n") << QByteArray() << false;
}

void TestFlatGeneratedFiles::customizationOfOtherFiles()
{
    QFETCH(QByteArray, oldText);
    QFETCH(QByteArray, section);
    QFETCH(bool, warned);

    FlatMachine m("i1 r2 r3");
    buildPump(m);
    QTemporaryDir dir;
    // The default text lists the macros of this machine, so it is taken from a first generation.
    // This has to happen before the header is overwritten with oldText below.
    if (section == "<default>") {
        FlatTargetGenerator first("3");
        QVERIFY(m.generate(first, dir.path()));
        section = customizationSection(generatedPath(dir, "orvane_3_utils.h"));
        QVERIFY(section.startsWith(sectionStart));
    }
    const QString utils = generatedPath(dir, "orvane_3_utils.h");
    const QByteArray marker = FlatTargetGenerator::checksumBanner(QFile::encodeName(utils).toStdString()).toLatin1();
    // The rows can't know the temporary folder, so the placeholder becomes the real marker here.
    // The replacement works on a copy of oldText.
    QVERIFY(OrvTest::writeFile(utils, QByteArray(oldText).replace("<marker>", marker)));

    FlatTargetGenerator generator("3");
    QVERIFY(m.generate(generator, dir.path()));
    // Whatever marker the old file had, the section is now enclosed by the marker of this path. It
    // brings its own line end, so the closing marker follows directly.
    QVERIFY(readBytes(utils).contains("#else\n" + marker + "\n" + section + marker + "\n#endif\n\n#endif\n"));
    const std::vector<std::string> warnings = generator.warnings();
    const std::string expected = "No customization section in " + QFile::encodeName(utils).toStdString() +
                                 ": the default section is written";
    // The whole list is compared, so the rows without a warning also fail on an unexpected one.
    QCOMPARE(warnings, warned ? std::vector<std::string>{expected} : std::vector<std::string>());
}

void TestFlatGeneratedFiles::ioStructureMembers()
{
    FlatMachine m("i1 r2");
    m.transition(1, 1, 2, 1);
    // Names are trimmed, and a blank one is replaced by in_ or out_ with the position counted from
    // 0 over all members. So " a " gives a, the second input in_1 and the fourth in_3. An array
    // size of 1 gives a plain member, 4 gives b[4].
    m.model()->inputs_.add(1, 2, " a ");
    m.model()->inputs_.add(1, 0, "");
    m.model()->inputs_.add(4, 5, "b");
    m.model()->inputs_.add(1, 1, "   ");
    m.model()->outputs_.add(1, 4, "");
    m.model()->outputs_.add(2, 6, "w");
    QTemporaryDir dir;
    FlatTargetGenerator generator("3");
    QVERIFY(m.generate(generator, dir.path()));

    QCOMPARE(readGenerated(generatedPath(dir, "orvane_3_inout.h"), dir.path()),
             QStringLiteral("#ifndef ORVANE_3_INOUT_H_\n#define ORVANE_3_INOUT_H_\n\n#include <stdint.h>\n\n"
                            "struct orvane_3_input {\n\tint32_t a;\n\tint8_t in_1;\n\tuint32_t b[4];\n\tint16_t in_3;\n"
                            "};\n\n"
                            "struct orvane_3_output {\n\tuint16_t out_0;\n\tfloat w[2];\n};\n\n#endif\n"));
}

void TestFlatGeneratedFiles::emptyIoStructures()
{
    // No inputs, outputs or local variables are added. Standard C doesn't allow a structure
    // without members, so each of the three gets a dummy.
    FlatMachine m("i1 r2");
    m.transition(1, 1, 2, 1);
    QTemporaryDir dir;
    FlatTargetGenerator generator("3");
    QVERIFY(m.generate(generator, dir.path()));

    const QString inout = readGenerated(generatedPath(dir, "orvane_3_inout.h"), dir.path());
    QVERIFY(inout.contains(QStringLiteral("struct orvane_3_input {\n\tchar dummy;\n};\n")));
    QVERIFY(inout.contains(QStringLiteral("struct orvane_3_output {\n\tchar dummy;\n};\n")));
    QVERIFY(readGenerated(generatedPath(dir, "orvane_3.c"), dir.path())
                .contains(QStringLiteral("typedef struct loc_vars_data_3_\n{\n\tchar dummy;\n}loc_vars_data_3;\n")));
}

void TestFlatGeneratedFiles::typesFileIncludes()
{
    FlatMachine m("i1 r2");
    m.transition(1, 1, 2, 1);
    QTemporaryDir dir;
    FlatTargetGenerator generator("3");
    // The last argument turns on the types file. No types.h is written here because the result is
    // only read as text.
    QVERIFY(m.generate(generator, dir.path(), 1, false, true));

    QVERIFY(readGenerated(generatedPath(dir, "orvane_3_inout.h"), dir.path())
                .contains(QStringLiteral("\n#include <stdint.h>\n\n#include \"types.h\"\n\nstruct orvane_3_input {\n")));
    const QString header = readGenerated(generatedPath(dir, "orvane_3.h"), dir.path());
    QVERIFY(header.contains(QStringLiteral("#define ORVANE_3_H_\n#include \"types.h\"\n\n\n/* init */\n")));
    // The main header takes its types from types.h alone, while the inout header above keeps
    // stdint.h as well.
    QVERIFY(!header.contains(QStringLiteral("stdint.h")));
}

void TestFlatGeneratedFiles::debugIncludesCAssert()
{
    for (bool debug : {false, true}) {
        FlatMachine m("i1 r2");
        m.transition(1, 1, 2, 1);
        QTemporaryDir dir;
        FlatTargetGenerator generator("3");
        QVERIFY(m.generate(generator, dir.path(), 1, debug));
        const QString source = readGenerated(generatedPath(dir, "orvane_3.c"), dir.path());
        // Compared with debug itself, so the include has to be there in the debug run and missing
        // from this place in the other. Its position between the two generated headers is part of
        // the check.
        QCOMPARE(source.contains(QStringLiteral("#include \"orvane_3.h\"\n#include <assert.h>\n#include \"orvane_3_utils.h\"\n")),
                 debug);
        // The generated source is C, which has no cassert header.
        QVERIFY(!source.contains(QStringLiteral("cassert")));
    }
}

void TestFlatGeneratedFiles::externalHeaderIncludes_data()
{
    QTest::addColumn<QList<bool>>("headerFlags");
    QTest::addColumn<bool>("withSource");
    QTest::addColumn<QString>("block");

    // A row's block is all the text expected between the heading comment and the local variables.
    // The "External files" comment appears as soon as the machine has a header, even if none is
    // marked for generation; a source file alone doesn't bring it.
    const QString includes = QStringLiteral("#include \"orvane_3.h\"\n");
    const QString utils = QStringLiteral("#include \"orvane_3_utils.h\"\n\n\n");
    QTest::newRow("none") << QList<bool>() << false << includes + utils;
    QTest::newRow("source only") << QList<bool>() << true << includes + utils;
    QTest::newRow("one of two for generation")
        << QList<bool>{false, true} << false
        << includes + QStringLiteral("\n/* External files */\n#include \"h1.h\"\n\n") + utils;
    QTest::newRow("none for generation")
        << QList<bool>{false} << false << includes + QStringLiteral("\n/* External files */\n\n") + utils;
}

void TestFlatGeneratedFiles::externalHeaderIncludes()
{
    QFETCH(QList<bool>, headerFlags);
    QFETCH(bool, withSource);
    QFETCH(QString, block);

    QTemporaryDir dir;
    QTemporaryDir sources;
    FlatMachine m("i1 r2");
    m.transition(1, 1, 2, 1);
    // Flag i belongs to the file h<i>.h, so {false, true} includes only h1.h. The include uses the
    // bare file name, not the absolute path stored in the model.
    for (int i = 0; i < headerFlags.size(); ++i) {
        const QString path = sources.filePath(QStringLiteral("h%1.h").arg(i));
        QVERIFY(OrvTest::writeFile(path, "/* header */\n"));
        ExternalFile file;
        file.absolutePath = path;
        file.onGeneration = headerFlags[i];
        m.top()->externalFiles()->headerFiles.push_back(file);
    }
    if (withSource) {
        ExternalFile file;
        file.absolutePath = sources.filePath(QStringLiteral("s.c"));
        file.onGeneration = true;
        QVERIFY(OrvTest::writeFile(file.absolutePath, "int s;\n"));
        m.top()->externalFiles()->sourceFiles.push_back(file);
    }
    FlatTargetGenerator generator("3");
    QVERIFY2(m.generate(generator, dir.path()), generator.lastError().message.c_str());

    const QString source = readGenerated(generatedPath(dir, "orvane_3.c"), dir.path());
    // Text on both sides of the block is matched too, so an extra include or blank line makes the
    // search fail.
    QVERIFY2(source.contains(QStringLiteral(" */\n\n") + block + QStringLiteral("/*Local variables data structure*/")),
             qPrintable(source.left(400)));
}

void TestFlatGeneratedFiles::historyStateHasConstantAndCase()
{
    FlatMachine m("i1 r2 j3 h4");
    m.transition(1, 1, 2, 1);
    m.transition(2, 2, 3, 1);
    m.transition(3, 3, 2, 1);
    QTemporaryDir dir;
    FlatTargetGenerator generator("3");
    QVERIFY2(m.generate(generator, dir.path()), generator.lastError().message.c_str());

    const QString source = readGenerated(generatedPath(dir, "orvane_3.c"), dir.path());
    // Only states that can be current get a constant: 2 and the history state 4, but neither the
    // initial state 1 nor the junction 3. Unnamed states are called S followed by their id, and
    // the constant's value is the id.
    QVERIFY(source.contains(QStringLiteral("{\n\tstate_data_3_S2 = 2,\n\tstate_data_3_S4 = 4\n}state_data_3;\n")));
    QVERIFY(source.contains(QStringLiteral("\t\tcase state_data_3_S4:\n\t\t{\n\t\t\t/*While action for state_data_3_S4*/\n"
                                           "\t\t\t/* NOP */\n\t\t}break;\n")));
    QVERIFY(!source.contains(QStringLiteral("case state_data_3_S1")));
    QVERIFY(!source.contains(QStringLiteral("case state_data_3_S3")));
}

void TestFlatGeneratedFiles::machineWithoutCurrentStatesStillDeclaresEnumeration()
{
    // Only initial states: none is ever current.
    FlatMachine m("i1 i2");
    m.transition(1, 1, 2, 1);
    QTemporaryDir dir;
    FlatTargetGenerator generator("3");
    QVERIFY2(m.generate(generator, dir.path()), generator.lastError().message.c_str());
    // C requires at least one enumerator, so a placeholder of -1 stands in when no state can be
    // current.
    QVERIFY(readGenerated(generatedPath(dir, "orvane_3.c"), dir.path())
                .contains(QStringLiteral("typedef enum state_data_3_\n{\n\tstate_data_3_none = -1\n}state_data_3;\n")));
}

ORV_TEST_MAIN(TestFlatGeneratedFiles)
#include "tst_flatgeneratedfiles.moc"
