/*
 * Runs the code generator on small models and panels and checks the text, images, library copy or
 * error message that results. Before each test and data row, init builds a new temporary folder
 * with lib/, panels/ and defaults/ and points the process-wide library and default image paths at
 * it. A generator test then adds its panels, model.xml and perhaps model.properties, calls
 * generate() and reads out/. Functions ending in _data supply the rows for the test of the same
 * name. One row starts the LumetraGUI program in a child process, and the last tests call the
 * library copy and file replacement functions directly.
 */
#include "codegen/CodeText.h"
#include "codegen/GeneratedFile.h"
#include "codegen/Generator.h"
#include "codegen/LibraryPath.h"
#include "codegen/PortVariable.h"

#include "appinfo/Version.h"

#include "Common/ImagePath.h"
#include "Common/SetupTypes.h"

#include "files/GeneratedFiles.h"

#include "ChildProcess.h"
#include "NonRegularFiles.h"
#include "PanelFiles.h"
#include "Pictures.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <memory>
#include <thread>

namespace {

// The small panel of the exact-text tests: one port of each kind that the
// exchange packs differently, one image element with a panel image and a
// default image.
const QByteArray SmallPanel =
    "  <inputs>\n"
    "    <port name=\"level\" type=\"real-input\"/>\n"
    "    <port name=\"alarm-on\" type=\"boolean-input\"/>\n"
    "    <port name=\"label\" type=\"string-input\" size=\"8\"/>\n"
    "  </inputs>\n"
    "  <outputs>\n"
    "    <port name=\"valve\" type=\"integer-output\"/>\n"
    "  </outputs>\n"
    "  <frame>\n"
    "    <name>Tank</name>\n"
    "    <size x=\"200\" y=\"100\"/>\n"
    "    <element type=\"image\">\n"
    "      <name>alarm</name>\n"
    "      <position x=\"10\" y=\"20\"/>\n"
    "      <size x=\"32\" y=\"32\"/>\n"
    "      <inputPort>alarm-on</inputPort>\n"
    "      <activeImagePath>img/led.png</activeImagePath>\n"
    "      <inactiveImagePath defaultFolder=\"true\">off.png</inactiveImagePath>\n"
    "    </element>\n"
    "  </frame>\n";

// The pictures of the small panel, and its panel picture changed.
QByteArray ledPicture()
{
    // The three pictures differ in size, 4, 5 and 6 pixels square, so comparing bytes shows which
    // one was written.
    return LxTest::pngPicture(4, 4);
}

QByteArray offPicture()
{
    return LxTest::pngPicture(5, 5);
}

QByteArray newLedPicture()
{
    return LxTest::pngPicture(6, 6);
}

// Writes one block for each entry of panels, repeats included, and a root without blocks for an
// empty list. The name and the panel paths go in unescaped, so callers must pass text that is
// valid inside an XML attribute.
QByteArray functionalModel(const QByteArray &name, const QStringList &panels)
{
    QByteArray text = "<?xml version=\"1.0\"?>\n<Kelvoran.functional:Model name=\"" + name + "\">\n";
    for (const QString &panel : panels)
        text += "  <block type=\"LUMETRAGUI_BLOCK\"><parameter symbol=\"gui_model\" value=\"" + panel.toUtf8()
                + "\"/></block>\n";
    return text + "</Kelvoran.functional:Model>\n";
}

// The file's text with the generation date masked.
QString generatedText(const QString &path)
{
    QString text = QString::fromUtf8(OrvTest::readFile(path));
    // Matches weekday, month, day, time and year; " +" allows for a day padded with a second
    // blank. Text that already holds "<date>" does not match and stays as it is, so both sides of
    // a comparison can go through this function.
    text.replace(QRegularExpression(QStringLiteral("(generated on      : )\\w+ \\w+ +\\d+ [0-9:]+ \\d+")),
                 QStringLiteral("\\1<date>"));
    return text;
}

// Inserts properties as it is: callers escape it for XML and end it with a newline.
QByteArray element(const QByteArray &type, const QByteArray &properties)
{
    return "    <element type=\"" + type + "\">\n" + properties + "    </element>\n";
}

// TMPDIR set to value while it lives, then as it was.
class TemporaryFolderVariable
{
public:
    // The old value is read in the initialiser list, before the body overwrites the variable.
    explicit TemporaryFolderVariable(const QString &value)
        : had_(qEnvironmentVariableIsSet("TMPDIR")), old_(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(value));
    }
    // had_ keeps an unset variable apart from one set to an empty text: old_ is empty in both
    // cases, and putting it back would leave an unset variable set.
    ~TemporaryFolderVariable()
    {
        if (had_)
            qputenv("TMPDIR", old_);
        else
            qunsetenv("TMPDIR");
    }
    // A copy would restore the variable a second time, at the end of its own life.
    TemporaryFolderVariable(const TemporaryFolderVariable &) = delete;
    TemporaryFolderVariable &operator=(const TemporaryFolderVariable &) = delete;

private:
    bool had_;
    QByteArray old_;
};

} // namespace

// Qt Test runs the private slots as tests, in the order of their declaration, and calls init
// before each test and each data row. Tests share no files, since folder_ is replaced every time.
class TestGenerator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void smallModel();
    void regenerationReplacesChangedImages();
    void modelWithoutPanels();
    void failures_data();
    void failures();
    void namesAreSanitised();
    void blankTextsAreGenerated_data();
    void blankTextsAreGenerated();
    void variableNames_data();
    void variableNames();
    void renamedTypesAreChecked_data();
    void renamedTypesAreChecked();
    void imagesOutsideTheirFolderAreRefused();
    void elementsKeptInsideAreNamed();
    void boundsKeepTheirPair_data();
    void boundsKeepTheirPair();
    void libraryCopy();
    void libraryCopyRefusesItsOwnTree();
    void copyNeverReadsWhatIsNoFile_data();
    void copyNeverReadsWhatIsNoFile();

private:
    // Takes a name relative to the test's folder; QTemporaryDir refuses an absolute one.
    QString path(const QString &name) const { return folder_->filePath(name); }
    bool write(const QString &name, const QByteArray &bytes);
    bool generate(const QString &model = QStringLiteral("model.xml"));
    OrvTest::ChildResult generateAsUser(const QString &temporaryFolder);

    std::unique_ptr<QTemporaryDir> folder_;
};

void TestGenerator::initTestCase()
{
    QCoreApplication::setApplicationVersion(versionString());
    // The generated qt_gui_init makes the same call before it builds its panels. Here once for the
    // whole run is enough, before the first panel is handled.
    SetupGUITypes();
}

void TestGenerator::init()
{
    // Assigning the new folder destroys the previous QTemporaryDir, which removes its directory
    // with everything in it. The next row therefore starts without the out/ of the row before.
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    QVERIFY(QDir().mkpath(path("lib/qmake")) && QDir().mkpath(path("panels/img")) && QDir().mkpath(path("defaults")));
    QVERIFY(write("lib/qmake/LxGUILib.pri", "# library\n"));
    // These two paths belong to the process, not to the folder. They are set again each time
    // because they name the folder just made, and because a "library" row of failures() points the
    // library path elsewhere.
    setLibraryPath(QDir(path("lib")));
    ImagePath::setDefaultBasePath(QDir(path("defaults")));
    QVERIFY(write("panels/img/led.png", ledPicture()));
    QVERIFY(write("defaults/off.png", offPicture()));
}

// Creates missing parent folders first, so "panels/a/tank.xml" needs no preparation. The result of
// mkpath is not looked at: without the folder, writing the file fails and gives false.
bool TestGenerator::write(const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path(name)).absolutePath());
    return OrvTest::writeFile(path(name), bytes);
}

// Uses a new Generator for each call, so a second call in one test shares only the files on disk
// with the first. init does not create out/, which lets failures() check that a failed run leaves
// none behind.
bool TestGenerator::generate(const QString &model)
{
    Generator generator(path(model), QDir(path("panels")), QDir(path("out")));
    return generator.generate();
}

// LumetraGUI --generate of model.xml into out/ with TMPDIR set to
// temporaryFolder, run as "nobody" when the test runs as root, with settings
// and runtime folders of its own.
OrvTest::ChildResult TestGenerator::generateAsUser(const QString &temporaryFolder)
{
    // Looked up only for root; nobody stays null for other users, or when there is no such
    // account, and the child then keeps the current user. The ids are copied at once because
    // getpwnam returns storage that a later call may overwrite.
    const passwd *nobody = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
    const uid_t uid = nobody ? nobody->pw_uid : ::geteuid();
    const gid_t gid = nobody ? nobody->pw_gid : ::getegid();
    // Everything the child needs is made before the fork.
    const QString home = path("home");
    // The empty name comes first, so that the home folder itself is created and handed over before
    // its subfolders. Without that entry mkpath would create it as a mere parent, still owned by
    // root. For an ordinary user the chown names the owner the folder already has.
    for (const char *name : {"", "/config", "/system", "/runtime"}) {
        const QByteArray folder = QFile::encodeName(home + QLatin1String(name));
        if (!QDir().mkpath(home + QLatin1String(name)) || ::chown(folder.constData(), uid, gid) != 0) {
            // qFail records the failure but does not leave the calling test, and the empty result
            // returned here cannot report it. The caller has to ask QTest::currentTestFailed().
            QTest::qFail("cannot make the user's folders", __FILE__, __LINE__);
            return {};
        }
    }
    // A runtime folder must be open to its owner only; Qt complains about other permissions.
    QFile::setPermissions(home + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The user reads the test's folder and writes out/ into it.
    QFile::setPermissions(folder_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                               QFile::WriteOther | QFile::ExeOther);
    const QByteArray program = LX_LUMETRAGUI_EXECUTABLE;
    const QByteArray model = QFile::encodeName(path("model.xml"));
    const QByteArray panels = QFile::encodeName(path("panels"));
    const QByteArray output = QFile::encodeName(path("out"));
    // Holds the encoded values in the parent, so that the child only has to pass on pointers to
    // finished strings.
    const std::pair<const char *, QByteArray> variables[] = {
        {"TMPDIR", QFile::encodeName(temporaryFolder)},
        {"HOME", QFile::encodeName(home)},
        {"XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/config"))},
        {"XDG_CONFIG_DIRS", QFile::encodeName(home + QStringLiteral("/system"))},
        {"XDG_RUNTIME_DIR", QFile::encodeName(home + QStringLiteral("/runtime"))},
    };
    // The environment is changed in the child alone; the test process keeps its own TMPDIR and
    // HOME.
    return OrvTest::runInChild([&] {
        for (const auto &variable : variables)
            ::setenv(variable.first, variable.second.constData(), 1);
        // The group goes first, since after setuid the process no longer has the right to change
        // it. Exit code 125 means that switching the user failed and 127 that the program could
        // not be started, as execv returns only on failure. _exit leaves out the exit handlers and
        // buffered output inherited from the test.
        if (nobody && (::setgid(gid) != 0 || ::setuid(uid) != 0))
            ::_exit(125);
        const char *arguments[] = {program.constData(), "--generate", model.constData(), "--cosPath",
                                   panels.constData(), "--outputPath", output.constData(), nullptr};
        ::execv(program.constData(), const_cast<char **>(arguments));
        ::_exit(127);
    }, OrvTest::ProgramChildBoundMs);
}


// Every generated file of a small model, as text; the same panel named by two
// blocks gives one module.
void TestGenerator::smallModel()
{
    QVERIFY(write("panels/tank.xml", LxTest::panelFile(SmallPanel)));
    QVERIFY(write("model.xml", functionalModel("Plant", {"tank.xml", "tank.xml"})));
    QVERIFY(generate());
    // The comparison is exact apart from the date, so a change to what the generator writes needs
    // the same change in the expected files.
    const QDir expected(QStringLiteral(LX_CODEGEN_EXPECTED_DIR));
    for (const QString name : {"gui_tank.h", "gui_tank.cpp", "qt_gui.h", "qt_gui.cpp", "gui_tank-resources.qrc",
                               "defaultResources.qrc", "Plant.pro"})
        QCOMPARE(generatedText(path(QStringLiteral("out/") + name)), generatedText(expected.filePath(name)));
    QCOMPARE(OrvTest::readFile(path("out/gui_tank-resources/img/led.png")), ledPicture());
    QCOMPARE(OrvTest::readFile(path("out/defaultResources/off.png")), offPicture());
    // The content that init gave the library file comes back from out/gui-lib, which shows that
    // the library was copied along.
    QCOMPARE(OrvTest::readFile(path("out/gui-lib/qmake/LxGUILib.pri")), QByteArray("# library\n"));
}

void TestGenerator::regenerationReplacesChangedImages()
{
    QVERIFY(write("panels/tank.xml", LxTest::panelFile(SmallPanel)));
    QVERIFY(write("model.xml", functionalModel("Plant", {"tank.xml"})));
    QVERIFY(generate());
    // out/ already holds the 4 by 4 picture from the first run. The second run has to notice the
    // different bytes and replace it, not keep a file because its name exists.
    QVERIFY(write("panels/img/led.png", newLedPicture()));
    QVERIFY(generate());
    QCOMPARE(OrvTest::readFile(path("out/gui_tank-resources/img/led.png")), newLedPicture());
}

void TestGenerator::modelWithoutPanels()
{
    // Each block misses a panel block by one detail: another type, the type in lower case, or the
    // symbol "gui_Model" with a capital M. None of the three files exists, so taking any of these
    // blocks for a panel would make the run fail as in the "missing panel" row.
    QVERIFY(write("model.xml", "<Kelvoran.functional:Model name=\"Empty\">"
                               "<block type=\"OTHER\"><parameter symbol=\"gui_model\" value=\"x.xml\"/></block>"
                               "<block type=\"lumetragui_block\"><parameter symbol=\"gui_model\" value=\"y.xml\"/></block>"
                               "<block type=\"LUMETRAGUI_BLOCK\"><parameter symbol=\"gui_Model\" value=\"z.xml\"/></block>"
                               "</Kelvoran.functional:Model>"));
    QVERIFY(generate());
    // Compares only the end of the project file, which leaves out its header. A model without
    // panels gets a project without Qt.
    QVERIFY(generatedText(path("out/Empty.pro"))
                .endsWith(QLatin1String("TEMPLATE = app\nTARGET = Empty\n\nCONFIG += console\nCONFIG -= app_bundle\n"
                                        "CONFIG -= qt\n\ninclude(gui-lib/qmake/NonQtBuild.pri)\n\n")));
    QVERIFY(!QFile::exists(path("out/qt_gui.h")));
    // The library is copied even though no panel uses it.
    QVERIFY(QFile::exists(path("out/gui-lib/qmake/LxGUILib.pri")));
}

// Each row gives the model text, one disturbance of the set-up and the exact message expected. The
// outer quotes in a message are part of the output.
void TestGenerator::failures_data()
{
    QTest::addColumn<QByteArray>("model");
    QTest::addColumn<QString>("setup"); // "properties" text, "blocker", "remove <file>" or "library <folder>"
    QTest::addColumn<QString>("message"); // %1: the test folder

    const QByteArray tank = functionalModel("Plant", {"tank.xml"});
    // An empty model text means that failures() writes no model.xml.
    QTest::newRow("missing model") << QByteArray() << QString()
        << "\"Cannot read the functional model \"%1/model.xml\": No such file or directory\"";
    QTest::newRow("not XML") << QByteArray("<a>") << QString()
        << "\"The functional model \"%1/model.xml\" is not well-formed XML (line 1: unexpected end of file)\"";
    QTest::newRow("other root") << QByteArray("<functional:Model name=\"Plant\"/>") << QString()
        << "\"\"%1/model.xml\" is not a functional model\"";
    QTest::newRow("model name no identifier") << functionalModel("my model", {}) << QString()
        << "\"The model name \"my model\" is not a C identifier\"";
    QTest::newRow("model without name") << QByteArray("<Kelvoran.functional:Model/>") << QString()
        << "\"The model name \"\" is not a C identifier\"";
    QTest::newRow("missing panel") << functionalModel("Plant", {"missing.xml"}) << QString()
        << "\"GUI file missing or not valid: %1/panels/missing.xml\"";
    // The type is misspelt "real-inptu". Were port x simply dropped, the 8 bytes of the real port
    // y would be read from offset 0, where the host puts x, and not from offset 8.
    QTest::newRow("panel with a port of unknown type") << functionalModel("Plant", {"skipped.xml"}) << QString()
        << "\"GUI file with ports of unknown types, which would shift the data of the ports after them: "
           "%1/panels/skipped.xml\"";
    // The folder does not count towards the identifier: both panels give "tank", and their modules
    // would have the same file names.
    QTest::newRow("one identifier for two panels") << functionalModel("Plant", {"a/tank.xml", "b/tank.xml"})
        << QString() << "\"The panels \"%1/panels/a/tank.xml\" and \"%1/panels/b/tank.xml\" both map to the identifier \"tank\"\"";
    // The dash makes "my-int" an expression, not a type name.
    QTest::newRow("type name") << tank << "int8-type=my-int\n"
        << "\"Invalid C type name in %1/model.properties: int8-type=\"my-int\"\"";
    // A plain file named out stands where the output folder should go.
    QTest::newRow("output folder") << tank << "blocker"
        << "\"Cannot create output path: \"%1/out\": File exists\"";
    QTest::newRow("panel image") << tank << "remove panels/img/led.png"
        << "\"The image \"img/led.png\" of \"alarm\" in %1/panels/tank.xml is missing: "
           "\"%1/panels/img/led.png\" cannot be read.\"";
    // Every panel is checked before the first file is written.
    QTest::newRow("value of the second panel") << functionalModel("Plant", {"tank.xml", "value.xml"}) << QString()
        << "\"Property \"yMinimum\" of \"plot\" in value.xml is nan, which C++ code cannot spell\"";
    QTest::newRow("value of the only panel") << functionalModel("Plant", {"value.xml"}) << QString()
        << "\"Property \"yMinimum\" of \"plot\" in value.xml is nan, which C++ code cannot spell\"";
    // The first panel is valid and the second is not, so a generator that wrote each panel as it
    // read it would leave files of tank.xml behind.
    QTest::newRow("second panel cut short") << functionalModel("Plant", {"tank.xml", "zcut.xml"}) << QString()
        << "\"GUI file missing or not valid: %1/panels/zcut.xml (Not well-formed XML (line 3: unexpected end of "
           "file))\"";
    QTest::newRow("no library") << tank << "library nolib" << "\"Folder not found: \"%1/nolib\"\"";
    QTest::newRow("default image") << tank << "remove defaults/off.png"
        << "\"The image \"off.png\" of \"alarm\" in %1/panels/tank.xml is missing: \"%1/defaults/off.png\" cannot "
           "be read. Images of the default library are looked for in \"%1/defaults\": the folder \"default-images\" "
           "that \"--setPath\" recorded, or else the one beside the program.\"";
}

// Each failure is one message and a failed run that writes nothing.
void TestGenerator::failures()
{
    QFETCH(QByteArray, model);
    QFETCH(QString, setup);
    QFETCH(QString, message);
    // All panels are written for every row; the model decides which of them are read.
    QVERIFY(write("panels/tank.xml", LxTest::panelFile(SmallPanel)));
    QVERIFY(write("panels/a/tank.xml", LxTest::panelFile(SmallPanel)));
    QVERIFY(write("panels/b/tank.xml", LxTest::panelFile(SmallPanel)));
    QVERIFY(write("panels/skipped.xml", LxTest::panelFile("<inputs><port name=\"x\" type=\"real-inptu\"/>"
                                                          "<port name=\"y\" type=\"real-input\"/></inputs>")));
    QVERIFY(write("panels/value.xml", LxTest::panelFile("<frame><element type=\"plot\"><name>plot</name>"
                                                        "<yMinimum>nan</yMinimum></element></frame>")));
    QVERIFY(write("panels/zcut.xml", "<gui version=\"1.6\">\n  <frame>\n    <name>cut"));
    if (!model.isEmpty())
        QVERIFY(write("model.xml", model));
    const bool blocker = setup == QLatin1String("blocker");
    // The words carry their argument after a blank: "remove " has 7 characters and "library " has
    // 8, so mid(7) turns "remove panels/img/led.png" into "panels/img/led.png". Any other text
    // that is not empty becomes model.properties.
    if (blocker)
        QVERIFY(write("out", "a file"));
    else if (setup.startsWith(QLatin1String("remove ")))
        QVERIFY(QFile::remove(path(setup.mid(7))));
    else if (setup.startsWith(QLatin1String("library ")))
        setLibraryPath(QDir(path(setup.mid(8))));
    else if (!setup.isEmpty())
        QVERIFY(write("model.properties", setup.toUtf8()));
    // The test fails if this message does not appear. arg() fills every %1 at once, which the rows
    // that name two paths rely on.
    QTest::ignoreMessage(QtCriticalMsg, message.arg(folder_->path()).toUtf8().constData());
    QVERIFY(!generate());
    // With the blocker, out must still be the plain file; in the other rows it must be neither
    // file nor folder, so nothing was written before the error.
    QCOMPARE(QFileInfo(path("out")).isFile(), blocker);
    QVERIFY(!QFileInfo(path("out")).isDir());
}

// Names from files reach the code only as identifiers, escaped literals and
// comment text that cannot end its comment.
void TestGenerator::namesAreSanitised()
{
    // The XML entities stand for a double quote and a line break inside port names, characters
    // that would end a C++ literal or break its line.
    const QByteArray panel =
        "  <inputs><port name=\"a&quot;b\\c\" type=\"integer-input\"/>"
        "<port name=\"x y&#10;z\" type=\"real-input\"/></inputs>\n"
        "  <frame>\n"
        + element("text", "      <name>t\xc3\xa4*/</name>\n      <initialText>say \"hi\"\\n</initialText>\n");
    QVERIFY(write("panels/odd */name.xml", LxTest::panelFile(panel + "  </frame>\n")));
    QVERIFY(write("model.xml", functionalModel("Plant", {"odd */name.xml"})));
    QVERIFY(generate());
    const QString source = generatedText(path("out/gui_name.cpp"));
    QVERIFY(source.contains("* Source code generated from    : odd * /name.xml\n"));
    // In the identifier the quote and the backslash each become an underscore; in the literal they
    // are escaped, so the port keeps its real name.
    QVERIFY(source.contains("Port *in_a_b_c = Port::createPort(\"integer-input\", \"a\\\"b\\\\c\", gui);\n"));
    // The line break appears as a three-digit octal escape. Such an escape ends after its third
    // digit, whereas a hexadecimal one would also take in hex digits that follow.
    QVERIFY(source.contains("Port *in_x_y_z = Port::createPort(\"real-input\", \"x y\\012z\", gui);\n"));
    // The name is "t", one non-ASCII letter, "*" and "/". Each character after the t becomes one
    // underscore, three in all, although the letter takes two bytes and so two escapes in the
    // literal checked next.
    QVERIFY(source.contains("Element *el_t___ = Element::createElement(\"text\");\n"));
    QVERIFY(source.contains("el_t___->setProperty(\"name\", QVariant::fromValue(QString(\"t\\303\\244*/\")));\n"));
    // The file holds a backslash and an n, two characters and no line break, so the backslash must
    // come out doubled.
    QVERIFY(source.contains("QVariant::fromValue(QString(\"say \\\"hi\\\"\\\\n\")));\n"));
    // A Q_ENUMS enumeration is no metatype: its value goes in as int.
    QVERIFY(source.contains("el_t___->setProperty(\"horizontalAlignment\", QVariant::fromValue(int(TextElement::"));
    QVERIFY(generatedText(path("out/gui_name.h"))
                .contains("void GUI_io_name(gui_handle gui, const int32 in_a_b_c, const real in_x_y_z);\n"));
}

void TestGenerator::blankTextsAreGenerated_data()
{
    QTest::addColumn<QByteArray>("text"); // as the panel file holds it
    QTest::addColumn<QString>("literal");
    QTest::newRow("three blanks") << QByteArray("   ") << "   ";
    // The tab is spelt as the octal escape \011, while the blank stays as it is.
    QTest::newRow("tab and blank") << QByteArray("\t ") << "\\011 ";
}

// A label's text of blanks reaches the generated code as it is in the file.
void TestGenerator::blankTextsAreGenerated()
{
    // XML readers commonly skip or trim text made only of white space, which would leave the label
    // with an empty literal or its default text.
    QFETCH(QByteArray, text);
    QFETCH(QString, literal);
    QVERIFY(write("panels/blank.xml",
                  LxTest::panelFile("  <frame>\n" + element("text", "      <name>label</name>\n      <initialText>" + text
                                                                       + "</initialText>\n")
                                    + "  </frame>\n")));
    QVERIFY(write("model.xml", functionalModel("Plant", {"blank.xml"})));
    QVERIFY(generate());
    const QString source = generatedText(path("out/gui_blank.cpp"));
    QVERIFY2(source.contains("el_label->setProperty(\"initialText\", QVariant::fromValue(QString(\"" + literal + "\")));\n"),
             qPrintable(source));
}

void TestGenerator::variableNames_data()
{
    QTest::addColumn<QStringList>("wanted");
    QTest::addColumn<QStringList>("names");
    // The second x finds in_x taken and gets in_x_1. The third name asks for x_1, which is now
    // taken as well, and so becomes in_x_1_1: made names count as used just like wanted ones.
    QTest::newRow("repeats") << QStringList{"x", "x", "x_1"} << QStringList{"in_x", "in_x_1", "in_x_1_1"};
    // Different port names can meet after the replacement of characters: both turn into a_b, so
    // the second one needs a number.
    QTest::newRow("dash") << QStringList{"a-b", "a_b"} << QStringList{"in_a_b", "in_a_b_1"};
    QTest::newRow("empty") << QStringList{"", ""} << QStringList{"in_port", "in_port_1"};
    // A name that starts with a digit gets "port" in front, while a leading underscore is kept and
    // follows the one of the prefix.
    QTest::newRow("digit") << QStringList{"2nd", "_x"} << QStringList{"in_port2nd", "in__x"};
    // The two bytes are one character in UTF-8, so they give one underscore after "in_".
    QTest::newRow("other characters") << QStringList{"a.b c", "\xc3\xa4"} << QStringList{"in_a_b_c", "in__"};
}

void TestGenerator::variableNames()
{
    QFETCH(QStringList, wanted);
    QFETCH(QStringList, names);
    // The scope remembers the names it has made, so the whole row goes through one scope and the
    // order of the names matters.
    VariableNameScope scope(QStringLiteral("in"));
    QStringList made;
    for (const QString &name : wanted)
        made << scope.makeName(name);
    QCOMPARE(made, names);
}

void TestGenerator::renamedTypesAreChecked_data()
{
    QTest::addColumn<QString>("temporaryFolder"); // TMPDIR, relative to the test's folder; empty: as the test runs
    QTest::addColumn<bool>("asUser"); // LumetraGUI --generate as a user who cannot write "/"
    QTest::newRow("temporary folder as it is") << QString() << false;
    // TMPDIR then names an existing plain file, in which not even root can create a temporary
    // file.
    QTest::newRow("TMPDIR names a file") << "model.xml" << false;
    // Qt puts a temporary file in "/" when TMPDIR names no folder.
    QTest::newRow("TMPDIR names no folder, a user's run") << "/nonexistent" << true;
}

// A renamed host type is checked against the bytes its port carries; reals
// always travel as qreal. The properties file is read where it is, with no
// copy: a temporary folder that cannot take one (a file, even for root; a
// folder that a user cannot write) changes nothing.
void TestGenerator::renamedTypesAreChecked()
{
    QFETCH(QString, temporaryFolder);
    QFETCH(bool, asUser);
    // Root could write to "/", and then the row would pass without testing anything.
    if (asUser && ::geteuid() == 0 && !::getpwnam("nobody"))
        QSKIP("root writes \"/\", and there is no user \"nobody\" to run as");
    // absoluteFilePath leaves "/nonexistent" as it is and puts "model.xml" into the test's folder.
    // The empty text must stay empty, as it means that TMPDIR is not touched.
    if (!temporaryFolder.isEmpty())
        temporaryFolder = QDir(folder_->path()).absoluteFilePath(temporaryFolder);
    QByteArray panel = SmallPanel;
    if (asUser) {
        // The program's own default images have no off.png.
        panel.replace(" defaultFolder=\"true\"", "");
        QVERIFY(write("panels/off.png", offPicture()));
    }
    QVERIFY(write("panels/tank.xml", LxTest::panelFile(panel)));
    QVERIFY(write("model.xml", functionalModel("Plant", {"tank.xml"})));
    // Renames two types. The int32-type line stands under a section and must have no effect: the
    // signature expected below still has int32 for out_valve. The unknown key "other" must not
    // disturb the run either.
    QVERIFY(write("model.properties", "real-type=double\nint8-type=signed char\nother=x\n[section]\nint32-type=long\n"));
    if (asUser) {
        const OrvTest::ChildResult run = generateAsUser(temporaryFolder);
        // generateAsUser may have recorded a failure without ending this test; going on would only
        // add a second, misleading one.
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(run.exited && run.exitCode == 0, run.standardError.constData());
    } else {
        // Declared outside the if so that it lives until generate() has returned; the old TMPDIR
        // is back at the end of this block.
        std::unique_ptr<TemporaryFolderVariable> variable;
        if (!temporaryFolder.isEmpty())
            variable = std::make_unique<TemporaryFolderVariable>(temporaryFolder);
        QVERIFY(generate());
    }
    const QString source = generatedText(path("out/gui_tank.cpp"));
    // The assertion for signed char is followed directly by the input part, so there is none for
    // double. That type needs no check on its size, because its value is first converted to the
    // qreal that travels.
    QVERIFY(source.contains("(gui_handle gui, const double in_level, const signed char in_alarm_on, "
                            "const uint8 in_label[8], int32 *out_valve)\n{\n"
                            "    static_assert(sizeof(signed char) == 1, \"signed char must have 1 byte(s) for port "
                            "in_alarm_on\");\n    // Input\n"));
    QVERIFY(source.contains("        const qreal value = in_level;\n"));
}

void TestGenerator::imagesOutsideTheirFolderAreRefused()
{
    // One path climbs out of the panel folder and the other is absolute. Both must be refused by
    // their form, so neither file has to exist.
    const QByteArray panel = "  <frame>\n"
        + element("image", "      <activeImagePath>../secret.png</activeImagePath>\n"
                           "      <inactiveImagePath>/etc/passwd</inactiveImagePath>\n")
        + "  </frame>\n";
    QVERIFY(write("panels/p.xml", LxTest::panelFile(panel)));
    QVERIFY(write("model.xml", functionalModel("Plant", {"p.xml"})));
    QTest::ignoreMessage(QtWarningMsg, "\"Image path \"../secret.png\" leaves the image folder; the image is left out.\"");
    QTest::ignoreMessage(QtWarningMsg, "\"Image path \"/etc/passwd\" leaves the image folder; the image is left out.\"");
    // A refused image costs a warning, not the run. With no image left, the code mentions no
    // ImagePath and the panel gets no resource file.
    QVERIFY(generate());
    QVERIFY(!generatedText(path("out/gui_p.cpp")).contains("ImagePath"));
    QVERIFY(!QFile::exists(path("out/gui_p-resources.qrc")));
}

// The code places an element that reaches out of its frame as the designer
// shows it, and the warning output names it.
void TestGenerator::elementsKeptInsideAreNamed()
{
    QByteArray panel = SmallPanel;
    // The frame is 200 by 100 and the image 32 by 32. At 190, 90 it would reach 222, 122, so it
    // moves to 200 - 32 = 168 and 100 - 32 = 68. The text to replace must match SmallPanel
    // exactly, or nothing moves.
    panel.replace("<position x=\"10\" y=\"20\"/>", "<position x=\"190\" y=\"90\"/>");
    QVERIFY(write("panels/tank.xml", LxTest::panelFile(panel)));
    QVERIFY(write("model.xml", functionalModel("Plant", {"tank.xml"})));
    // The line number counts lines of the panel file: a line added to SmallPanel before the
    // element changes this message.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(path("panels/tank.xml") + ": Element 1 \"alarm\" at line 13 kept "
                                                                           "inside the frame: position 190, 90 became "
                                                                           "168, 68"));
    QVERIFY(generate());
    const QString code = generatedText(path("out/gui_tank.cpp"));
    QVERIFY(code.contains("el_alarm->setProperty(\"position\", QVariant::fromValue(Coord2D(168, 68)));"));
    // Only the position gives way; the size stays as the file has it.
    QVERIFY(code.contains("el_alarm->setProperty(\"size\", QVariant::fromValue(Coord2D(32, 32)));"));
}

void TestGenerator::boundsKeepTheirPair_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QStringList>("order");
    // Setting 150 as the minimum first would run into the maximum of a new bar, so 300 has to be
    // set before it. The second row mirrors this: -150 as the maximum would run into the minimum,
    // so -300 goes first.
    QTest::newRow("above") << 150 << 300 << QStringList{"maximum", "minimum"};
    QTest::newRow("below") << -300 << -150 << QStringList{"minimum", "maximum"};
}

// Generated code restores a bounded pair in the order in which a new bar
// clamps neither bound.
void TestGenerator::boundsKeepTheirPair()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QStringList, order);
    const QByteArray bounds = QStringLiteral("      <minimum>%1</minimum>\n      <maximum>%2</maximum>\n")
                                  .arg(minimum).arg(maximum).toUtf8();
    QVERIFY(write("panels/p.xml", LxTest::panelFile("  <frame>\n" + element("filling-color-bar", bounds) + "  </frame>\n")));
    QVERIFY(write("model.xml", functionalModel("Plant", {"p.xml"})));
    QVERIFY(generate());
    const QString source = generatedText(path("out/gui_p.cpp"));
    // The element has no name, so its variable falls back to "port", as the empty names do in
    // variableNames.
    const QString line = QStringLiteral("el_port->setProperty(\"%1\", QVariant::fromValue(%2));");
    const int minimumAt = source.indexOf(line.arg("minimum").arg(minimum));
    const int maximumAt = source.indexOf(line.arg("maximum").arg(maximum));
    // indexOf gives -1 for a missing line, which would otherwise pass for the earlier position in
    // the comparison below.
    QVERIFY(minimumAt > 0 && maximumAt > 0);
    QCOMPARE(minimumAt < maximumAt, order.first() == QLatin1String("minimum"));
}

// Files of the tree replace their old copies, files only the target holds
// stay, links are not followed. A plain file where a folder of the tree goes
// stays, and so does every old copy: the files land together or not at all.
void TestGenerator::libraryCopy()
{
    QVERIFY(write("lib/Common/a.h", "new a"));
    QVERIFY(write("lib/GUI/b.h", "b"));
    QVERIFY(write("elsewhere/secret.h", "secret"));
    QVERIFY(QFile::link(path("elsewhere"), path("lib/linked")));
    QVERIFY(write("out/gui-lib/Common/a.h", "old a"));
    QVERIFY(write("out/gui-lib/Common/extra.h", "extra"));
    // A plain file blocks the folder that lib/GUI/b.h needs, while Common/a.h could be written
    // without trouble. This separates a write that stops half-way from one that changes nothing.
    QVERIFY(write("out/gui-lib/GUI", "a plain file"));
    GeneratedFiles files;
    QString error;
    // addLibraryCopy only collects the files here; writeFiles puts them on disk. The same list is
    // written twice below, so a failed write must leave it usable.
    QVERIFY2(addLibraryCopy(QDir(path("lib")), QDir(path("out")), files, &error), qPrintable(error));
    QVERIFY(!writeFiles(files, &error));
    QCOMPARE(error, QStringLiteral("Cannot create output path: \"%1\": File exists").arg(path("out/gui-lib/GUI")));
    QCOMPARE(OrvTest::readFile(path("out/gui-lib/Common/a.h")), QByteArray("old a"));
    QCOMPARE(OrvTest::readFile(path("out/gui-lib/GUI")), QByteArray("a plain file"));

    // With the obstacle gone, the same list has to go through completely.
    QVERIFY(QFile::remove(path("out/gui-lib/GUI")));
    QVERIFY2(writeFiles(files, &error), qPrintable(error));
    QCOMPARE(OrvTest::readFile(path("out/gui-lib/Common/a.h")), QByteArray("new a"));
    QCOMPARE(OrvTest::readFile(path("out/gui-lib/Common/extra.h")), QByteArray("extra"));
    QCOMPARE(OrvTest::readFile(path("out/gui-lib/GUI/b.h")), QByteArray("b"));
    QVERIFY(!QFileInfo::exists(path("out/gui-lib/linked")));
}

void TestGenerator::libraryCopyRefusesItsOwnTree()
{
    QVERIFY(write("lib/Common/a.h", "a"));
    GeneratedFiles files;
    QString error;
    // The copy would land in lib/Common/gui-lib, inside the tree being copied, and so become part
    // of its own source.
    QVERIFY(!addLibraryCopy(QDir(path("lib")), QDir(path("lib/Common")), files, &error));
    QCOMPARE(error, QStringLiteral("Cannot copy \"%1\" into itself: \"%2\"")
                        .arg(path("lib"), path("lib/Common/gui-lib")));
    // The refusal comes before anything is created, so the library stays as it was.
    QVERIFY(!QFileInfo::exists(path("lib/Common/gui-lib")));
}

void TestGenerator::copyNeverReadsWhatIsNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("null device") << "character device";
    QTest::newRow("named pipe that ends at once") << "named pipe";
}

// Read, a null device or a pipe that ends at once gives the bytes of an empty
// image: an equal copy to leave alone. It is never read, and the copy is
// refused as it names no regular file.
void TestGenerator::copyNeverReadsWhatIsNoFile()
{
    QFETCH(QString, kind);
    if (kind == QLatin1String("character device") && ::geteuid() != 0)
        QSKIP("only root makes a device node");
    // Has the same zero bytes that reading the device or the ended pipe would give. A comparison
    // by content would call the copy up to date and report success.
    QVERIFY(write("empty.png", QByteArray()));
    const QString target = path("copy.png");
    QVERIFY(OrvTest::NonRegular::make(kind, target));
    const QByteArray name = QFile::encodeName(target);
    // A pipe's reader waits in open() for a writer: this one ends at once.
    std::thread writer;
    if (kind == QLatin1String("named pipe")) {
        // Takes name by reference, so name must outlive the thread; the join below sees to that.
        // Its open() blocks until somebody opens the pipe for reading.
        writer = std::thread([&name] {
            const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
        });
    }
    QString error;
    // The result is kept and checked only after the join. A failing QVERIFY returns at once, and
    // destroying a thread that is still joinable ends the whole program.
    const bool copied = copyFileReplacing(path("empty.png"), target, &error);
    if (writer.joinable()) {
        // A reader of our own lets the writer's open() return.
        const int reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        // The reader stays open until the writer has finished, because the writer's open() needs
        // it. With O_NONBLOCK the reader's own open() does not wait. Had the copy opened the pipe
        // after all, the writer would already be through and the join would return at once.
        writer.join();
        ::close(reader);
    }
    QVERIFY(!copied);
    QCOMPARE(error, QStringLiteral("Cannot write \"%1\": it is a %2, not a regular file").arg(target, kind));
}

// The class with Q_OBJECT is declared in a source file, so its generated meta-object code has to
// be included here; Qt Test finds the slots through it.
ORV_TEST_MAIN(TestGenerator)
#include "tst_generator.moc"
