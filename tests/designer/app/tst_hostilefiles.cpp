// The real LumetraGUI --generate on hostile and careless inputs: every one is
// refused with a message and exit status 255, never a crash, and leaves no
// output folder; a write that fails (a file size limit, as on a full disk)
// says why and leaves the earlier tree as it was.
#include "ChildProcess.h"
#include "DesignerProcess.h"
#include "EndingSignals.h"
#include "EndlessFifo.h"
#include "FileCalls.h"
#include "HeldLandingLock.h"
#include "NonRegularFiles.h"
#include "PanelFiles.h"
#include "PanelLinkPeer.h"
#include "Pictures.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "UnreadableNumbers.h"
#include "WaitFor.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <memory>

namespace {

const char Model[] = "<Kelvoran.functional:Model name=\"Plant\">\n"
                     "<block type=\"LUMETRAGUI_BLOCK\"><parameter symbol=\"gui_model\" value=\"panel.xml\"/></block>\n"
                     "</Kelvoran.functional:Model>\n";

// A message as qCritical prints it: quoted.
QString printed(const QString &message)
{
    return QStringLiteral("\"%1\"\n").arg(message);
}

// LumetraGUI --generate of model into output, in a child under a file size
// limit (none when 0) that keeps the default action of SIGXFSZ, and of the
// signals that end a program.
OrvTest::ChildResult generate(const QString &model, const QString &output, rlim_t sizeLimit = 0)
{
    const QByteArray program = LX_LUMETRAGUI_EXECUTABLE;
    const QByteArray modelPath = QFile::encodeName(model);
    const QByteArray panels = QFile::encodeName(QFileInfo(model).path());
    const QByteArray outputPath = QFile::encodeName(output);
    return OrvTest::runInChild([&] {
        std::signal(SIGXFSZ, SIG_DFL);
        OrvTest::defaultEndingSignals();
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

// LumetraGUI --generate of model into output, left running: the test
// signals it meanwhile.
std::unique_ptr<QProcess> startGenerate(const QString &model, const QString &output)
{
    std::unique_ptr<QProcess> process = std::make_unique<OrvTest::SignalledProcess>();
    process->start(QStringLiteral(LX_LUMETRAGUI_EXECUTABLE),
                   {QStringLiteral("--generate"), model, QStringLiteral("--cosPath"), QFileInfo(model).path(),
                    QStringLiteral("--outputPath"), output});
    return process;
}

// Whether process was ended by signal, or ended with the status that a shell
// gives for it.
bool endedBy(const QProcess &process, int signal)
{
    // QProcess gives a crashed process's signal as its exit code.
    if (process.exitStatus() == QProcess::CrashExit)
        return process.exitCode() == signal;
    return process.exitCode() == 128 + signal;
}

// The program's own lines of errors: sanitizer summaries may follow.
QStringList designerLines(const QByteArray &errors)
{
    return QString::fromLocal8Bit(errors)
        .split(QLatin1Char('\n'))
        .filter(QRegularExpression(QStringLiteral("^LumetraGUI: ")));
}

// The run's temporaries (staging folders and locks), which the next run
// removes.
bool isTemporary(const QString &entry)
{
    return entry.contains(QRegularExpression(QStringLiteral("(^|/)\\.orv-(staging-|landing\\.lock)")));
}

QMap<QString, QByteArray> withoutTemporaries(QMap<QString, QByteArray> entries)
{
    for (auto entry = entries.begin(); entry != entries.end();)
        entry = isTemporary(entry.key()) ? entries.erase(entry) : std::next(entry);
    return entries;
}

// The tree below folder with the time of its generation taken out of each
// file, and its folders only named: a tree of another run compares equal.
QMap<QString, QByteArray> undatedTree(const QString &folder)
{
    static const QRegularExpression date(QStringLiteral("generated on +: [^\\n]*"));
    QMap<QString, QByteArray> entries = OrvTest::NonRegular::entries(folder);
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        if (QFileInfo(folder + '/' + entry.key()).isDir())
            *entry = "folder";
        else
            *entry = QString::fromLatin1(*entry).replace(date, QStringLiteral("generated on")).toLatin1();
    }
    return entries;
}

// Adds a byte to every file below folder: a run over it rewrites each one.
bool alterEveryFile(const QString &folder)
{
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::Append) || file.write("\n") != 1)
            return false;
    }
    return true;
}

// An earlier tree of the example panels, the panels changed so that a run
// rewrites several files of it, the same tree with every file changed, and
// what an unkilled run over each tree makes and calls. Made once for every
// row that kills a run.
struct KilledRuns
{
    QTemporaryDir folder;
    QString model;
    QString earlier;                 // the earlier tree, copied for each run
    QString altered;                 // the earlier tree with every file changed
    QMap<QString, QByteArray> after; // an unkilled run's tree, undated, over either
    QStringList calls;               // its syncs and renames over the earlier tree
    QStringList alteredCalls;        // and over the altered one

    bool make()
    {
        const QString panels = folder.filePath(QStringLiteral("panels"));
        earlier = folder.filePath(QStringLiteral("earlier"));
        altered = folder.filePath(QStringLiteral("altered"));
        model = panels + QStringLiteral("/plant-model.xml");
        if (!folder.isValid() || !OrvTest::copyTree(QStringLiteral(LX_EXAMPLES_DIR "/panels"), panels) ||
            !generate(model, earlier).exited || !OrvTest::copyTree(earlier, altered) || !alterEveryFile(altered))
            return false;
        // Both panels get another input: their headers and sources change.
        const QByteArray ports[][2] = {{"pump-panel.xml", "starts"}, {"tank-panel.xml", "level"}};
        for (const auto &port : ports) {
            const QString path = panels + '/' + port[0];
            const QByteArray input = "<port name=\"" + port[1] + "\" type=\"integer-input\" scicosDesc=\"3 1\"/>";
            QByteArray panel = OrvTest::readFile(path);
            if (!panel.contains(input))
                return false;
            panel.replace(input, input + "\n    <port name=\"extra\" type=\"integer-input\" scicosDesc=\"3 1\"/>");
            if (!QFile::remove(path) || !OrvTest::writeFile(path, panel))
                return false;
        }
        QMap<QString, QByteArray> alteredAfter;
        if (!unkilledRun(earlier, QStringLiteral("unkilled"), &after, &calls)
            || !unkilledRun(altered, QStringLiteral("unkilled-altered"), &alteredAfter, &alteredCalls))
            return false;
        return alteredAfter == after;
    }

    // A run over a copy of tree, in folder name.
    bool unkilledRun(const QString &tree, const QString &name, QMap<QString, QByteArray> *made, QStringList *madeCalls)
    {
        const QString out = folder.filePath(name);
        const QString log = out + QStringLiteral(".log");
        if (!OrvTest::copyTree(tree, out))
            return false;
        OrvTest::ChildResult result;
        {
            const OrvTest::FileCalls watch(log);
            result = generate(model, out);
        }
        *made = undatedTree(out);
        *madeCalls = QString::fromLocal8Bit(OrvTest::readFile(log)).split('\n', Qt::SkipEmptyParts);
        return result.exited && result.exitCode == 0;
    }
};

// A sync of a file written aside, in its staging folder.
const QRegularExpression StagedFile(QStringLiteral("^sync-file .*/\\.orv-staging-[0-9a-f]{16}/"));

int callCount(const QStringList &calls, const QString &kind)
{
    return calls.filter(QRegularExpression('^' + kind + ' ')).size();
}

// Pictures that no decoder takes, each with its file name: a text named
// .png, a PNG cut short in its image data, an empty file.
QList<QPair<QString, QByteArray>> undecodablePictures()
{
    const QByteArray png = LxTest::pngPicture(64, 64);
    return {{QStringLiteral("text.png"), QByteArray("not a picture\n")},
            {QStringLiteral("cut.png"), png.left(png.size() / 2)},
            {QStringLiteral("empty.png"), QByteArray()}};
}

// An image element of that name showing picture.
QByteArray imageElement(const QString &name, const QString &picture)
{
    return QStringLiteral("<element type=\"image\"><name>%1</name><activeImagePath>%2</activeImagePath></element>\n")
        .arg(name, picture)
        .toUtf8();
}

// The lines of text that hold the quoted path.
int linesNaming(const QString &text, const QString &path)
{
    const QString quoted = QStringLiteral("\"%1\"").arg(path);
    int count = 0;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.contains(quoted))
            ++count;
    }
    return count;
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
    void undecodablePicturesStopGeneration_data();
    void undecodablePicturesStopGeneration();
    void refusedPicturesAreNamedOnce_data();
    void refusedPicturesAreNamedOnce();
    void outputFolderThatCannotBeMade();
    void failedWritesSayWhy();
    void failedRunKeepsTheEarlierTree_data();
    void failedRunKeepsTheEarlierTree();
    void manyPanelsWithinTheOpenFileLimit();
    void killedRunKeepsTheEarlierTree_data();
    void killedRunKeepsTheEarlierTree();
    void treeLandsWithoutSyncsBetweenItsRenames();
    void signalWhileWritingAsideLandsNothing_data();
    void signalWhileWritingAsideLandsNothing();
    void signalAmongTheRenamesEndsAfterThem_data();
    void signalAmongTheRenamesEndsAfterThem();
    void landingWaitGivesWayToSignals_data();
    void landingWaitGivesWayToSignals();

private:
    // Made at the first row that needs it, removed with the test.
    KilledRuns *killedRuns();
    std::unique_ptr<KilledRuns> killedRuns_;
};

KilledRuns *TestHostileFiles::killedRuns()
{
    if (!killedRuns_) {
        killedRuns_ = std::make_unique<KilledRuns>();
        if (!killedRuns_->make())
            killedRuns_->calls.clear();
    }
    return killedRuns_.get();
}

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

    // The properties file and the image are read from a regular file only: a
    // stream in their place is refused before it is opened.
    const QString files[][3] = {
        {"model.xml", "Cannot read the functional model \"{dir}/model.xml\": %1", ""},
        {"panel.xml", "GUI file missing or not valid: {dir}/panel.xml (%1)", ""},
        {"model.properties", "Cannot read {dir}/model.properties: %1",
         "Cannot read {dir}/model.properties: not a regular file"},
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

void TestHostileFiles::undecodablePicturesStopGeneration_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QByteArray>("bytes");
    for (const auto &picture : undecodablePictures())
        QTest::newRow(qPrintable(picture.first)) << picture.first << picture.second;
}

// A picture that reads but does not decode would be copied into a project
// that shows nothing: it stops the run as an unreadable one does, named in
// the one message, and nothing is written.
void TestHostileFiles::undecodablePicturesStopGeneration()
{
    QFETCH(QString, picture);
    QFETCH(QByteArray, bytes);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(picture);
    QVERIFY(OrvTest::writeFile(path, bytes));
    QVERIFY(OrvTest::writeFile(folder.filePath(QStringLiteral("model.xml")), Model));
    QVERIFY(OrvTest::writeFile(folder.filePath(QStringLiteral("panel.xml")),
                               LxTest::panelFile("<frame>" + imageElement(QStringLiteral("lamp"), picture) + "</frame>")));

    const OrvTest::ChildResult result = generate(folder.filePath(QStringLiteral("model.xml")), folder.filePath("out"));
    QVERIFY2(result.exited, qPrintable(QStringLiteral("signal %1").arg(result.signal)));
    QCOMPARE(result.exitCode, 255);
    const QString standardError = QString::fromLocal8Bit(result.standardError);
    QCOMPARE(linesNaming(standardError, path), 1);
    const QString message = QStringLiteral("Cannot decode the image \"%1\": Unable to read image data").arg(path);
    QVERIFY2(standardError.contains(printed(message)), qPrintable(standardError));
    QVERIFY(!QFileInfo::exists(folder.filePath("out")));
}

void TestHostileFiles::refusedPicturesAreNamedOnce_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("designer") << "--editor";
    QTest::newRow("player") << "--simulate";
}

// The designer and the player show nothing for a picture that they cannot
// read or decode, and name it once, however many elements show it. The
// designer runs until it is closed: the last element's picture, named last
// when the panel is read, tells that every element was read.
void TestHostileFiles::refusedPicturesAreNamedOnce()
{
    QFETCH(QString, mode);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QList<QPair<QString, QByteArray>> pictures = undecodablePictures();
    QByteArray elements;
    for (int round = 0; round < 3; ++round) {
        for (const auto &picture : pictures) {
            QVERIFY(OrvTest::writeFile(folder.filePath(picture.first), picture.second));
            elements += imageElement(QStringLiteral("%1 %2").arg(picture.first).arg(round), picture.first);
        }
    }
    const QString last = folder.filePath(QStringLiteral("missing.png"));
    elements += imageElement(QStringLiteral("last"), QStringLiteral("missing.png"));
    const QString panel = folder.filePath(QStringLiteral("panel.xml"));
    QVERIFY(OrvTest::writeFile(panel, LxTest::panelFile("<frame><size x=\"300\" y=\"300\"/>" + elements + "</frame>")));

    LxTest::DesignerProcess designer(QStringLiteral(LX_LUMETRAGUI_EXECUTABLE));
    if (mode == QLatin1String("--editor")) {
        designer.start({mode, panel});
        QVERIFY2(OrvTest::waitFor([&] { return linesNaming(designer.standardError(), last) > 0; }, 60000),
                 qPrintable(designer.standardError()));
    } else {
        LxTest::PanelLinkPeer peer;
        QVERIFY(peer.listen());
        designer.start({mode, panel, "--channel", peer.serverName()});
        QVERIFY(peer.waitForClient(60000));
        QCOMPARE(peer.exchange(2, {}).type, 4u);
        peer.closeClient();
        QVERIFY(designer.waitForFinished());
        QCOMPARE(designer.exitCode(), 0);
    }
    const QString standardError = designer.standardError();
    for (const auto &picture : pictures)
        QVERIFY2(linesNaming(standardError, folder.filePath(picture.first)) == 1, qPrintable(standardError));
    QVERIFY2(linesNaming(standardError, last) == 1, qPrintable(standardError));
}

// A file where the output folder or one above it goes stays as it is; the
// message names the folder that cannot be made and the system's reason.
void TestHostileFiles::outputFolderThatCannotBeMade()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("afile"));
    QVERIFY(OrvTest::writeFile(file, "a file"));
    QVERIFY(OrvTest::writeFile(folder.filePath(QStringLiteral("model.xml")), Model));
    QVERIFY(OrvTest::writeFile(folder.filePath(QStringLiteral("panel.xml")), LxTest::panelFile("<frame/>")));

    const OrvTest::ChildResult result = generate(folder.filePath(QStringLiteral("model.xml")), file + "/out");
    QVERIFY2(result.exited, qPrintable(QStringLiteral("signal %1").arg(result.signal)));
    QCOMPARE(result.exitCode, 255);
    const QString message = QStringLiteral("Cannot create output path: \"%1\": File exists").arg(file);
    QVERIFY2(result.standardError.contains(printed(message).toLocal8Bit()), result.standardError.constData());
    QCOMPARE(OrvTest::readFile(file), QByteArray("a file"));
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
                                    << "Cannot write \"{out}/gui_pump_panel.cpp\": Existing file "
                                       "{out}/gui_pump_panel.cpp is not writable";
    QTest::newRow("named pipe as the landing lock")
        << "landing lock"
        << "Cannot put the files in place in \"{out}\": its lock \"{out}/.orv-landing.lock\" is "
           "refused (it is a named pipe, not a regular file)";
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
    } else if (failure == QLatin1String("landing lock")) {
        QVERIFY(OrvTest::NonRegular::make(QStringLiteral("named pipe"), out + QStringLiteral("/.orv-landing.lock")));
    } else {
        const QString thing = folder.filePath(QStringLiteral("thing"));
        QVERIFY(OrvTest::NonRegular::make(failure, thing));
        QVERIFY(QFile::remove(out + QStringLiteral("/qt_gui.cpp")));
        QVERIFY(QFile::link(thing, out + QStringLiteral("/qt_gui.cpp")));
    }
    const QMap<QString, QByteArray> earlier = OrvTest::NonRegular::entries(folder.path());

    result = generate(model, out, sizeLimit);
    QVERIFY2(result.exited, qPrintable(QStringLiteral("signal %1").arg(result.signal)));
    QCOMPARE(result.exitCode, 255);
    message.replace(QLatin1String("{out}"), out);
    QVERIFY2(result.standardError.contains(message.toLocal8Bit()), result.standardError.constData());
    const QString change = OrvTest::treeChange(earlier, OrvTest::NonRegular::entries(folder.path()));
    QVERIFY2(change.isEmpty(), qPrintable(change));
}

// A model of 600 panels makes more files than a process may hold open at
// once under the usual limit: the run holds a few at a time.
void TestHostileFiles::manyPanelsWithinTheOpenFileLimit()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString panels = folder.filePath(QStringLiteral("panels"));
    QVERIFY(QDir().mkdir(panels));
    QByteArray model = "<Kelvoran.functional:Model name=\"Plant\">\n";
    const int count = 600;
    for (int i = 1; i <= count; ++i) {
        QVERIFY(QFile::copy(QStringLiteral(LX_EXAMPLES_DIR "/panels/tank-panel.xml"), panels + QStringLiteral("/p%1.xml").arg(i)));
        model += "<block type=\"LUMETRAGUI_BLOCK\" name=\"b" + QByteArray::number(i)
                 + "\"><parameter symbol=\"gui_model\" value=\"p" + QByteArray::number(i) + ".xml\"/></block>\n";
    }
    QVERIFY(OrvTest::writeFile(panels + QStringLiteral("/model.xml"), model + "</Kelvoran.functional:Model>\n"));

    rlimit saved;
    QVERIFY(getrlimit(RLIMIT_NOFILE, &saved) == 0);
    const rlimit limit = {qMin<rlim_t>(1024, saved.rlim_max), saved.rlim_max};
    QVERIFY(setrlimit(RLIMIT_NOFILE, &limit) == 0);
    const QString out = folder.filePath(QStringLiteral("out"));
    const OrvTest::ChildResult result = generate(panels + QStringLiteral("/model.xml"), out);
    QVERIFY(setrlimit(RLIMIT_NOFILE, &saved) == 0);
    QVERIFY2(result.exited && result.exitCode == 0, result.standardError.constData());

    const QMap<QString, QByteArray> written = OrvTest::NonRegular::entries(out);
    for (int i = 1; i <= count; ++i) {
        for (const char *suffix : {".h", ".cpp"}) {
            const QString name = QStringLiteral("gui_p%1").arg(i) + suffix;
            QVERIFY2(!written.value(name).isEmpty(), qPrintable(name));
        }
    }
    int files = 0;
    for (const QString &entry : written.keys()) {
        QVERIFY2(!isTemporary(entry), qPrintable(entry));
        files += QFileInfo(out + '/' + entry).isFile();
    }
    QCOMPARE(files, 1313);
}

void TestHostileFiles::killedRunKeepsTheEarlierTree_data()
{
    QTest::addColumn<int>("kill"); // OrvTest::FileCalls::Kill
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("altered"); // over the tree with every file changed

    const KilledRuns *runs = killedRuns();
    QVERIFY2(!runs->calls.isEmpty(), "the runs of the fixture failed");
    for (int n = 1; n <= callCount(runs->calls, QStringLiteral("sync-file")); ++n)
        QTest::addRow("sync %d", n) << int(OrvTest::FileCalls::AtSync) << n << false;
    for (int n = 1; n <= callCount(runs->calls, QStringLiteral("rename")); ++n)
        QTest::addRow("rename %d", n) << int(OrvTest::FileCalls::AtRename) << n << false;
    // Killed among the renames of every file: the folders whose files were
    // all in place by then do not change in the next run.
    const int renames = callCount(runs->alteredCalls, QStringLiteral("rename"));
    for (int quarter = 1; quarter <= 4; ++quarter) {
        const int n = renames * quarter / 4;
        QTest::addRow("every file changed, rename %d", n) << int(OrvTest::FileCalls::AtRename) << n << true;
    }
}

// A run over an earlier tree killed at each of its syncs, all of which come
// before any of its files is put in place, leaves the earlier tree byte for
// byte; killed at a rename of its last step, it may leave a mix. Either
// way the next run leaves the whole new tree and none of the temporaries, in
// any of its folders.
void TestHostileFiles::killedRunKeepsTheEarlierTree()
{
    QFETCH(int, kill);
    QFETCH(int, n);
    QFETCH(bool, altered);
    KilledRuns *runs = killedRuns();
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString out = folder.filePath(QStringLiteral("out"));
    QVERIFY(OrvTest::copyTree(altered ? runs->altered : runs->earlier, out));
    const QMap<QString, QByteArray> earlier = OrvTest::NonRegular::entries(out);

    OrvTest::ChildResult result;
    {
        const OrvTest::FileCalls watch(folder.filePath(QStringLiteral("calls.log")), OrvTest::FileCalls::Kill(kill), n);
        result = generate(runs->model, out);
    }
    QVERIFY2(result.signaled && result.signal == SIGKILL, result.standardError.constData());
    if (kill == OrvTest::FileCalls::AtSync) {
        const QString change = OrvTest::treeChange(earlier, withoutTemporaries(OrvTest::NonRegular::entries(out)));
        QVERIFY2(change.isEmpty(), qPrintable(change));
    }

    result = generate(runs->model, out);
    QVERIFY2(result.exited && result.exitCode == 0, result.standardError.constData());
    const QString change = OrvTest::treeChange(runs->after, undatedTree(out));
    QVERIFY2(change.isEmpty(), qPrintable(change));
}

// The files of a run are synced before the first of them is put in place;
// between that rename and the last one nothing is synced, and after it only
// the folders.
void TestHostileFiles::treeLandsWithoutSyncsBetweenItsRenames()
{
    const KilledRuns *runs = killedRuns();
    QVERIFY2(!runs->calls.isEmpty(), "the runs of the fixture failed");
    const QString out = runs->folder.filePath(QStringLiteral("unkilled/"));
    int first = -1;
    int last = -1;
    for (int i = 0; i < runs->calls.size(); ++i) {
        const QStringList call = runs->calls[i].split(' ');
        if (call.size() == 3 && call[0] == QLatin1String("rename") && call[2].startsWith(out) && !isTemporary(call[2])) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    QVERIFY2(first >= 0, qPrintable(runs->calls.join('\n')));
    for (int i = first; i < runs->calls.size(); ++i) {
        const QString &call = runs->calls[i];
        if (i < last)
            QVERIFY2(call.startsWith(QLatin1String("rename ")), qPrintable(runs->calls.join('\n')));
        else
            QVERIFY2(!call.startsWith(QLatin1String("sync-file ")), qPrintable(runs->calls.join('\n')));
    }
}

void TestHostileFiles::signalWhileWritingAsideLandsNothing_data()
{
    QTest::addColumn<bool>("last"); // at the sync of the last file written aside, else of the first

    QTest::newRow("at the first file's sync") << false;
    QTest::newRow("at the last file's sync") << true;
}

// A SIGTERM that comes while the run writes its files aside ends it by the
// signal before any of them lands: at the first file, no other file is
// written aside; at the last, the run still takes the landing lock and then
// puts nothing in place. The earlier tree stays as it was, without the
// run's temporaries.
void TestHostileFiles::signalWhileWritingAsideLandsNothing()
{
    QFETCH(bool, last);
    KilledRuns *runs = killedRuns();
    QVERIFY2(!runs->calls.isEmpty(), "the runs of the fixture failed");
    // The syncs of the files written aside, among those of the staging
    // folders' locks.
    const QStringList syncs = runs->calls.filter(QRegularExpression(QStringLiteral("^sync-file ")));
    const QStringList stagedSyncs = syncs.filter(StagedFile);
    QVERIFY2(stagedSyncs.size() > 1, qPrintable(syncs.join('\n')));
    const int n = syncs.indexOf(last ? stagedSyncs.last() : stagedSyncs.first()) + 1;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString out = folder.filePath(QStringLiteral("out"));
    QVERIFY(OrvTest::copyTree(runs->earlier, out));
    const QMap<QString, QByteArray> earlier = OrvTest::NonRegular::entries(out);
    const QString log = folder.filePath(QStringLiteral("calls.log"));

    OrvTest::ChildResult result;
    {
        OrvTest::FileCalls calls(log);
        calls.signalAtSync(n, SIGTERM);
        result = generate(runs->model, out);
    }
    QVERIFY2(result.signaled && result.signal == SIGTERM, result.standardError.constData());
    const QStringList made = QString::fromLocal8Bit(OrvTest::readFile(log)).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(made.filter(StagedFile).size(), syncs.mid(0, n).filter(StagedFile).size());
    const QString change = OrvTest::treeChange(earlier, OrvTest::NonRegular::entries(out));
    QVERIFY2(change.isEmpty(), qPrintable(change));
}

void TestHostileFiles::signalAmongTheRenamesEndsAfterThem_data()
{
    QTest::addColumn<int>("signal");

    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

// A SIGINT or SIGHUP that comes while the run puts its files in place
// (LumetraGUI handles them not) ends the program right after the last of
// them: the tree is the new one whole.
void TestHostileFiles::signalAmongTheRenamesEndsAfterThem()
{
    QFETCH(int, signal);
    KilledRuns *runs = killedRuns();
    QVERIFY2(!runs->calls.isEmpty(), "the runs of the fixture failed");
    QList<int> landing; // the renames, counted from 1, that put a file in place
    int renames = 0;
    for (const QString &line : qAsConst(runs->alteredCalls)) {
        const QStringList call = line.split(' ');
        if (call[0] != QLatin1String("rename"))
            continue;
        ++renames;
        if (call.size() == 3 && isTemporary(call[1]) && !isTemporary(call[2]))
            landing << renames;
    }
    QVERIFY2(landing.size() > 2, qPrintable(runs->alteredCalls.join('\n')));
    const int n = landing[landing.size() / 2];

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString out = folder.filePath(QStringLiteral("out"));
    QVERIFY(OrvTest::copyTree(runs->altered, out));
    const QString held = folder.filePath(QStringLiteral("held"));
    std::unique_ptr<QProcess> designer;
    {
        OrvTest::FileCalls calls(folder.filePath(QStringLiteral("calls.log")));
        calls.holdAtRename(n, held);
        designer = startGenerate(runs->model, out);
    }
    QVERIFY2(
        OrvTest::waitFor([&] { return QFileInfo::exists(held) || designer->state() == QProcess::NotRunning; }, 120000),
        "the run neither reached its hold nor ended");
    QVERIFY2(QFileInfo::exists(held), designer->readAllStandardError().constData());
    QVERIFY(::kill(pid_t(designer->processId()), signal) == 0);
    QVERIFY(QFile::remove(held));
    QVERIFY(OrvTest::waitForEnd(*designer, 120000));
    QVERIFY2(endedBy(*designer, signal), designer->readAllStandardError().constData());
    const QString change = OrvTest::treeChange(runs->after, undatedTree(out));
    QVERIFY2(change.isEmpty(), qPrintable(change));
}

void TestHostileFiles::landingWaitGivesWayToSignals_data()
{
    QTest::addColumn<bool>("live"); // the test's lock, else a user's file of the lock's name
    QTest::addColumn<int>("signal");

    QTest::newRow("a user's file, SIGINT") << false << SIGINT;
    QTest::newRow("a live run's lock, SIGTERM") << true << SIGTERM;
    QTest::newRow("a user's file, SIGHUP") << false << SIGHUP;
}

// A run that waits for the landing lock of the output folder says once what
// it waits for: the folder as given, its lock and what holds that, a run (its
// program and process id) or a file that names none. One SIGINT, SIGTERM or
// SIGHUP ends it at once, after it removed what it wrote aside and the folders that
// it made; the lock stays as it was.
void TestHostileFiles::landingWaitGivesWayToSignals()
{
    QFETCH(bool, live);
    QFETCH(int, signal);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString out = folder.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkdir(out));
    const QString lockPath = out + QStringLiteral("/.orv-landing.lock");
    const OrvTest::HeldLandingLock held(lockPath, live);
    QVERIFY(held.isTaken());
    const QString &holder = held.holder();
    const QMap<QString, QByteArray> before = OrvTest::NonRegular::entries(folder.path());
    const QString waiting =
        QStringLiteral("LumetraGUI: Waiting to put the files in place in \"%1\": its lock \"%2\" is taken (%3)")
            .arg(out, lockPath, holder);

    const std::unique_ptr<QProcess> designer =
        startGenerate(QStringLiteral(LX_EXAMPLES_DIR "/panels/plant-model.xml"), out);
    QByteArray errors;
    const auto collect = [&] { errors += designer->readAllStandardError(); };
    QVERIFY2(OrvTest::waitFor(
                 [&] {
                     collect();
                     return designer->state() == QProcess::NotRunning || errors.contains(": Waiting ");
                 },
                 120000),
             errors.constData());
    QVERIFY2(designer->state() == QProcess::Running, errors.constData());
    QVERIFY(::kill(pid_t(designer->processId()), signal) == 0);
    // Far within the two minutes of the wait.
    QVERIFY2(OrvTest::waitForEnd(*designer, 30000, collect), "the run still waits after the signal");
    QVERIFY2(endedBy(*designer, signal), errors.constData());
    QCOMPARE(designerLines(errors), QStringList{waiting});
    const QString change = OrvTest::treeChange(before, OrvTest::NonRegular::entries(folder.path()));
    QVERIFY2(change.isEmpty(), qPrintable(change));
}

ORV_TEST_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
