/*
 * Checks how InstallConfiguration derives its file path from the environment, reads the compiler
 * entry and reports failures. The variable belongs to the whole process, so a test sets it before
 * constructing a configuration and cleanup() removes it again after every test function and data
 * row. The load tests put their file into one temporary folder that lives as long as the test
 * object.
 */
#include "Common/InstallConfiguration.h"

#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QTemporaryDir>

// The installation's configuration file, found through ZAZAVAVUDO.
class TestInstallConfiguration : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pathFromTheEnvironment_data();
    void pathFromTheEnvironment();
    void load_data();
    void load();
    void missingFile();
    void oneInstance();

private:
    QTemporaryDir dir_;
};

void TestInstallConfiguration::init()
{
    QVERIFY(dir_.isValid());
}

// Runs even when a check has failed, so the "unset" row does not inherit a folder from the rows
// before it.
void TestInstallConfiguration::cleanup()
{
    qunsetenv("ZAZAVAVUDO");
}

void TestInstallConfiguration::pathFromTheEnvironment_data()
{
    QTest::addColumn<QByteArray>("folder"); // "-": the variable is unset
    QTest::addColumn<QString>("path");
    QTest::newRow("folder") << QByteArray("/opt/orvane") << "/opt/orvane/Configuration.ini";
    QTest::newRow("trailing separators") << QByteArray("/opt/orvane//") << "/opt/orvane/Configuration.ini";
    QTest::newRow("relative") << QByteArray("install") << "install/Configuration.ini";
    // Without the variable the folder part is empty and the separator remains, which leaves a path
    // in the root folder.
    QTest::newRow("unset") << QByteArray("-") << "/Configuration.ini";
}

void TestInstallConfiguration::pathFromTheEnvironment()
{
    QFETCH(QByteArray, folder);
    QFETCH(QString, path);
    if (folder != "-")
        qputenv("ZAZAVAVUDO", folder);
    QCOMPARE(InstallConfiguration().filePath(), path);
}

// Success depends on the key being there, not on its value: "Compiler =" loads, a file without the
// key does not. A missing key leaves the error text empty, so load() has to be checked by its
// result; a malformed line does supply a text.
void TestInstallConfiguration::load_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("compiler");
    QTest::addColumn<QString>("error");
    QTest::newRow("compiler") << QByteArray("# installed\nVersion = 2.1\nCompiler = /usr/bin/g++ \n") << true
                              << "/usr/bin/g++" << "";
    QTest::newRow("empty compiler") << QByteArray("Compiler =") << true << "" << "";
    QTest::newRow("no compiler") << QByteArray("Version = 2.1\n") << false << "" << "";
    QTest::newRow("malformed") << QByteArray("Compiler\n") << false << "" << "Expected '=' char";
}

void TestInstallConfiguration::load()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(QString, compiler);
    QFETCH(QString, error);
    // Each row overwrites the same file, so no row sees the text of another.
    QVERIFY(OrvTest::writeFile(dir_.filePath(QStringLiteral("Configuration.ini")), text));
    qputenv("ZAZAVAVUDO", QFile::encodeName(dir_.path() + QLatin1Char('/')));
    InstallConfiguration configuration;
    QCOMPARE(configuration.load(), ok);
    QCOMPARE(configuration.compiler(), compiler);
    QCOMPARE(configuration.errorText(), error);
}

void TestInstallConfiguration::missingFile()
{
    // The folder is never created, so opening fails and the message must carry the full path and
    // the system's reason.
    qputenv("ZAZAVAVUDO", QFile::encodeName(dir_.filePath(QStringLiteral("absent"))));
    InstallConfiguration configuration;
    QVERIFY(!configuration.load());
    QCOMPARE(configuration.errorText(),
             QStringLiteral("Cannot read the file: %1 (No such file or directory)")
                 .arg(dir_.filePath(QStringLiteral("absent/Configuration.ini"))));
    QVERIFY(configuration.compiler().isEmpty());
}

void TestInstallConfiguration::oneInstance()
{
    QVERIFY(InstallConfiguration::instance());
    QCOMPARE(InstallConfiguration::instance(), InstallConfiguration::instance());
}

ORV_TEST_MAIN(TestInstallConfiguration)
#include "tst_installconfiguration.moc"
