/*
 * Checks SimulationLibrary, which loads a shared library file and binds its functions, together
 * with the free calls such as simulationInit and simulationDispatch that go to whatever is bound
 * in the process. The tests build fake libraries into one temporary folder, with defines that
 * leave out functions or add an undefined call, and take the object through load, resolve, use and
 * unload. Binding reaches beyond the object that did it, so the order of the slots matters: the
 * unbound calls are checked before a library is bound.
 */
#include "simulation/SimulationCalls.h"
#include "simulation/SimulationLibrary.h"

#include "Common/AttributeValueTable.h"

#include "FakeSimulationLibrary.h"
#include "StdStrings.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>

using OrvTest::FakeSimulationLibrary;

namespace {

// SimulationLibrary takes its file name as bytes, so the path is converted to the encoding the
// file system uses.
std::string fileName(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

// The error text Qt gives for a symbol that a library does not export.
std::string missingSymbolText(const QString &path, const char *symbol)
{
    // The text is asked from Qt at run time, because the wording comes from the platform's loader.
    // resolve() loads the library itself when needed, so no load() is necessary first.
    QLibrary library(path);
    library.resolve(symbol);
    return library.errorString().toStdString();
}

} // namespace

class TestSimulationLibrary : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test runs the slots in the order they are declared, so this one has to stay ahead of the
    // tests that bind a library.
    void unboundCallsAreNeutral();
    void completeLibraryIsBoundAndStepped();
    void missingFunctionsAreNamedInTableOrder_data();
    void missingFunctionsAreNamedInTableOrder();
    void loadAndFileNameChangesUnloadFirst();
    void fileThatIsNoLibraryDoesNotLoad();
    void undefinedSymbolFailsTheLoad();

private:
    QString build(const QString &name, const QStringList &defines);

    // Holds the built libraries of all tests and is deleted with the test object. Names passed to
    // build() must therefore differ from test to test.
    QTemporaryDir dir_;
};

void TestSimulationLibrary::initTestCase()
{
    QVERIFY(dir_.isValid());
}

// Builds a fake with 2 input bytes and 3 output bytes. QVERIFY cannot be used in a function that
// returns a value, so a failed build is logged as a warning, and callers that check for it look
// for an empty path.
QString TestSimulationLibrary::build(const QString &name, const QStringList &defines)
{
    QString path;
    QString error;
    if (!FakeSimulationLibrary::build(dir_.path(), name, 2, 3, defines, &path, &error))
        qWarning("%s", qPrintable(error));
    return path;
}

// Runs first: nothing is bound in this process yet.
void TestSimulationLibrary::unboundCallsAreNeutral()
{
    simulationInit();
    QVERIFY(!simulationDispatch("ab", 2, 0));
    QCOMPARE(simulationLastError(), std::string());
    // The pointer and the count start with values that are not neutral. The checks for null and 0
    // thus prove that the unbound calls overwrite them instead of leaving them untouched.
    const int marker = 0;
    const int *ids = &marker;
    int count = 7;
    simulationState(&ids, &count);
    QVERIFY(!ids);
    QCOMPARE(count, 0);
    ids = &marker;
    count = 7;
    simulationTransition(&ids, &count);
    QVERIFY(!ids);
    QCOMPARE(count, 0);
    const void *data = nullptr;
    int size = 0;
    simulationOutput(&data, &size);
    QVERIFY(!data);
    int eventsIn = 0;
    unsigned int eventsOut = 0;
    simulationEventsInPorts(&eventsIn);
    simulationEventsOutPorts(&eventsOut);
    QCOMPARE(eventsIn, 0);
    QCOMPARE(eventsOut, 0u);
    AttributeList list;
    list.add(2, 3, "x");
    AttributeValueTable table(list);
    // Without a bound library there are no bytes to decode, so the attribute keeps its place in
    // the table but has no values.
    simulationOutput(table);
    QVERIFY(table.values(0).empty());
}

void TestSimulationLibrary::completeLibraryIsBoundAndStepped()
{
    const QString path = build(QStringLiteral("complete"), {});
    QVERIFY(!path.isEmpty());
    SimulationLibrary library(fileName(path));
    QCOMPARE(library.fileName(), fileName(path));
    // Neither naming the file nor creating the object loads anything. The object counts as valid
    // after load() and resolve() have both succeeded.
    QVERIFY(!library.isValid());
    QVERIFY2(library.load(), library.lastError().c_str());
    QVERIFY2(library.resolve(), library.lastError().c_str());
    QVERIFY(library.isValid());

    simulationInit();
    // Two input bytes and the event word 3. In this first step the expected output is the input
    // plus 1, starting over when the input is used up: 5 + 1 = 6, 7 + 1 = 8, then 5 + 1 = 6 again.
    // The outgoing event word is twice the incoming one, 2 * 3 = 6.
    QVERIFY(simulationDispatch("\x05\x07", 2, 3));
    const void *data = nullptr;
    int size = 0;
    simulationOutput(&data, &size);
    QCOMPARE(size, 3);
    QCOMPARE(QByteArray(static_cast<const char *>(data), size), QByteArray("\x06\x08\x06", 3));
    const int *ids = nullptr;
    int count = 0;
    simulationState(&ids, &count);
    QCOMPARE(count, 2);
    QCOMPARE(ids[0], 1);
    QCOMPARE(ids[1], 101);
    simulationTransition(&ids, &count);
    QCOMPARE(count, 1);
    QCOMPARE(ids[0], 1001);
    int eventsIn = 0;
    unsigned int eventsOut = 0;
    simulationEventsInPorts(&eventsIn);
    simulationEventsOutPorts(&eventsOut);
    QCOMPARE(eventsIn, 3);
    QCOMPARE(eventsOut, 6u);

    // The records decode through the model's lists: two UINT8 inputs.
    AttributeList inputs;
    inputs.add(2, 3, "in");
    AttributeValueTable table(inputs);
    simulationInput(table);
    QCOMPARE(table.values(0).size(), size_t(2));

    // One byte where the library was built for two: the step is refused and the library's own
    // error text comes through simulationLastError.
    QVERIFY(!simulationDispatch("\x01", 1, 0));
    QCOMPARE(simulationLastError(), std::string("Input size mismatch"));
    QVERIFY(library.unload());
}

void TestSimulationLibrary::missingFunctionsAreNamedInTableOrder_data()
{
    QTest::addColumn<QStringList>("omitted");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("valid");
    // A library that lacks just the error function makes resolve() return false and yet stays
    // valid, while one without its input or transition function does not.
    QTest::newRow("last error") << QStringList{"state_machine_last_error"} << QStringList{"last_error"} << true;
    QTest::newRow("two, named in table order")
        << QStringList{"state_machine_transition", "state_machine_input"} << QStringList{"input", "transition"}
        << false;
}

void TestSimulationLibrary::missingFunctionsAreNamedInTableOrder()
{
    QFETCH(QStringList, omitted);
    QFETCH(QStringList, lines);
    QFETCH(bool, valid);
    QStringList defines;
    // A symbol becomes the define that drops it, such as OMIT_state_machine_input.
    for (const QString &name : omitted)
        defines << QStringLiteral("OMIT_") + name;
    // The row name becomes part of a file name, so spaces turn into underscores and the comma
    // goes: "two, named in table order" gives omit_two_named_in_table_order.
    const QString path = build(QStringLiteral("omit_%1").arg(QTest::currentDataTag()).replace(' ', '_').remove(','),
                               defines);
    QVERIFY(!path.isEmpty());
    SimulationLibrary library(fileName(path));
    QVERIFY(library.load());
    QVERIFY(!library.resolve());
    // The message is one heading followed by a line per missing function. In the second row
    // "input" has to come before "transition", although the defines are given the other way round.
    std::string expected = "Resolve callbacks: ";
    for (int i = 0; i < lines.size(); ++i) {
        const QString symbol = QStringLiteral("state_machine_") + lines.at(i);
        expected += "\n" + lines.at(i).toStdString() + "_callback: " + missingSymbolText(path, qPrintable(symbol));
    }
    QCOMPARE(library.lastError(), expected);
    QCOMPARE(library.isValid(), valid);
    if (valid) {
        // The functions that did resolve are bound; the missing one is not
        // called.
        simulationInit();
        // The step fails because of its one byte, but the function that would explain it is the
        // missing one, so the error text is empty.
        QVERIFY(!simulationDispatch("\x01", 1, 0));
        QCOMPARE(simulationLastError(), std::string());
    }
    QVERIFY(library.unload());
}

void TestSimulationLibrary::loadAndFileNameChangesUnloadFirst()
{
    const QString first = build(QStringLiteral("first"), {});
    const QString second = build(QStringLiteral("second"), {});
    // Follows one object through loading twice, keeping its name, changing its name and unloading
    // twice. After the change of name it needs both load() and resolve() again.
    SimulationLibrary library(fileName(first));
    QVERIFY(library.load());
    QVERIFY(library.load()); // unloads and loads again
    QVERIFY(library.resolve());
    library.setFileName(fileName(first));
    QVERIFY(library.isValid()); // the same name keeps it loaded
    library.setFileName(fileName(second));
    QVERIFY(!library.isValid()); // another name unloaded the first
    QVERIFY(library.load());
    QVERIFY(library.resolve());
    QVERIFY(library.isValid());
    QVERIFY(library.unload());
    QVERIFY(library.unload()); // nothing loaded: nothing to do
}

void TestSimulationLibrary::fileThatIsNoLibraryDoesNotLoad()
{
    const QString path = dir_.filePath(QStringLiteral("libempty.so"));
    QFile file(path);
    // Opening for writing creates the file with no content, so the loader finds a file but no
    // library in it.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    SimulationLibrary library(fileName(path));
    QVERIFY(!library.load());
    // The prefix is 14 characters long. The size check after it proves that the loader's reason
    // follows.
    QCOMPARE(QString::fromStdString(library.lastError()).left(14), QStringLiteral("Load library: "));
    QVERIFY(library.lastError().size() > 14);
    QVERIFY(!library.isValid());
}

// Bound lazily, the load would pass and the first step would end the
// process in the dynamic linker.
void TestSimulationLibrary::undefinedSymbolFailsTheLoad()
{
    const QString path = build(QStringLiteral("undefined"), {QStringLiteral("UNDEFINED_CALL=ext_fn")});
    QVERIFY(!path.isEmpty());
    SimulationLibrary library(fileName(path));
    QVERIFY(!library.load());
    QVERIFY2(library.lastError().find("Load library: ") == 0, library.lastError().c_str());
    QVERIFY2(library.lastError().find("undefined symbol: ext_fn") != std::string::npos, library.lastError().c_str());
    QVERIFY(!library.isValid());
}

ORV_TEST_MAIN(TestSimulationLibrary)
#include "tst_simulationlibrary.moc"
