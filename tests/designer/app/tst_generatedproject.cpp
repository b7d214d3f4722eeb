// End to end: LumetraGUI --generate on the example model, then qmake and make
// on the project with a small host program, which exchanges a value of every
// port type with both panels offscreen (without a display Qt aborts it, as
// the README says); and the same for a panel of every element type as the
// palette adds them, with their default images and a port of every type,
// built without a warning of the compiler or moc, beside a panel of every
// ranged element at the edges of int, which draws and sends the values of
// its file.
#include "commands/AddElementCommand.h"
#include "panelfile/GUIWriter.h"
#include "types/Resources.h"

#include "appinfo/Version.h"

#include "Common/SetupTypes.h"
#include "Elements/Element.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Ports/InputPort.h"
#include "Ports/StringInputPort.h"

#include "ChildProcess.h"
#include "EdgeRanges.h"
#include "PanelFiles.h"
#include "PanelFixtures.h"
#include "ProgramRun.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace {

using Run = OrvTest::ProgramRun;
using OrvTest::runProgram;

// qmake and make with the given settings and variables in the folder of a
// generated project, with the host's files added: the status and output of
// the first that failed, else of make.
Run buildProject(const QString &folder, const QString &project, const QStringList &sources, const QStringList &headers,
                 const QStringList &settings, const QStringList &makeVariables)
{
    Run qmake = runProgram(QStringLiteral("/usr/lib/qt5/bin/qmake"),
                    QStringList{project, "SOURCES+=" + sources.join(' '), "HEADERS+=" + headers.join(' '),
                                "QMAKE_CXX=ccache g++", "QMAKE_LINK=g++"} +
                        settings,
                    folder, 120000);
    if (qmake.status != 0)
        return qmake;
    return runProgram(QStringLiteral("make"), QStringList{"-j4"} + makeVariables, folder, 900000);
}

// The warnings in a build's output, one a line: the compiler's read
// "warning:", moc's "Warning:".
QString buildWarnings(const QString &output)
{
    QStringList warnings;
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String(": warning:"), Qt::CaseInsensitive))
            warnings << line;
    }
    return warnings.join(QLatin1Char('\n'));
}

Run runOffscreen(const QString &program)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, QStringList());
    Run result;
    if (!process.waitForFinished(60000))
        return result;
    result.output = QString::fromLocal8Bit(process.readAll());
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

// What C++ reads as trigraphs where they are on, and warns of where they are
// off: port names and texts that hold them are spelled so that neither
// happens.
const char Trigraphs[] = "?\?= ?\?/ ?\?' ?\?( ?\?) ?\?! ?\?< ?\?> ?\?- ?\?\?=";

// A port of every type, and every input type once more after a text port:
// the exchange code copies a text in one piece, and the compiler follows the
// buffer's bounds from that copy to the next value. Each name holds a trigraph.
void addEveryPort(GUI *gui)
{
    int count = 0;
    const auto add = [&](const Type &type) {
        const bool input = type.metaObject->inherits(&InputPort::staticMetaObject);
        LxTest::addPort(input ? gui->inputPortsList() : gui->outputPortsList(), type.typeName,
                        QStringLiteral("p%1 ?\?=").arg(++count), 24);
        return input;
    };
    const Type text(QStringLiteral("string-input"), &StringInputPort::staticMetaObject);
    for (const Type &type : Port::portTypes()) {
        if (add(type)) {
            add(text);
            add(type);
        }
    }
}

// A panel with one element of every type, added as the palette adds them
// with the type's defaults, side by side, and a port of every type; the
// frame's name and the text label's text hold trigraphs.
std::unique_ptr<GUI> everyElementPanel(const QString &path)
{
    std::unique_ptr<GUI> gui(new GUI(path));
    addEveryPort(gui.get());
    gui->frame()->setName(QStringLiteral("Every element ") + Trigraphs);
    gui->frame()->setSize(Coord2D(1000, 900));
    QPoint place(10, 10);
    int rowHeight = 0;
    for (const Type &type : Element::elementTypes()) {
        const Coord2D size = Resources::instance()->defaultSize(type.typeName);
        if (place.x() + size.x() > 990) {
            place = QPoint(10, place.y() + rowHeight + 10);
            rowHeight = 0;
        }
        AddElementCommand(gui->frame(), type.typeName, QRect(place, QSize(size.x(), size.y()))).redo();
        place.rx() += size.x() + 10;
        rowHeight = qMax(rowHeight, size.y());
        if (type.typeName == QLatin1String("text"))
            gui->frame()->elements().last()->setProperty("initialText", QString::fromLatin1(Trigraphs));
    }
    return gui;
}

bool hasImage(const Element *element)
{
    for (const QMetaProperty &property : element->propertiesList()) {
        if (!property.read(element).value<ImagePath>().path().isEmpty())
            return true;
    }
    return false;
}

// Draws every window and prints the values that the edge-ranges panel sends
// (edge_io.h names its outputs), one line.
const char EveryHost[] = R"(#include "edge_io.h"
#include "gui_edge_ranges.h"
#include "gui_every_element.h"
#include "qt_gui.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

static gui_handle panel;
static gui_handle edges;

extern "C" void Every_gui_init(void)
{
    panel = GUI_create_every_element();
    edges = GUI_create_edge_ranges();
}

extern "C" void Every_gui_dispose(void)
{
    GUI_dispose_every_element(panel);
    GUI_dispose_edge_ranges(edges);
}

int main(int argc, char *argv[])
{
    qt_gui_init(argc, argv);
    QTimer::singleShot(0, [] {
        int32 out[EDGE_OUTPUTS] = {0};
        EDGE_IO(edges, out);
        QApplication::processEvents();
        for (QWidget *window : QApplication::topLevelWidgets())
            window->grab();
        EDGE_IO(edges, out);
        std::printf("edges:");
        for (int i = 0; i < EDGE_OUTPUTS; ++i)
            std::printf(" %d", int(out[i]));
        std::printf("\nOK\n");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    const int status = qt_gui_run();
    qt_gui_end();
    return status;
}
)";

// The edge-ranges panel's outputs for the host: their count and the call of
// its exchange function that fills an array of them.
QByteArray edgeIoHeader()
{
    const int count = LxTest::edgeRangesOutputs().size() / 4;
    QByteArray arguments;
    for (int i = 0; i < count; ++i)
        arguments += ", &(out)[" + QByteArray::number(i) + "]";
    return "#define EDGE_OUTPUTS " + QByteArray::number(count) +
           "\n#define EDGE_IO(handle, out) GUI_io_edge_ranges(handle" + arguments + ")\n";
}

// The line the host prints of the values that the edge-ranges panel sends.
QString edgeValuesLine()
{
    const QByteArray bytes = LxTest::edgeRangesOutputs();
    QString line = QStringLiteral("edges:");
    for (int i = 0; i < bytes.size(); i += 4)
        line += QStringLiteral(" %1").arg(qFromLittleEndian<qint32>(bytes.constData() + i));
    return line + QLatin1Char('\n');
}

} // namespace

class TestGeneratedProject : public QObject
{
    Q_OBJECT

private slots:
    void exampleBuildsAndExchanges();
    void everyElementTypeWithItsDefaults_data();
    void everyElementTypeWithItsDefaults();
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
    Run generated = runProgram(QStringLiteral(LX_LUMETRAGUI_EXECUTABLE),
                        {"--generate", examples + "/plant-model.xml", "--cosPath", examples, "--outputPath", out},
                        out, 60000);
    QVERIFY2(generated.status == 0, qPrintable(generated.output));
    QFile::remove(out + "/Plant");
    for (const char *name : {"host.cpp", "data.h", "types.h"}) {
        QFile::remove(out + "/" + name);
        QVERIFY(QFile::copy(QStringLiteral(LX_CODEGEN_HOST_DIR "/") + name, out + "/" + name));
    }

    const Run built = buildProject(out, "Plant.pro", {"host.cpp"}, {"data.h", "types.h"},
                                   {"CONFIG-=release", "CONFIG+=debug"}, {});
    QVERIFY2(built.status == 0, qPrintable(built.output.right(4000)));

    const Run host = runOffscreen(out + "/Plant");
    QVERIFY2(host.status == 0 && host.output.contains(QLatin1String("OK\n")), qPrintable(host.output));

    // Without a display Qt aborts it, which a shell reports as status 134.
    const QByteArray plant = QFile::encodeName(out + "/Plant");
    const OrvTest::ChildResult headless = OrvTest::runInChild([&plant] {
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            ::unsetenv(name);
        ::execl(plant.constData(), plant.constData(), static_cast<char *>(nullptr));
        ::_exit(127);
    });
    QVERIFY2(headless.signaled && headless.signal == SIGABRT, headless.standardError.constData());
    QVERIFY2(headless.standardError.contains("could not connect to display"), headless.standardError.constData());
}

void TestGeneratedProject::everyElementTypeWithItsDefaults_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("makeVariables");
    // A release with the hardening flags that Debian's qmake feature of Qwt adds.
    QTest::newRow("the project's flags") << "every" << QStringList();
    // Only those, the language and the Qt modules' defines.
    QTest::newRow("-O2 -Wall -Wextra") << "every-O2"
                                       << QStringList{"CXXFLAGS=-O2 -Wall -Wextra -std=gnu++1z -fPIC $(DEFINES)"};
}

// Every element type added with its defaults shows its default pictures when
// played, and the panel generates with the default settings (the image
// library beside the program) into a project that builds without a warning
// and runs; the edge-ranges panel in it draws and sends the values of its
// file. Each set of flags has its own folder, emptied first: a warning
// shows only in the build that compiles its file (ccache, which replays the
// compiler's messages, still finds the objects under the same paths).
void TestGeneratedProject::everyElementTypeWithItsDefaults()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, makeVariables);
    QCoreApplication::setApplicationVersion(versionString());
    SetupGUITypes();
    Resources::init();
    const QString out = QStringLiteral(LX_GENERATED_PROJECT_DIR "-") + folder;
    QVERIFY(QDir(out).removeRecursively());
    QVERIFY(QDir().mkpath(out + "/panels"));
    std::unique_ptr<GUI> gui = everyElementPanel(out + "/panels/every-element.xml");
    QCOMPARE(gui->frame()->elements().size(), 18);
    QVERIFY(saveGUIFile(gui.get(), out + "/panels/every-element.xml"));

    gui->open();
    QVERIFY(QTest::qWaitForWindowExposed(gui->frame()->qFrame()));
    int pictures = 0;
    for (Element *element : gui->frame()->elements()) {
        if (!hasImage(element))
            continue;
        QVERIFY2(LxTest::showsAPicture(element->widget()), qPrintable(element->type()));
        ++pictures;
    }
    QCOMPARE(pictures, 9);
    gui.reset();

    // A panel without ports beside it: its exchange code has no values.
    GUI noPorts(out + "/panels/no-ports.xml");
    QVERIFY(saveGUIFile(&noPorts, out + "/panels/no-ports.xml"));
    // Every ranged element at the edges of int.
    QVERIFY(OrvTest::writeFile(out + "/panels/edge-ranges.xml", LxTest::panelFile(LxTest::edgeRangesPanel())));
    QVERIFY(OrvTest::writeFile(out + "/Every.xml", "<Kelvoran.functional:Model name=\"Every\">"
                                                    "<block type=\"LUMETRAGUI_BLOCK\"><parameter symbol=\"gui_model\" "
                                                    "value=\"every-element.xml\"/></block>"
                                                    "<block type=\"LUMETRAGUI_BLOCK\"><parameter symbol=\"gui_model\" "
                                                    "value=\"no-ports.xml\"/></block>"
                                                    "<block type=\"LUMETRAGUI_BLOCK\"><parameter symbol=\"gui_model\" "
                                                    "value=\"edge-ranges.xml\"/></block></Kelvoran.functional:Model>"));
    Run generated = runProgram(QStringLiteral(LX_LUMETRAGUI_EXECUTABLE),
                        {"--generate", out + "/Every.xml", "--cosPath", out + "/panels", "--outputPath", out}, out,
                        60000);
    QVERIFY2(generated.status == 0, qPrintable(generated.output));
    QFile::remove(out + "/Every");
    QVERIFY(OrvTest::writeFile(out + "/host.cpp", EveryHost));
    QVERIFY(OrvTest::writeFile(out + "/data.h", "void Every_gui_init(void);\nvoid Every_gui_dispose(void);\n"));
    QVERIFY(OrvTest::writeFile(out + "/edge_io.h", edgeIoHeader()));
    QFile::remove(out + "/types.h");
    QVERIFY(QFile::copy(QStringLiteral(LX_CODEGEN_HOST_DIR "/types.h"), out + "/types.h"));
    const Run built =
        buildProject(out, "Every.pro", {"host.cpp"}, {"data.h", "types.h", "edge_io.h"}, {}, makeVariables);
    QVERIFY2(built.status == 0, qPrintable(built.output.right(4000)));
    QVERIFY2(buildWarnings(built.output).isEmpty(), qPrintable(buildWarnings(built.output)));
    const Run program = runOffscreen(out + "/Every");
    QVERIFY2(program.status == 0 && program.output.contains(QLatin1String("OK\n")), qPrintable(program.output));
    QVERIFY2(program.output.contains(edgeValuesLine()), qPrintable(program.output));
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
