/*
 * Drives the compiler selection widget against a fake machine: a probe says which compilers exist,
 * the widget is built from the detection made with it, and the tests reach its child controls by
 * object name. The confirmed choice goes into the application settings, one instance shared by the
 * whole test program. A test that needs a stored choice must therefore write it before it builds
 * the widget, and init() empties both compiler settings between tests. Kinds are passed as the
 * numbers 1 to 7, while the radio buttons show them as names such as VC2013 or GCC.
 */
#include "simulation/CompilerSelectorWdg.h"
#include "simulation/ConfiguredCompiler.h"
#include "simulation/DetectedCompilers.h"

#include "Common/ApplicationSettings.h"

#include "FakeCompiler.h"
#include "FakeCompilerProbe.h"
#include "TestEnvironment.h"

#include <QAbstractButton>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

using OrvTest::FakeCompilerProbe;

namespace {

ApplicationSettings *settings()
{
    return ApplicationSettings::instance();
}

// A machine on which exactly the given kinds are detected.
DetectedCompilers machineWith(const QVector<int> &types)
{
    // On the heap because the shared pointer in the return statement takes it over and deletes it
    // with its last owner. It has to be filled before that, since the detection gets it as const.
    auto *probe = new FakeCompilerProbe;
    // Indexed by type - 1, so type 4 gives "12.0". The range test in the loop keeps the index
    // within 0 to 4.
    const char *const versions[] = {"9.0", "10.0", "11.0", "12.0", "14.0"};
    for (int type : types) {
        if (type >= 1 && type <= 5) {
            const QString product = QStringLiteral("C:\\VS%1").arg(type);
            // A registry value alone does not make a kind detected, cl.exe has to exist below it
            // too. Type 4 gets the product folder C:\VS4 and the file C:\VS4\VC\bin\cl.exe.
            probe->registry.insert(QStringLiteral("VisualStudio/%1/Setup/VS/ProductDir").arg(versions[type - 1]),
                                   product);
            probe->addPath(product + QStringLiteral("\\VC\\bin\\cl.exe"));
        } else if (type == 6) {
            // MinGW is looked for drive by drive, so the drive has to be listed as well as the
            // file.
            probe->drives << QStringLiteral("C:/");
            probe->addPath(QStringLiteral("C:\\MinGw\\bin\\g++.exe"));
        } else if (type == 7) {
            // GCC needs no file entry: what the probe finds on PATH is enough.
            probe->onPath.insert(QStringLiteral("g++"), QStringLiteral("/usr/bin/g++"));
        }
    }
    return DetectedCompilers(QSharedPointer<const CompilerProbe>(probe));
}

// What Select does with the widget: checks what is on screen and stores
// what passes; whether that is on disk.
bool checkAndStore(CompilerSelectorWdg &widget)
{
    // storeSelection() is not reached after a failed check, which is why the tests can expect
    // empty settings after a refused choice.
    return widget.checkSelection() && widget.storeSelection();
}

QStringList buttonTexts(const QGroupBox *box)
{
    // Callers compare the whole list, so the order in which findChildren() yields the buttons is
    // part of what they check.
    QStringList texts;
    for (const QRadioButton *button : box->findChildren<QRadioButton *>())
        texts << button->text();
    return texts;
}

// Gives an empty string both when no button is checked and when the box has no buttons at all.
QString checkedText(const QGroupBox *box)
{
    for (const QRadioButton *button : box->findChildren<QRadioButton *>()) {
        if (button->isChecked())
            return button->text();
    }
    return QString();
}

// Yields nullptr for a text that is not offered. The caller uses the result directly, so it may
// ask only for a kind its machine has.
QRadioButton *button(const QGroupBox *box, const QString &text)
{
    for (QRadioButton *button : box->findChildren<QRadioButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// The cells (row, column) of the grid's widgets, in adding order.
QVector<QPoint> cells(QGridLayout *grid)
{
    QVector<QPoint> result;
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        // QPoint takes x before y, so the column comes first: {1, 0} is the top cell of the second
        // column.
        result << QPoint(column, row);
    }
    return result;
}

// The controls of one widget, looked up once by object name and type. The widget keeps ownership,
// so a Parts must not be used after its widget is gone. findChild() gives nullptr when nothing
// matches, so renaming an object in the form means changing the name here too.
struct Parts
{
    explicit Parts(CompilerSelectorWdg *w)
        : autoBox(w->findChild<QGroupBox *>("autoCompilersGBox"))
        , customBox(w->findChild<QGroupBox *>("customCompilerGBox"))
        , path(w->findChild<QLineEdit *>("customCompilerPathLe"))
        , find(w->findChild<QToolButton *>("findCompilerBtn"))
        , autoGrid(w->findChild<QGridLayout *>("autoCompilersLayout"))
        , customGrid(w->findChild<QGridLayout *>("customCompilersLayout"))
    {
    }
    QGroupBox *autoBox;
    QGroupBox *customBox;
    QLineEdit *path;
    QToolButton *find;
    QGridLayout *autoGrid;
    QGridLayout *customGrid;
};

} // namespace

class TestCompilerSelectorWdg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void formTexts();
    void nothingDetected();
    void detectedCompilersFillColumnsOfThree();
    void confirmingADetectedCompiler();
    void restore_data();
    void restore();
    void customCompilerChecks_data();
    void customCompilerChecks();
    void customBoxSwitchesTheDetectedBox();
    void fileButtonFillsOnlyThePath();
    void storedChoicePassesTheStartUpCheck_data();
    void storedChoicePassesTheStartUpCheck();

private:
    // Supplies a path that the widget's check accepts as a compiler. It is a member so that it
    // lasts for all tests.
    OrvTest::FakeCompiler fake_;
};

void TestCompilerSelectorWdg::initTestCase()
{
    settings()->initialise(ApplicationSettings::OrganisationName, ApplicationSettings::ApplicationName);
    // A failure here stops the run before the first test, instead of letting the tests that need a
    // usable compiler fail one by one.
    QVERIFY(fake_.isValid());
}

// Qt Test calls this before each test function and each data row, so a choice stored by one row is
// not restored by the widget of the next.
void TestCompilerSelectorWdg::init()
{
    settings()->setCompilerType(QString());
    settings()->setCompilerPath(QString());
}

void TestCompilerSelectorWdg::formTexts()
{
    CompilerSelectorWdg widget(machineWith({7}));
    const Parts parts(&widget);
    QCOMPARE(widget.windowTitle(), QStringLiteral("Select Simulation Compiler"));
    QCOMPARE(parts.autoBox->title(), QStringLiteral("The following compilers have been automatically detected"));
    QCOMPARE(parts.customBox->title(), QStringLiteral("Custom compiler selection"));
    // The two blanks before "File" belong to the expected text, as QCOMPARE matches it exactly.
    QCOMPARE(widget.findChild<QLabel *>("label")->text(), QStringLiteral("Select Compiler  File"));
    QCOMPARE(widget.findChild<QLabel *>("label_2")->text(), QStringLiteral("Select Compiler Type"));
    QCOMPARE(parts.find->text(), QStringLiteral("..."));
    QVERIFY(widget.errorText().isEmpty());
}

void TestCompilerSelectorWdg::nothingDetected()
{
    CompilerSelectorWdg widget(machineWith({}));
    const Parts parts(&widget);
    QVERIFY(!parts.autoBox->isEnabled());
    QVERIFY(buttonTexts(parts.autoBox).isEmpty());
    // With nothing detected the custom box is the only way to choose, so it has no check mark that
    // could switch it off.
    QVERIFY(!parts.customBox->isCheckable());
    QCOMPARE(checkedText(parts.customBox), QStringLiteral("GCC"));
    QVERIFY(parts.path->text().isEmpty());

    QVERIFY(!checkAndStore(widget));
    // The path is empty here, which leaves two blanks in the message where it would stand.
    QCOMPARE(widget.errorText(), QStringLiteral("Compiler  not found"));
    QVERIFY(settings()->compilerType().isEmpty());
}

void TestCompilerSelectorWdg::detectedCompilersFillColumnsOfThree()
{
    CompilerSelectorWdg widget(machineWith({2, 4, 6, 7}));
    const Parts parts(&widget);
    QCOMPARE(buttonTexts(parts.autoBox), QStringList({"VC2010", "VC2013", "MinGW", "GCC"}));
    // The grid is filled downwards, three to a column: the first three kinds take rows 0 to 2 of
    // column 0 and the fourth starts column 1.
    QCOMPARE(cells(parts.autoGrid), QVector<QPoint>({{0, 0}, {0, 1}, {0, 2}, {1, 0}}));
    // Nothing is stored, so the first detected kind is preselected.
    QCOMPARE(checkedText(parts.autoBox), QStringLiteral("VC2010"));
    // A hand-chosen compiler can only be of a kind that runs here.
    QCOMPARE(buttonTexts(parts.customBox), QStringList({"GCC"}));
    QCOMPARE(checkedText(parts.customBox), QStringLiteral("GCC"));
}

void TestCompilerSelectorWdg::confirmingADetectedCompiler()
{
    settings()->setCompilerPath(QStringLiteral("/old/g++"));
    settings()->setCompilerType(QStringLiteral("clang")); // not restored
    CompilerSelectorWdg widget(machineWith({4, 7}));
    const Parts parts(&widget);
    // A stored path does not switch the custom box on when the kind stored with it is not a known
    // name.
    QVERIFY(parts.customBox->isCheckable() && !parts.customBox->isChecked());
    QVERIFY(parts.autoBox->isEnabled());
    parts.path->setText(QStringLiteral("/nonexistent")); // ignored while the box is unchecked
    button(parts.autoBox, QStringLiteral("GCC"))->setChecked(true);
    QVERIFY(checkAndStore(widget));
    QCOMPARE(settings()->compilerType(), QStringLiteral("GCC"));
    // Confirming a detected kind also clears the old path. If "/old/g++" stayed beside GCC, the
    // next widget would come up in custom mode, as in the row "custom GCC" of restore_data().
    QCOMPARE(settings()->compilerPath(), QString());
}

// The machine in restore() has VC2013 and GCC, so VC2013 is the fallback of the detected box, and
// GCC is the only button of the custom box.
void TestCompilerSelectorWdg::restore_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("autoChecked");
    QTest::addColumn<QString>("customChecked");
    QTest::addColumn<QString>("shownPath");
    QTest::addColumn<bool>("customMode");
    QTest::newRow("nothing stored") << "" << "" << "VC2013" << "GCC" << "" << false;
    QTest::newRow("detected kind") << "GCC" << "" << "GCC" << "GCC" << "" << false;
    QTest::newRow("kind no longer detected") << "MinGW" << "" << "VC2013" << "GCC" << "" << false;
    QTest::newRow("custom path of a kind not offered") << "MinGW" << "/gone/g++" << "VC2013" << "GCC" << "" << false;
    // The one row that ends in custom mode: it takes both a path and a kind the custom box offers.
    // The detected box then falls back to VC2013, although GCC is detected too.
    QTest::newRow("custom GCC") << "GCC" << "/opt/bin/g++" << "VC2013" << "GCC" << "/opt/bin/g++" << true;
    QTest::newRow("path without kind") << "" << "/opt/bin/g++" << "VC2013" << "GCC" << "" << false;
    QTest::newRow("path with unknown kind") << "Clang" << "/opt/bin/g++" << "VC2013" << "GCC" << "" << false;
}

void TestCompilerSelectorWdg::restore()
{
    QFETCH(QString, type);
    QFETCH(QString, path);
    QFETCH(QString, autoChecked);
    QFETCH(QString, customChecked);
    QFETCH(QString, shownPath);
    QFETCH(bool, customMode);
    // The settings have to be written before the widget is constructed, because the checks below
    // look at what it shows straight after construction.
    settings()->setCompilerType(type);
    settings()->setCompilerPath(path);
    CompilerSelectorWdg widget(machineWith({4, 7}));
    const Parts parts(&widget);
    QCOMPARE(checkedText(parts.autoBox), autoChecked);
    QCOMPARE(checkedText(parts.customBox), customChecked);
    QCOMPARE(parts.path->text(), shownPath);
    QCOMPARE(parts.customBox->isChecked(), customMode);
    // The two boxes exclude each other: the detected one is enabled exactly when the custom one is
    // unchecked.
    QCOMPARE(parts.autoBox->isEnabled(), !customMode);
}

void TestCompilerSelectorWdg::customCompilerChecks_data()
{
    QTest::addColumn<QString>("path"); // "fake": the fake compiler, "plain": a file without execute permission
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("message");
    QTest::newRow("usable") << "fake" << true << "";
    QTest::newRow("missing") << "/nonexistent/g++" << false << "Compiler /nonexistent/g++ not found";
    // An existing folder is reported as not found, not as lacking permission.
    QTest::newRow("folder") << "/usr/bin" << false << "Compiler /usr/bin not found";
    QTest::newRow("not executable") << "plain" << false << "Cannot execute the compiler plain permission denied";
}

void TestCompilerSelectorWdg::customCompilerChecks()
{
    QFETCH(QString, path);
    QFETCH(bool, ok);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // The real paths are known only at run time, so the rows carry the markers "fake" and "plain",
    // which are replaced here.
    if (path == QLatin1String("fake")) {
        path = fake_.path();
    } else if (path == QLatin1String("plain")) {
        path = dir.filePath(QStringLiteral("plain-g++"));
        QFile file(path);
        // Opening for writing creates the file, and a file created this way has no execute
        // permission.
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The expected message has to name the real path, so the marker in it is replaced as well.
        message.replace(QStringLiteral("plain"), path);
    }
    CompilerSelectorWdg widget(machineWith({7}));
    const Parts parts(&widget);
    // Without this the path would be ignored and the detected GCC confirmed instead.
    parts.customBox->setChecked(true);
    parts.path->setText(path);
    QCOMPARE(checkAndStore(widget), ok);
    QCOMPARE(widget.errorText(), message);
    QCOMPARE(settings()->compilerType(), ok ? QStringLiteral("GCC") : QString());
    QCOMPARE(settings()->compilerPath(), ok ? path : QString());
}

void TestCompilerSelectorWdg::customBoxSwitchesTheDetectedBox()
{
    CompilerSelectorWdg widget(machineWith({7}));
    const Parts parts(&widget);
    parts.customBox->setChecked(true);
    QVERIFY(!parts.autoBox->isEnabled());
    parts.customBox->setChecked(false);
    QVERIFY(parts.autoBox->isEnabled());
}

void TestCompilerSelectorWdg::fileButtonFillsOnlyThePath()
{
    CompilerSelectorWdg widget(machineWith({7}));
    const Parts parts(&widget);
    QString answer = QStringLiteral("/opt/cross/bin/g++");
    // Stands in for the file dialog, which would block the test. The capture is by reference, so
    // clearing answer further down changes what the second click receives.
    widget.setFileChooser([&answer](QWidget *) { return answer; });
    parts.customBox->setChecked(true); // so that the button can be clicked
    parts.find->click();
    QCOMPARE(parts.path->text(), QStringLiteral("/opt/cross/bin/g++"));
    QCOMPARE(checkedText(parts.customBox), QStringLiteral("GCC"));
    QCOMPARE(checkedText(parts.autoBox), QStringLiteral("GCC"));

    answer.clear(); // cancelled
    parts.find->click();
    // An empty answer leaves the earlier path in place instead of erasing it.
    QCOMPARE(parts.path->text(), QStringLiteral("/opt/cross/bin/g++"));
}

void TestCompilerSelectorWdg::storedChoicePassesTheStartUpCheck_data()
{
    QTest::addColumn<bool>("custom");
    QTest::newRow("g++ detected on PATH") << false;
    QTest::newRow("g++ chosen by hand") << true;
}

// A first start on this platform: g++ on PATH is offered and selected, and
// whatever the user confirms, the next start's check accepts.
void TestCompilerSelectorWdg::storedChoicePassesTheStartUpCheck()
{
    QFETCH(bool, custom);
    auto *probe = new FakeCompilerProbe;
    // The detected g++ is the fake compiler, so both rows confirm the same file, once by kind and
    // once by path.
    probe->onPath.insert(QStringLiteral("g++"), fake_.path());
    const DetectedCompilers machine{QSharedPointer<const CompilerProbe>(probe)};
    CompilerSelectorWdg widget(machine);
    const Parts parts(&widget);
    QCOMPARE(buttonTexts(parts.autoBox), QStringList({"GCC"}));
    QCOMPARE(checkedText(parts.autoBox), QStringLiteral("GCC"));
    if (custom) {
        parts.customBox->setChecked(true);
        parts.path->setText(fake_.path());
    }
    QVERIFY2(checkAndStore(widget), qPrintable(widget.errorText()));
    QCOMPARE(settings()->compilerType(), QStringLiteral("GCC"));
    // For a detected compiler only the kind is stored, so the start-up check has to get the path
    // from the machine passed to it.
    QCOMPARE(settings()->compilerPath(), custom ? fake_.path() : QString());
    QVERIFY(isConfiguredCompilerUsable(machine));
}

ORV_TEST_MAIN(TestCompilerSelectorWdg)
#include "tst_compilerselectorwdg.moc"
