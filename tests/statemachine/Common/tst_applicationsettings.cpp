/*
 * Checks that ApplicationSettings stores its values where another run of the program finds them.
 * Since one process cannot prove that, the tests start the settings probe as a second process,
 * which reads or writes the same store and exchanges the values as JSON over its standard streams.
 * Both sides find the store through XDG_CONFIG_HOME, and init() empties that folder before each
 * test, so no test sees the values of another.
 */
#include "Common/ApplicationSettings.h"

#include "SettingsValues.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QSettings>

Q_DECLARE_METATYPE(SettingsValues)

namespace {

QString configHome()
{
    return QFile::decodeName(qgetenv("XDG_CONFIG_HOME"));
}

// Every file and folder below the settings folder.
QStringList configEntries()
{
    QStringList entries;
    QDir dir(configHome());
    // Lists the direct entries by name and does not descend, so a filled store shows up as the
    // single folder that holds it. Hidden entries count as well.
    for (const QFileInfo &entry : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        entries.append(entry.fileName());
    return entries;
}

SettingsValues someValues()
{
    // The first byte array contains a zero byte, so its length of 6 is given; without it the array
    // would end after four bytes.
    return {"/opt/gcc/bin/g++", "GCC", "/home/user/generated", {"/home/user/a.xml", "/home/user/b.xml"},
            QByteArray("\x01\xd9\xd0\xcb\x00\x02", 6), QByteArray(40, '\x7f')};
}

ApplicationSettings *initialisedSettings(ApplicationSettings &settings)
{
    settings.initialise(ApplicationSettings::OrganisationName, ApplicationSettings::ApplicationName);
    return &settings;
}

// Runs the settings probe, a separate process, with the same settings folder.
bool runProbe(const QString &mode, const QByteArray &input, QByteArray *output)
{
    QProcess probe;
    probe.setWorkingDirectory(OrvTest::environmentRoot());
    probe.start(QStringLiteral(ORV_SETTINGS_PROBE), {mode});
    if (!probe.waitForStarted())
        return false;
    probe.write(input);
    // The probe reads its input up to the end when writing, so without closing the channel it
    // would wait until the timeout.
    probe.closeWriteChannel();
    // Not finishing within 60 seconds, a crash and a non-zero exit code all count as failure, and
    // the probe's error text goes into the test log.
    if (!probe.waitForFinished(60000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
        qWarning("settings probe failed: %s", probe.readAllStandardError().constData());
        return false;
    }
    if (output)
        *output = probe.readAllStandardOutput();
    return true;
}

bool writeInOtherProcess(const SettingsValues &values)
{
    return runProbe("write", QJsonDocument(values.toJson()).toJson(), nullptr);
}

bool readInOtherProcess(SettingsValues *values)
{
    QByteArray output;
    if (!runProbe("read", QByteArray(), &output))
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(output);
    *values = SettingsValues::fromJson(document.object());
    // *values is overwritten even when the output was no JSON object; only the result tells
    // whether it can be used.
    return document.isObject();
}

} // namespace

class TestApplicationSettings : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void nothingHappensBeforeInitialise();
    void freshStoreGivesEmptyValues();
    void valuesReachTheNextRun_data();
    void valuesReachTheNextRun();
    void storeIsTheUserSettingsFile();
    void laterInitialiseIsIgnored();
};

void TestApplicationSettings::init()
{
    // The folder is made again straight away, so that configEntries() starts from an existing,
    // empty folder.
    QVERIFY(QDir(configHome()).removeRecursively());
    QVERIFY(QDir().mkpath(configHome()));
}

void TestApplicationSettings::nothingHappensBeforeInitialise()
{
    QCOMPARE(ApplicationSettings::instance(), ApplicationSettings::instance());
    QVERIFY(!ApplicationSettings::instance()->isInitialised());

    ApplicationSettings settings;
    QVERIFY(!settings.isInitialised());
    // Without initialise() the setters must do nothing, and the check that follows shows that not
    // even an empty file or folder appears.
    someValues().write(settings);
    QCOMPARE(configEntries(), QStringList());

    // Even a filled store reads empty.
    QVERIFY(writeInOtherProcess(someValues()));
    QCOMPARE(SettingsValues::read(settings), SettingsValues());
    QCOMPARE(SettingsValues::read(*ApplicationSettings::instance()), SettingsValues());
}

void TestApplicationSettings::freshStoreGivesEmptyValues()
{
    ApplicationSettings settings;
    initialisedSettings(settings);
    QVERIFY(settings.isInitialised());
    QCOMPARE(SettingsValues::read(settings), SettingsValues());
    QVERIFY(settings.compilerPath().isEmpty());
    QVERIFY(settings.recentFiles().isEmpty());
    QVERIFY(settings.windowGeometry().isEmpty());
    QVERIFY(settings.windowState().isEmpty());
}

void TestApplicationSettings::valuesReachTheNextRun_data()
{
    QTest::addColumn<SettingsValues>("values");
    QTest::newRow("typical") << someValues();
    // The test stores other values first, so a writer that skips empty values would leave the old
    // ones visible.
    QTest::newRow("empty values replace stored ones") << SettingsValues();

    SettingsValues awkward;
    awkward.compilerPath = QString::fromUtf8("/opt/compilers, \"new\"/g++ \xc3\xa9\xe2\x82\xac");
    // QSettings itself uses this text in INI files to mark an invalid value, so as a plain string
    // it has to be escaped.
    awkward.compilerType = "@Invalid()";
    awkward.destinationPath = "C:\\gen\\out;=[x]";
    // Covers the comma, which separates list items in the INI format, as well as an empty item and
    // outer spaces, which are easily lost.
    awkward.recentFiles = QStringList{"/a,b.xml", QString::fromUtf8("/\xe6\x97\xa5\xe6\x9c\xac.xml"), "", " spaced "};
    QByteArray allBytes;
    for (int byte = 0; byte < 256; ++byte)
        allBytes.append(char(byte));
    awkward.windowGeometry = allBytes;
    // A single zero byte must stay distinct from an empty array.
    awkward.windowState = QByteArray("\0", 1);
    QTest::newRow("awkward texts and bytes") << awkward;

    SettingsValues oneFile = someValues();
    oneFile.recentFiles = QStringList{"/only/one.xml"};
    QTest::newRow("one recent file") << oneFile;
    SettingsValues oneEmptyFile = someValues();
    // A list with one empty name must not come back as an empty list.
    oneEmptyFile.recentFiles = QStringList{""};
    QTest::newRow("one empty recent file") << oneEmptyFile;
}

void TestApplicationSettings::valuesReachTheNextRun()
{
    QFETCH(SettingsValues, values);
    ApplicationSettings here;
    initialisedSettings(here);

    // Written here, over earlier values, read by a later run.
    SettingsValues previous = someValues();
    // Three recent files where someValues() has two, so that an entry left over from the longer
    // list would be noticed.
    previous.recentFiles.append("/third.xml");
    previous.write(here);
    values.write(here);
    SettingsValues there;
    // The object here is still alive, so its values must have reached the file without waiting for
    // its destructor.
    QVERIFY(readInOtherProcess(&there));
    QCOMPARE(there, values);

    // Written by another run, read here.
    previous.write(here);
    QVERIFY(writeInOtherProcess(values));
    // The object was in use before the other process wrote, so it must pick up the new values and
    // not return its own earlier ones.
    QCOMPARE(SettingsValues::read(here), values);
}

void TestApplicationSettings::storeIsTheUserSettingsFile()
{
    ApplicationSettings settings;
    someValues().write(*initialisedSettings(settings));

    QCOMPARE(configEntries(), QStringList{"Vantreso"});
    const QString file = configHome() + "/Vantreso/Orvane RododaZoz.conf";
    QVERIFY(QFileInfo(file).isFile());
    // Reads the file through plain QSettings, which ties the file name, format and key names down;
    // changing any of them would lose the settings users already have.
    QSettings ini(file, QSettings::IniFormat);
    QStringList keys = ini.allKeys();
    keys.sort();
    QCOMPARE(keys, (QStringList{"CodeGeneration/CompilerPath", "CodeGeneration/CompilerType",
                                "CodeGeneration/DestinationPath", "Editor/RecentFiles",
                                "Editor/WindowGeometry", "Editor/WindowState"}));
    QCOMPARE(ini.value("CodeGeneration/CompilerPath").toString(), someValues().compilerPath);
    QCOMPARE(ini.value("Editor/WindowState").toByteArray(), someValues().windowState);
}

void TestApplicationSettings::laterInitialiseIsIgnored()
{
    ApplicationSettings settings;
    initialisedSettings(settings);
    // Had this call taken effect, the value set next would land in another store: a second folder
    // would appear and the probe would not find "/out".
    settings.initialise("Elsewhere", "Other");
    settings.setDestinationPath("/out");

    QCOMPARE(configEntries(), QStringList{"Vantreso"});
    SettingsValues there;
    QVERIFY(readInOtherProcess(&there));
    QCOMPARE(there.destinationPath, QString("/out"));
    QCOMPARE(settings.destinationPath(), QString("/out"));
}

ORV_TEST_MAIN(TestApplicationSettings)
#include "tst_applicationsettings.moc"
