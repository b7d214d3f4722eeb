// The real LumetraGUI --generate on hostile and careless inputs: every one is
// refused with a message and exit status 255, never a crash, and leaves no
// output folder; a write that fails (a file size limit, as on a full disk)
// says why and leaves the earlier tree as it was.
#include "ChildProcess.h"
#include "EndlessFifo.h"
#include "NonRegularFiles.h"
#include "PanelFiles.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "UnreadableNumbers.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

namespace {

const char Model[] = "<Kelvoran.functional:Model name=\"Plant\">\n"
                     "<block type=\"LUMETRAGUI_BLOCK\"><parameter symbol=\"gui_model\" value=\"panel.xml\"/></block>\n"
                     "</Kelvoran.functional:Model>\n";

// A message as qCritical prints it: quoted.
QString printed(const QString &message)
{
    return QStringLiteral("\"%1\"\n").arg(message);
}

// Every entry below folder, hidden ones too, with the bytes of a regular file
// or what another thing is.
QMap<QString, QByteArray> tree(const QString &folder)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        entries.insert(path.mid(folder.size() + 1), info.isFile() && !info.isSymLink()
                                                        ? OrvTest::readFile(path)
                                                        : OrvTest::NonRegular::identity(path).toUtf8());
    }
    return entries;
}

// LumetraGUI --generate of model into output, in a child under a file size
// limit (none when 0) that keeps the default action of SIGXFSZ.
OrvTest::ChildResult generate(const QString &model, const QString &output, rlim_t sizeLimit = 0)
{
    const QByteArray program = LX_LUMETRAGUI_EXECUTABLE;
    const QByteArray modelPath = QFile::encodeName(model);
    const QByteArray panels = QFile::encodeName(QFileInfo(model).path());
    const QByteArray outputPath = QFile::encodeName(output);
    return OrvTest::runInChild([&] {
        std::signal(SIGXFSZ, SIG_DFL);
        if (sizeLimit > 0) {
            const rlimit limit = {sizeLimit, sizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        const char *arguments[] = {program.constData(), "--generate", modelPath.constData(), "--cosPath",
                                   panels.constData(), "--outputPath", outputPath.constData(), nullptr};
        execv(program.constData(), const_cast<char **>(arguments));
        _exit(127);
    }, OrvTest::ProgramChildBoundMs);
}

} // namespace

class TestHostileFiles : public QObject
{
    Q_OBJECT

private slots:
    void refusedInputs_data();
    void refusedInputs();
    void oversizedFilesAreRefused_data();
    void oversizedFilesAreRefused();
    void failedWritesSayWhy();
    void failedRunKeepsTheEarlierTree_data();
    void failedRunKeepsTheEarlierTree();
};

void TestHostileFiles::refusedInputs_data()
{
    QTest::addColumn<QByteArray>("model");
    QTest::addColumn<QByteArray>("panel");
    QTest::addColumn<QString>("message"); // with the paths of {model} and {panel}

    const QString invalid = QStringLiteral("GUI file missing or not valid: {panel} (%1)");
    QTest::newRow("nested model") << "<Kelvoran.functional:Model name=\"Plant\">" + QByteArray("<a>").repeated(30000)
                                  << QByteArray()
                                  << QStringLiteral("The functional model \"{model}\" is refused: Node at line 1 is nested "
                                                    "deeper than 32 elements");
    QTest::newRow("nested panel") << QByteArray(Model) << LxTest::panelFile("<frame>" + QByteArray("<a>").repeated(30000))
                                  << invalid.arg(QStringLiteral("Node at line 2 is nested deeper than 32 elements"));
    QTest::newRow("large frame") << QByteArray(Model) << LxTest::panelFile("<frame width=\"40000\" height=\"40000\"/>")
                                 << invalid.arg(QStringLiteral("Size at line 2 is 40000 x 40000, larger than 16384 x 16384"));
    QTest::newRow("element of a negative width")
        << QByteArray(Model)
        << LxTest::panelFile("<frame><size x=\"200\" y=\"200\"/>\n<element type=\"panel\"><size x=\"-5\" y=\"0\"/>"
                             "</element>\n</frame>")
        << invalid.arg(QStringLiteral("Size at line 3 is -5 x 0, smaller than 0 x 0"));
    QTest::newRow("long string port")
        << QByteArray(Model)
        << LxTest::panelFile("<inputs><port name=\"s\" type=\"string-input\" size=\"2147483647\"/></inputs>")
        << invalid.arg(QStringLiteral("Port \"s\" at line 2 makes the input ports larger than 16777212 bytes"));
    QTest::newRow("wide plot window")
        << QByteArray(Model)
        << LxTest::panelFile("<frame><element type=\"plot\"><scrollWindow>300000000</scrollWindow></element></frame>")
        << invalid.arg(QStringLiteral("Property \"scrollWindow\" at line 2 is 300000000, larger than 1000000"));
    QTest::newRow("30,000 elements")
        << QByteArray(Model) << LxTest::panelFile("<frame>\n" + QByteArray("<element type=\"text\"/>\n").repeated(30000) + "</frame>")
        << invalid.arg(QStringLiteral("Element at line 2003 is more than the 2000 elements a frame may hold"));
    for (const LxTest::UnreadableNumber &number : LxTest::unreadableNumbers())
        QTest::newRow(number.name) << QByteArray(Model) << LxTest::panelFile(number.content) << invalid.arg(number.refusal);
    const QString names = QStringLiteral("GUI file with ports that share a name or have none: {panel} (%1)");
    QTest::newRow("two inputs of one name")
        << QByteArray(Model)
        << LxTest::panelFile("<inputs><port name=\"temp\" type=\"real-input\"/>\n"
                             "<port name=\"temp\" type=\"string-input\" size=\"8\"/></inputs>")
        << names.arg(QStringLiteral("Input port 2 \"temp\" at line 3 has the name of input port 1"));
    QTest::newRow("output without name")
        << QByteArray(Model) << LxTest::panelFile("<outputs><port name=\"\" type=\"real-output\"/></outputs>")
        << names.arg(QStringLiteral("Output port 1 at line 2 has no name"));
    QTest::newRow("input with a blank name")
        << QByteArray(Model)
        << LxTest::panelFile("<inputs><port name=\"   \" type=\"real-input\"/></inputs>\n"
                             "<frame><element type=\"needle\"><inputPort>   </inputPort></element></frame>")
        << names.arg(QStringLiteral("Input port 1 \"   \" at line 2 has a blank name"));
    QTest::newRow("not a number")
        << QByteArray(Model)
        << LxTest::panelFile("<frame><element type=\"plot\"><name>plot</name><yScaleType>Manual</yScaleType>"
                             "<yMinimum>nan</yMinimum></element></frame>")
        << QStringLiteral("Property \"yMinimum\" of \"plot\" in panel.xml is nan, which C++ code cannot spell");
    QTest::newRow("infinite")
        << QByteArray(Model)
        << LxTest::panelFile("<frame><element type=\"plot\"><name>plot</name><yScaleType>Manual</yScaleType>"
                             "<yMaximum>-inf</yMaximum></element></frame>")
        << QStringLiteral("Property \"yMaximum\" of \"plot\" in panel.xml is -inf, which C++ code cannot spell");
    QTest::newRow("dollar in an image name")
        << QByteArray(Model)
        << LxTest::panelFile("<frame><element type=\"image\"><name>lamp</name>"
                             "<activeImagePath>on$1.png</activeImagePath></element></frame>")
        << QStringLiteral("Property \"activeImagePath\" of \"lamp\" in panel.xml names the image \"on$1.png\": a \"$\" "
                          "in an image name breaks the qmake project");
}

void TestHostileFiles::refusedInputs()
{
    QFETCH(QByteArray, model);
    QFETCH(QByteArray, panel);
    QFETCH(QString, message);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString modelPath = folder.filePath(QStringLiteral("model.xml"));
    const QString panelPath = folder.filePath(QStringLiteral("panel.xml"));
    QVERIFY(OrvTest::writeFile(modelPath, model));
    QVERIFY(OrvTest::writeFile(panelPath, panel));
    QVERIFY(OrvTest::writeFile(folder.filePath(QStringLiteral("on$1.png")), "png"));

    QProcess designer;
    designer.start(QStringLiteral(LX_LUMETRAGUI_EXECUTABLE),
                   {"--generate", modelPath, "--cosPath", folder.path(), "--outputPath", folder.filePath("out")});
    QVERIFY(designer.waitForFinished(120000));
    QCOMPARE(designer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(designer.exitCode(), 255);
    const QString standardError = QString::fromLocal8Bit(designer.readAllStandardError());
    message.replace(QLatin1String("{model}"), modelPath).replace(QLatin1String("{panel}"), panelPath);
    // Qwt may warn of a bound before the message.
    QVERIFY2(standardError.contains(printed(message)), qPrintable(standardError));
    QVERIFY(!QFileInfo::exists(folder.filePath("out")));
}

void TestHostileFiles::oversizedFilesAreRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message"); // %1 (where it stands): why the file is refused; {dir}: the inputs' folder

    // The image is copied from a regular file only: a stream in its place is
    // refused before it is opened.
    const QString files[][3] = {
        {"model.xml", "Cannot read the functional model \"{dir}/model.xml\": %1", ""},
        {"panel.xml", "GUI file missing or not valid: {dir}/panel.xml (%1)", ""},
        {"model.properties", "Cannot read {dir}/model.properties: %1", ""},
        {"lamp.png", "Cannot read \"{dir}/lamp.png\": %1",
         "The image \"lamp.png\" of \"lamp\" in {dir}/panel.xml is missing: \"{dir}/lamp.png\" cannot be read."},
    };
    for (const auto &file : files) {
        for (const char *kind : {"sparse file", "/dev/zero", "endless FIFO"}) {
            const bool stream = qstrcmp(kind, "sparse file") != 0 && !file[2].isEmpty();
            QTest::addRow("%s, %s", qPrintable(file[0]), kind) << file[0] << kind << file[stream ? 2 : 1];
        }
    }
}

// Every file that the generation reads, the image that it copies too, is
// read no further than the limit: a regular file above it is refused before
// it is read, a stream once it has given more.
void TestHostileFiles::oversizedFilesAreRefused()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, message);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(OrvTest::writeFile(folder.filePath(QStringLiteral("model.xml")), Model));
    QVERIFY(OrvTest::writeFile(folder.filePath(QStringLiteral("panel.xml")),
                               LxTest::panelFile("<frame><element type=\"image\"><name>lamp</name>"
                                                 "<activeImagePath>lamp.png</activeImagePath></element></frame>")));
    QVERIFY(OrvTest::writeFile(folder.filePath(QStringLiteral("model.properties")), "real-type=double\n"));
    QVERIFY(OrvTest::writeFile(folder.filePath(QStringLiteral("lamp.png")), "png"));
    const QString path = folder.filePath(file);
    QVERIFY(QFile::remove(path));
    QScopedPointer<OrvTest::EndlessFifo> fifo;
    if (kind == QLatin1String("sparse file")) {
        QFile big(path);
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(64 * 1024 * 1024 + 1));
    } else if (kind == QLatin1String("/dev/zero")) {
        QVERIFY(QFile::link(kind, path));
    } else {
        fifo.reset(new OrvTest::EndlessFifo(path));
        QVERIFY(fifo->isValid());
    }
    const QString reason = kind == QLatin1String("sparse file")
                               ? QStringLiteral("the file holds 67108865 bytes, more than the 67108864 bytes allowed")
                               : QStringLiteral("the file holds more than the 67108864 bytes allowed");

    QProcess designer;
    designer.start(QStringLiteral(LX_LUMETRAGUI_EXECUTABLE),
                   {"--generate", folder.filePath("model.xml"), "--cosPath", folder.path(), "--outputPath",
                    folder.filePath("out")});
    QVERIFY(designer.waitForFinished(120000));
    QCOMPARE(designer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(designer.exitCode(), 255);
    const QString standardError = QString::fromLocal8Bit(designer.readAllStandardError());
    if (message.contains(QLatin1String("%1")))
        message = message.arg(reason);
    message.replace(QLatin1String("{dir}"), folder.path());
    QVERIFY2(standardError.contains(printed(message)), qPrintable(standardError));
}

// The process keeps the default action of SIGXFSZ (which would end it), and
// may write no file above 4 KiB: the generation fails with the system's
// reason instead of ending killed or reporting success over truncated files.
void TestHostileFiles::failedWritesSayWhy()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray examples = LX_EXAMPLES_DIR "/panels";
    const QByteArray program = LX_LUMETRAGUI_EXECUTABLE;
    const QByteArray output = QFile::encodeName(folder.filePath(QStringLiteral("out")));
    const OrvTest::ChildResult result = OrvTest::runInChild([&] {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit = {4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        const QByteArray model = examples + "/plant-model.xml";
        const char *arguments[] = {program.constData(), "--generate", model.constData(), "--cosPath",
                                   examples.constData(), "--outputPath", output.constData(), nullptr};
        execv(program.constData(), const_cast<char **>(arguments));
        _exit(127);
    }, OrvTest::ProgramChildBoundMs);
    QVERIFY2(result.exited, qPrintable(QStringLiteral("signal %1").arg(result.signal)));
    QCOMPARE(result.exitCode, 255);
    QVERIFY2(result.standardError.contains(": File too large\""), result.standardError.constData());
}

void TestHostileFiles::failedRunKeepsTheEarlierTree_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("message"); // {out}: the output folder

    QTest::newRow("size limit") << "size limit" << ": File too large";
    QTest::newRow("named pipe") << "named pipe"
                                << "Cannot write \"{out}/qt_gui.cpp\": it is a named pipe, not a regular file";
    QTest::newRow("link to a device node")
        << "character device" << "Cannot write \"{out}/qt_gui.cpp\": it is a character device, not a regular file";
    QTest::newRow("read-only file") << "read-only file"
                                    << "Cannot write \"{out}/gui_pump_panel.cpp\": Permission denied";
}

// A run over an earlier tree that fails in its middle, after some of its
// files were made, changes none of the earlier files: a new header beside an
// old source would no longer link. Nothing is left beside them either.
void TestHostileFiles::failedRunKeepsTheEarlierTree()
{
    QFETCH(QString, failure);
    QFETCH(QString, message);
    if (failure == QLatin1String("character device") && ::geteuid() != 0)
        QSKIP("only root makes a device node");
    if (failure == QLatin1String("read-only file") && ::geteuid() == 0)
        QSKIP("root writes a read-only file");

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString panels = folder.filePath(QStringLiteral("panels"));
    const QString out = folder.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkdir(panels));
    for (const char *name : {"plant-model.xml", "pump-panel.xml", "tank-panel.xml"})
        QVERIFY(QFile::copy(QStringLiteral(LX_EXAMPLES_DIR "/panels/") + name, panels + '/' + name));
    const QString model = panels + QStringLiteral("/plant-model.xml");
    OrvTest::ChildResult result = generate(model, out);
    QVERIFY2(result.exited && result.exitCode == 0, result.standardError.constData());

    // The panel gets another input: its header and source both change.
    const QString pump = panels + QStringLiteral("/pump-panel.xml");
    QByteArray panel = OrvTest::readFile(pump);
    const QByteArray starts = "<port name=\"starts\" type=\"integer-input\" scicosDesc=\"3 1\"/>";
    QVERIFY(panel.contains(starts));
    panel.replace(starts, starts + "\n    <port name=\"extra\" type=\"integer-input\" scicosDesc=\"3 1\"/>");
    QVERIFY(QFile::remove(pump) && OrvTest::writeFile(pump, panel));
    rlim_t sizeLimit = 0;
    if (failure == QLatin1String("size limit")) {
        sizeLimit = 4096;
    } else if (failure == QLatin1String("read-only file")) {
        QVERIFY(QFile::setPermissions(out + QStringLiteral("/gui_pump_panel.cpp"), QFile::ReadOwner));
    } else {
        const QString thing = folder.filePath(QStringLiteral("thing"));
        QVERIFY(OrvTest::NonRegular::make(failure, thing));
        QVERIFY(QFile::remove(out + QStringLiteral("/qt_gui.cpp")));
        QVERIFY(QFile::link(thing, out + QStringLiteral("/qt_gui.cpp")));
    }
    const QMap<QString, QByteArray> earlier = tree(folder.path());

    result = generate(model, out, sizeLimit);
    QVERIFY2(result.exited, qPrintable(QStringLiteral("signal %1").arg(result.signal)));
    QCOMPARE(result.exitCode, 255);
    message.replace(QLatin1String("{out}"), out);
    QVERIFY2(result.standardError.contains(message.toLocal8Bit()), result.standardError.constData());
    const QMap<QString, QByteArray> after = tree(folder.path());
    QCOMPARE(after.keys(), earlier.keys());
    for (auto entry = earlier.cbegin(); entry != earlier.cend(); ++entry)
        QVERIFY2(after.value(entry.key()) == entry.value(), qPrintable(entry.key()));
}

ORV_TEST_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
