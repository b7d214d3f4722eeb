// End to end: LumetraGUI --generate on the example model, then qmake and make
// on the project with a small host program, which exchanges a value of every
// port type with both panels offscreen.
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run
{
    int status = -1;
    QString output;
};

Run run(const QString &program, const QStringList &arguments, const QString &folder, int timeoutMs)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        result.output = QStringLiteral("timed out: ") + program;
        return result;
    }
    result.output = QString::fromLocal8Bit(process.readAll());
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

} // namespace

class TestGeneratedProject : public QObject
{
    Q_OBJECT

private slots:
    void exampleBuildsAndExchanges();
    void generateErrorsGoToStderr();
};

// The project is generated into the same folder of the build tree on every
// run: make then compiles only what the generation changed, and ccache finds
// the library's objects under unchanged paths.
void TestGeneratedProject::exampleBuildsAndExchanges()
{
    const QString out = QStringLiteral(LX_GENERATED_PROJECT_DIR);
    QVERIFY(QDir().mkpath(out));
    const QString examples = QStringLiteral(LX_EXAMPLES_DIR "/panels");
    Run generated = run(QStringLiteral(LX_LUMETRAGUI_EXECUTABLE),
                        {"--generate", examples + "/plant-model.xml", "--cosPath", examples, "--outputPath", out},
                        out, 60000);
    QVERIFY2(generated.status == 0, qPrintable(generated.output));
    QFile::remove(out + "/Plant");
    for (const char *name : {"host.cpp", "data.h", "types.h"}) {
        QFile::remove(out + "/" + name);
        QVERIFY(QFile::copy(QStringLiteral(LX_CODEGEN_HOST_DIR "/") + name, out + "/" + name));
    }

    Run qmake = run(QStringLiteral("/usr/lib/qt5/bin/qmake"),
                    {"Plant.pro", "SOURCES+=host.cpp", "HEADERS+=data.h types.h", "QMAKE_CXX=ccache g++",
                     "QMAKE_LINK=g++", "CONFIG-=release", "CONFIG+=debug"},
                    out, 120000);
    QVERIFY2(qmake.status == 0, qPrintable(qmake.output));
    Run make = run(QStringLiteral("make"), {"-j4"}, out, 900000);
    QVERIFY2(make.status == 0, qPrintable(make.output.right(4000)));

    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    host.setProcessEnvironment(environment);
    host.setProcessChannelMode(QProcess::MergedChannels);
    host.start(out + "/Plant", QStringList());
    QVERIFY(host.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(host.readAll());
    QVERIFY2(host.exitCode() == 0 && output.contains(QLatin1String("OK\n")), qPrintable(output));
}

// The generate mode's failures are one quoted message each on stderr and
// exit status 255.
void TestGeneratedProject::generateErrorsGoToStderr()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QProcess designer;
    // Only the message: the leak checker's summary of suppressed reports stays off.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LSAN_OPTIONS"),
                       environment.value(QStringLiteral("LSAN_OPTIONS")) + QStringLiteral(":print_suppressions=0"));
    designer.setProcessEnvironment(environment);
    designer.start(QStringLiteral(LX_LUMETRAGUI_EXECUTABLE),
                   {"--generate", folder.filePath("missing.xml"), "--cosPath", folder.path(), "--outputPath",
                    folder.filePath("out")});
    QVERIFY(designer.waitForFinished(60000));
    QCOMPARE(designer.exitCode(), 255);
    QCOMPARE(QString::fromLocal8Bit(designer.readAllStandardError()),
             QStringLiteral("\"Cannot read the functional model \"%1\": No such file or directory\"\n")
                 .arg(folder.filePath("missing.xml")));
    QVERIFY(!QFileInfo::exists(folder.filePath("out")));
}

ORV_TEST_MAIN(TestGeneratedProject)
#include "tst_generatedproject.moc"
