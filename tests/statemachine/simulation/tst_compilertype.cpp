/*
 * Checks the table that translates compiler kinds to names and back, and the list of kinds offered
 * on this platform. The table starts empty and is filled by registerCompilerTypeNames(), so the
 * test of the empty table has to stay the first slot. The later tests that need names register
 * them themselves and so do not depend on each other.
 */
#include "simulation/CompilerType.h"

#include "TestEnvironment.h"

class TestCompilerType : public QObject
{
    Q_OBJECT
private slots:
    // Runs first: nothing has filled the table yet.
    void lookupsDoNotFillTheTable();
    void names_data();
    void names();
    void typeFromName_data();
    void typeFromName();
    void supportedTypesAreThoseOfThePlatform();
};

void TestCompilerType::lookupsDoNotFillTheTable()
{
    QCOMPARE(compilerTypeName(CompilerType::VC2008), QString());
    QCOMPARE(compilerTypeFromName(QStringLiteral("VC2008")), int(CompilerType::Unknown));
    // Asked a second time to show that neither lookup above has added an entry.
    QCOMPARE(compilerTypeName(CompilerType::VC2008), QString());
}

void TestCompilerType::names_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("1") << 1 << "VC2008";
    QTest::newRow("2") << 2 << "VC2010";
    QTest::newRow("3") << 3 << "VC2012";
    QTest::newRow("4") << 4 << "VC2013";
    QTest::newRow("5") << 5 << "VC2015";
    QTest::newRow("6") << 6 << "MinGW";
    QTest::newRow("7") << 7 << "GCC";
    // Numbers outside 1 to 7 have no name. 8 is also what the reverse lookup returns for an
    // unknown name.
    QTest::newRow("unknown") << 8 << "";
    QTest::newRow("zero") << 0 << "";
    QTest::newRow("negative") << -1 << "";
}

void TestCompilerType::names()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    registerCompilerTypeNames();
    registerCompilerTypeNames(); // a second call changes nothing
    const QString actual = compilerTypeName(type);
    QCOMPARE(actual, name);
    // QCOMPARE treats a null and an empty QString as equal, so that the name is not null needs its
    // own check.
    QVERIFY(!actual.isNull());
}

void TestCompilerType::typeFromName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::newRow("VC2008") << "VC2008" << 1;
    QTest::newRow("VC2015") << "VC2015" << 5;
    QTest::newRow("MinGW") << "MinGW" << 6;
    QTest::newRow("GCC") << "GCC" << 7;
    // Names match exactly: a different case or a blank at either end already makes the kind
    // unknown.
    QTest::newRow("lower case") << "vc2008" << 8;
    QTest::newRow("leading blank") << " VC2008" << 8;
    QTest::newRow("trailing blank") << "GCC " << 8;
    QTest::newRow("empty") << "" << 8;
    QTest::newRow("null") << QString() << 8;
    QTest::newRow("other") << "clang" << 8;
}

void TestCompilerType::typeFromName()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    registerCompilerTypeNames();
    QCOMPARE(compilerTypeFromName(name), type);
}

// The Windows kinds cannot run here: g++ is the one kind offered.
void TestCompilerType::supportedTypesAreThoseOfThePlatform()
{
    QCOMPARE(supportedCompilerTypes(), QVector<int>({CompilerType::GCC}));
}

ORV_TEST_MAIN(TestCompilerType)
#include "tst_compilertype.moc"
