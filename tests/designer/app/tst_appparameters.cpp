/*
 * Feeds command lines to AppParameters::parse and compares the whole outcome: return value, error
 * text, mode and stored values. Each row of the data table is one command line, without the
 * program path, which the test body puts in front. Whether a row should succeed is derived from
 * its error text, so the two expectations cannot contradict each other. The body builds a new
 * AppParameters for each row, so nothing carries over between rows.
 */
#include "app/AppParameters.h"

#include "TestEnvironment.h"

// The mode travels from table to test inside a QVariant, which needs the enum registered as a
// metatype.
Q_DECLARE_METATYPE(AppParameters::Mode)

class TestAppParameters : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
};

void TestAppParameters::parse_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program path
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("errorText");
    QTest::addColumn<AppParameters::Mode>("mode");
    // file name, channel, path, output path, debug
    QTest::addColumn<QStringList>("values");

    // What is expected when no value was stored. Debug is compared as text, so that one string
    // list holds all the values.
    const QStringList none{"", "", "", "", "false"};
    // A null error text means success here; an empty but non-null one would make the row expect a
    // failure.
    auto row = [](const char *name, const QStringList &arguments, const QString &errorText,
                  AppParameters::Mode mode, const QStringList &values) {
        QTest::newRow(name) << arguments << errorText.isNull() << errorText << mode << values;
    };
    const QString ok;
    row("nothing", {}, "No startup option specified.", AppParameters::NoMode, none);
    row("values only", {"a.xml", "b"}, "No startup option specified.", AppParameters::NoMode, none);
    // Option names are case-sensitive: "--Simulate" selects no mode.
    row("option in another case", {"--Simulate", "a.xml", "--channel", "c"}, "No startup option specified.",
        AppParameters::NoMode, none);
    row("simulate without file", {"--simulate"}, "Missing filename for simulate option",
        AppParameters::SimulateMode, none);
    row("simulate without channel", {"--simulate", "a.xml"}, "Missing channel for simulate option",
        AppParameters::SimulateMode, {"a.xml", "", "", "", "false"});
    row("simulate with debug", {"--simulate", "a.xml", "--channel", "c", "--debug"}, ok,
        AppParameters::SimulateMode, {"a.xml", "c", "", "", "true"});
    row("simulate, first of two files", {"--channel", "c", "--simulate", "a.xml", "b.xml"}, ok,
        AppParameters::SimulateMode, {"a.xml", "c", "", "", "false"});
    row("simulate twice, the second counts", {"--simulate", "a.xml", "--channel", "c", "--simulate", "b.xml"}, ok,
        AppParameters::SimulateMode, {"b.xml", "c", "", "", "false"});
    // A value belongs to the option directly before it. The failed check for the file also leaves
    // the channel and debug unset, although both were given.
    row("file after debug belongs to debug", {"--simulate", "--debug", "a.xml", "--channel", "c"},
        "Missing filename for simulate option", AppParameters::SimulateMode, none);
    row("empty file counts as missing", {"--simulate", "", "a.xml", "--channel", "c"},
        "Missing filename for simulate option", AppParameters::SimulateMode, none);
    // Precedence decides between modes, not position: --editor comes first and still loses.
    row("simulate wins over editor", {"--editor", "e.xml", "--simulate", "s.xml", "--channel", "c"}, ok,
        AppParameters::SimulateMode, {"s.xml", "c", "", "", "false"});
    row("editor ignores debug", {"--editor", "e.xml", "--debug"}, ok, AppParameters::EditorMode,
        {"e.xml", "", "", "", "false"});
    row("editor without file", {"--editor", "--channel", "c"}, "Missing filename for editor option",
        AppParameters::EditorMode, none);
    row("bare -- hides what follows", {"--editor", "--", "e.xml"}, "Missing filename for editor option",
        AppParameters::EditorMode, none);
    row("generate", {"--generate", "m.xml", "--cosPath", "panels", "--outputPath", "out"}, ok,
        AppParameters::GenerateMode, {"m.xml", "", "panels", "out", "false"});
    row("generate without file", {"--generate", "--cosPath", "p"}, "Missing filename for generate option",
        AppParameters::GenerateMode, none);
    // Checks stop at the first missing value: "m.xml" is already stored, while the given "out" is
    // not.
    row("cosPath checked before outputPath", {"--generate", "m.xml", "--outputPath", "out"},
        "Missing cosPath for generate option", AppParameters::GenerateMode, {"m.xml", "", "", "", "false"});
    row("generate without outputPath", {"--generate", "m.xml", "--cosPath", "p"},
        "Missing outputPath for generate option", AppParameters::GenerateMode, {"m.xml", "", "p", "", "false"});
    // The folder of setPath is returned by path(), as cosPath is in generate mode.
    row("setPath", {"--setPath", "/opt/lumetra"}, ok, AppParameters::SetPathMode,
        {"", "", "/opt/lumetra", "", "false"});
    row("setPath without folder", {"--setPath"}, "Missing path for set option", AppParameters::SetPathMode, none);
    row("editor wins over generate", {"--generate", "m.xml", "--editor", "e.xml"}, ok, AppParameters::EditorMode,
        {"e.xml", "", "", "", "false"});
}

void TestAppParameters::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, ok);
    QFETCH(QString, errorText);
    QFETCH(AppParameters::Mode, mode);
    QFETCH(QStringList, values);

    AppParameters parameters;
    // The initial text is not null, so a successful parse has to reset it.
    QCOMPARE(parameters.errorText(), QStringLiteral("No arguments"));
    QCOMPARE(parameters.parse(QStringList{"/usr/bin/LumetraGUI"} + arguments), ok);
    QCOMPARE(parameters.errorText(), errorText);
    // QString compares null and empty as equal, so the comparison above cannot tell them apart.
    QCOMPARE(parameters.errorText().isNull(), ok);
    QCOMPARE(parameters.mode(), mode);
    QCOMPARE(QStringList({parameters.fileName(), parameters.channel(), parameters.path(),
                          parameters.outputPath(), parameters.debug() ? "true" : "false"}),
             values);
}

ORV_TEST_MAIN(TestAppParameters)
#include "tst_appparameters.moc"
