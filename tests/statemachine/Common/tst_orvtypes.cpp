/*
 * Checks the translation between type codes 0 to 6 and type names in the three environments Model,
 * Simulation and Target. The target names are state shared by the whole process:
 * setTargetTypeNames() replaces them from a loaded types file and cleanup() restores the defaults,
 * so a test may change them freely. An environment outside the three aborts the program, which is
 * why that case runs in a child process.
 */
#include "Common/OrvTypes.h"
#include "Common/TypesFile.h"

#include "ChildProcess.h"
#include "StdStrings.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QTemporaryDir>

#include <csignal>

class TestOrvTypes : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void typeName_data();
    void typeName();
    void typeFromName_data();
    void typeFromName();
    void targetNamesChangeAndReset();
    void duplicateTargetNameGivesLowerCode();
    void unknownEnvironmentIsInternalError();
};

// Indexed by type code. It differs from the simulation names in the last entry, float in place of
// double, and has to match what resetTargetTypeNames() restores.
static const std::vector<std::string> DefaultTargetNames = {"int8_t",   "int16_t",  "int32_t", "uint8_t",
                                                            "uint16_t", "uint32_t", "float"};

// Collects the names of codes 0 to 6, so that a whole environment can be compared in one step.
static std::vector<std::string> column(int environment)
{
    std::vector<std::string> names;
    for (int code = 0; code < 7; ++code)
        names.push_back(OrvTypes::typeName(code, environment));
    return names;
}

// A loaded types file of the given seven names.
static TypesFile typesFile(const QTemporaryDir &dir, const QStringList &names)
{
    // The order of the keys is that of the type codes, so names[6] is written as the value of
    // "real-type". The caller has to pass seven names.
    const char *keys[] = {"int8-type",   "int16-type",  "int32-type", "uint8-type",
                          "uint16-type", "uint32-type", "real-type"};
    QByteArray text;
    for (int code = 0; code < 7; ++code)
        text += QByteArray(keys[code]) + " = " + names[code].toLatin1() + "\n";
    const QString path = dir.filePath("types.txt");
    TypesFile file;
    // The helper returns a value, so it cannot use QVERIFY, which leaves the function with a plain
    // return; a file that fails to load ends the test program instead.
    if (!OrvTest::writeFile(path, text) || !file.load(path))
        qFatal("cannot load the types file: %s", qPrintable(file.errorString()));
    return file;
}

// Runs after each test and data row, also after a failed check, so replaced target names do not
// leak into the next one.
void TestOrvTypes::cleanup()
{
    OrvTypes::resetTargetTypeNames();
}

void TestOrvTypes::typeName_data()
{
    QTest::addColumn<int>("environment");
    QTest::addColumn<std::vector<std::string>>("names");

    QTest::newRow("model") << int(OrvTypes::Model)
                           << std::vector<std::string>{"INT8", "INT16", "INT32", "UINT8", "UINT16", "UINT32", "REAL"};
    QTest::newRow("simulation") << int(OrvTypes::Simulation)
                                << std::vector<std::string>{"int8_t",   "int16_t",  "int32_t", "uint8_t",
                                                            "uint16_t", "uint32_t", "double"};
    QTest::newRow("target") << int(OrvTypes::Target) << DefaultTargetNames;
}

void TestOrvTypes::typeName()
{
    QFETCH(int, environment);
    QFETCH(std::vector<std::string>, names);

    QCOMPARE(column(environment), names);
    // Codes on either side of the range give a text and do not abort. 7 is also what
    // typeFromName() returns for an unknown name, so that result turns into "undefined" here.
    QCOMPARE(OrvTypes::typeName(7, environment), std::string("undefined"));
    QCOMPARE(OrvTypes::typeName(-1, environment), std::string("undefined"));
}

// A name is looked up in the column of its environment, and a few C names are accepted beyond it:
// double gives 6 even for Model and Target, and int8_t and int32_t work for Model. The unsigned
// names and float have no such fallback, so they give 7 there. Case counts, and an empty name is
// unknown.
void TestOrvTypes::typeFromName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("environment");
    QTest::addColumn<int>("code");

    QTest::newRow("model name") << "REAL" << int(OrvTypes::Model) << 6;
    QTest::newRow("case matters") << "real" << int(OrvTypes::Model) << 7;
    QTest::newRow("double everywhere") << "double" << int(OrvTypes::Model) << 6;
    QTest::newRow("int8_t everywhere") << "int8_t" << int(OrvTypes::Model) << 0;
    QTest::newRow("int32_t everywhere") << "int32_t" << int(OrvTypes::Model) << 2;
    QTest::newRow("unsigned C name only in its columns") << "uint8_t" << int(OrvTypes::Model) << 7;
    QTest::newRow("float not in model") << "float" << int(OrvTypes::Model) << 7;
    QTest::newRow("simulation unsigned") << "uint16_t" << int(OrvTypes::Simulation) << 4;
    QTest::newRow("model name not in simulation") << "INT8" << int(OrvTypes::Simulation) << 7;
    QTest::newRow("target float") << "float" << int(OrvTypes::Target) << 6;
    QTest::newRow("target double by fallback") << "double" << int(OrvTypes::Target) << 6;
    QTest::newRow("empty") << "" << int(OrvTypes::Target) << 7;
}

void TestOrvTypes::typeFromName()
{
    QFETCH(QString, name);
    QFETCH(int, environment);
    QFETCH(int, code);

    QCOMPARE(OrvTypes::typeFromName(name.toStdString(), environment), code);
}

void TestOrvTypes::targetNamesChangeAndReset()
{
    QTemporaryDir dir;
    const QStringList names = {"signed char", "short", "long", "unsigned char", "unsigned short", "unsigned long",
                               "real32_T"};
    OrvTypes::setTargetTypeNames(typesFile(dir, names));

    std::vector<std::string> expected;
    for (const QString &name : names)
        expected.push_back(name.toStdString());
    QCOMPARE(column(OrvTypes::Target), expected);
    QCOMPARE(OrvTypes::typeFromName("unsigned short", OrvTypes::Target), 4);
    // The new names replace the old ones and do not add to them: float was the target name of code
    // 6 and is now unknown.
    QCOMPARE(OrvTypes::typeFromName("float", OrvTypes::Target), 7);
    // The other two environments keep their fixed names.
    QCOMPARE(OrvTypes::typeName(6, OrvTypes::Simulation), std::string("double"));
    QCOMPARE(OrvTypes::typeName(6, OrvTypes::Model), std::string("REAL"));

    OrvTypes::resetTargetTypeNames();
    QCOMPARE(column(OrvTypes::Target), DefaultTargetNames);
}

// "word32" names both code 2 and code 5. Looking it up gives 2, so code 5 cannot be recovered from
// its own name with such a types file.
void TestOrvTypes::duplicateTargetNameGivesLowerCode()
{
    QTemporaryDir dir;
    OrvTypes::setTargetTypeNames(
        typesFile(dir, {"int8_t", "int16_t", "word32", "uint8_t", "uint16_t", "word32", "float"}));
    QCOMPARE(OrvTypes::typeFromName("word32", OrvTypes::Target), 2);
}

void TestOrvTypes::unknownEnvironmentIsInternalError()
{
    // The values directly beside the valid environments. The failing call is made in a child
    // process, since SIGABRT would otherwise end the test program and lose the remaining results.
    for (const int environment : {3, -1}) {
        const OrvTest::ChildResult r = OrvTest::runInChild([environment] { OrvTypes::typeName(0, environment); });
        QVERIFY(r.signaled);
        QCOMPARE(r.signal, SIGABRT);
        // The message contains the asserted condition as written in the source, so rewording that
        // condition, even only renaming its variable, means changing this text too.
        QVERIFY2(r.standardError.contains(
                     "e == OrvTypes::Model || e == OrvTypes::Simulation || e == OrvTypes::Target"),
                 r.standardError.constData());
    }
    const OrvTest::ChildResult r = OrvTest::runInChild([] { OrvTypes::typeFromName("REAL", 3); });
    QVERIFY(r.signaled);
}

ORV_TEST_MAIN(TestOrvTypes)
#include "tst_orvtypes.moc"
