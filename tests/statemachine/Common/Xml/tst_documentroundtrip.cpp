/*
 * Checks that state machines survive being written to XML and read back. A machine is built in
 * memory or loaded from a document, saved, usually loaded again, and the results are compared as
 * canonical XML, field by field or byte for byte. The save and load helpers carry this path, and
 * share one temporary folder and a counter that names the saved files. The counter restarts before
 * each test, which is why tests can open saved1.xml as the result of their first save.
 */
#include "Common/AttributeList.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/ExternalFiles.h"
#include "Common/DataStructures/LocalDataModel.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "Common/EditorPreferences.h"
#include "Common/Xml/XmlDataManager.h"

#include "ChildProcess.h"
#include "MachineBuilder.h"
#include "StdStrings.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "XmlDocuments.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {

// A machine that uses every part of the format.
void buildRichMachine(OrvTest::MachineBuilder &machine)
{
    // The numbers in the tree text are the ids used below: o3 is what superState(3) fetches, and
    // the braces after it hold its children.
    machine.addTree(-1, "i1 r2 o3{i5 r6 a7{o9{i11 r12} o10{h13 j14}}} r4");
    machine.state(2)->setEntryAction("Out(speed) = 0;\nVar(count) = 0;");
    machine.state(2)->hmi().x = 10.5;
    // One third has no finite decimal form, so it tests the digits written. QCOMPARE allows
    // doubles a relative difference of about 1e-12; 0.333333 would be off by 1e-6 and fail.
    machine.state(2)->hmi().y = 1.0 / 3.0;
    machine.state(9)->setPriority(StatePriority(1));
    machine.state(10)->setPriority(StatePriority(2));
    machine.superState(3)->superHmi().width = 576;
    machine.superState(3)->superHmi().height = 320;
    machine.superState(3)->localDataModel()->variables.add(1, 2, "ticks");
    // The arguments are the owner (-1 for the top machine, else a super state's id), the
    // transition's id, then its source and target states.
    machine.addTransition(-1, 1, 1, 2);
    TransitionData *t = machine.addTransition(-1, 2, 2, 3);
    t->setEvents("start");
    // The guard holds both angle brackets and ampersands, which need escaping in an XML attribute.
    t->setGuard("In(level) > 0.5 && In(mode) < 2");
    t->setAction("Var(count)++;");
    t->setPriority(TransitionPriority(1));
    t->hmi().visible = true;
    t->hmi().guardPoint = QPointF(-4.25, 7);
    // Transition 3 lives inside state 3 and also starts at it, so its source is its own owner, not
    // one of the sibling states. builtMachine() looks at this case after loading.
    machine.addTransition(3, 3, 3, 6);
    machine.addTransition(3, 4, 5, 6);
    machine.addTransition(9, 5, 11, 12);
    machine.addTransition(-1, 6, -1, -1);

    DataModel *model = machine.top()->dataModel();
    model->inputs_.add(1, 6, "level");
    model->inputs_.add(1, 3, "mode");
    model->outputs_.add(2, 1, "speed");
    model->localVariables_.add(1, 5, "count");
    model->inputEvents_.add(1, 3, "start");
    model->outputEvents_.add(1, 3, "alarm");

    auto *files = new ExternalFiles;
    ExternalFile header;
    header.relativePath = QStringLiteral("inc/pump.h");
    header.absolutePath = QStringLiteral("/home/user/inc/pump.h");
    header.onSimulation = true;
    files->headerFiles.push_back(header);
    machine.top()->setExternalFiles(files);
}

} // namespace

class TestDocumentRoundTrip : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void builtMachine();
    void readDocument();
    void specialTexts_data();
    void specialTexts();
    void examples_data();
    void examples();
    void sameBytesWhateverTheHashSeed();

private:
    // Saves top to a new file; gives its bytes, empty on failure.
    QByteArray save(const TopStateData *top);
    // Loads the file; fails the test when it does not load.
    TopStateData *load(const QString &path);

    QTemporaryDir folder_;
    int saves_ = 0;
};

// QtTest calls this before each test function and again before each data row. The preferences
// object is shared by the whole process, so the machine name is set afresh to the same value every
// time.
void TestDocumentRoundTrip::init()
{
    QVERIFY(folder_.isValid());
    saves_ = 0;
    EditorPreferences::instance()->machineName_ = QStringLiteral("Pump");
}

QByteArray TestDocumentRoundTrip::save(const TopStateData *top)
{
    // The counter is raised before use, so the first save after init() is saved1.xml and the
    // second saved2.xml.
    const QString path = folder_.filePath(QStringLiteral("saved%1.xml").arg(++saves_));
    std::string error;
    if (!XmlDataManager::save(&error, top, OrvTest::pathText(path))) {
        qWarning("%s", error.c_str());
        return QByteArray();
    }
    return OrvTest::readFile(path);
}

TopStateData *TestDocumentRoundTrip::load(const QString &path)
{
    std::string error;
    // Starting from true means a document is accepted only if the loader clears the flag itself.
    bool converted = true;
    TopStateData *top = XmlDataManager::load(&error, OrvTest::pathText(path), &converted);
    if (!top)
        qWarning("%s", error.c_str());
    else if (converted)
        qWarning("%s: converted", qPrintable(path));
    // A document that loads but had to be converted counts as not loaded: it is deleted and null
    // returned. Deleting null is harmless when loading failed. The caller owns a non-null result
    // and must check for null.
    return converted ? (delete top, nullptr) : top;
}

void TestDocumentRoundTrip::builtMachine()
{
    OrvTest::MachineBuilder machine;
    buildRichMachine(machine);
    const QByteArray first = save(machine.top());
    QVERIFY(!first.isEmpty());

    std::unique_ptr<TopStateData> loaded(load(folder_.filePath(QStringLiteral("saved1.xml"))));
    QVERIFY(loaded);
    const QByteArray second = save(loaded.get());
    // Comparing two saves cannot show a value that the writer leaves out both times, so the checks
    // below compare with the values that were built.
    QCOMPARE(OrvTest::canonicalXml(second), OrvTest::canonicalXml(first));

    // Spot checks of what came back.
    StateData *idle = loaded->stateMachine()->findState(StateId(2));
    QCOMPARE(idle->entryAction(), std::string("Out(speed) = 0;\nVar(count) = 0;"));
    QCOMPARE(idle->hmi().y, 1.0 / 3.0);
    // The cast gives null if state 3 came back as another kind of state.
    auto *running = dynamic_cast<SuperStateData *>(loaded->stateMachine()->findState(StateId(3)));
    QVERIFY(running);
    TransitionData *fromOwner = running->stateMachine()->findTransition(TransitionId(3));
    // This compares addresses: the loaded source must be the very object that owns the transition,
    // not just a state with the same id. The cast gives both sides one type for QCOMPARE.
    QCOMPARE(fromOwner->source(), static_cast<StateData *>(running));
    QCOMPARE(loaded->externalFiles()->headerFiles.at(0).relativePath, QStringLiteral("inc/pump.h"));
    QCOMPARE(loaded->dataModel()->outputEvents_.at(0).alias, std::string("alarm"));
}

void TestDocumentRoundTrip::readDocument()
{
    // A hand-written document, entries out of order and all: the first save
    // normalises it, the next load and save keep it.
    std::unique_ptr<TopStateData> top(load(QFINDTESTDATA("data/base.xml")));
    // The document must also load without conversion, as load() gives null otherwise.
    QVERIFY(top);
    const QByteArray first = save(top.get());
    std::unique_ptr<TopStateData> again(load(folder_.filePath(QStringLiteral("saved1.xml"))));
    QVERIFY(again);
    QCOMPARE(OrvTest::canonicalXml(save(again.get())), OrvTest::canonicalXml(first));
}

void TestDocumentRoundTrip::specialTexts_data()
{
    QTest::addColumn<std::string>("text");
    // The exact bytes expected between the quotes of a name attribute in the saved file.
    QTest::addColumn<QByteArray>("written");

    // Line ends and tabs must be written as character references, because an XML parser turns
    // literal ones in an attribute value into spaces.
    QTest::newRow("line ends") << std::string("a = 1;\nb = 2;\r\nc = 3;") << QByteArray("a = 1;&#10;b = 2;&#13;&#10;c = 3;");
    QTest::newRow("tab") << std::string("\tx") << QByteArray("&#9;x");
    // Attribute values stand in double quotes, so only those are escaped and single quotes stay as
    // they are.
    QTest::newRow("quotes") << std::string("say \"hi\" 'now'") << QByteArray("say &quot;hi&quot; 'now'");
    QTest::newRow("ampersands") << std::string("a && b") << QByteArray("a &amp;&amp; b");
    QTest::newRow("angle brackets") << std::string("a < b > c ]]> d") << QByteArray("a &lt; b &gt; c ]]&gt; d");
    // Characters that XML cannot hold as they are come back all the same.
    QTest::newRow("control characters") << std::string("a\x01" "b\x0c") << QByteArray("a&#1;b&#12;");
    // The text holds one byte per character while the file is UTF-8: E9 becomes C3 A9, and B0
    // becomes C2 B0.
    QTest::newRow("latin-1") << std::string("caf\xe9 \xff\xb0") << QByteArray("caf\xc3\xa9 \xc3\xbf\xc2\xb0");
    QTest::newRow("empty") << std::string() << QByteArray();
}

void TestDocumentRoundTrip::specialTexts()
{
    QFETCH(std::string, text);
    QFETCH(QByteArray, written);

    // State 1 has to be a super state, since the test also puts the text in its local data model.
    OrvTest::MachineBuilder machine("o1{r2} r3");
    StateData *state = machine.state(1);
    state->setName(text);
    state->setEntryAction(text);
    state->setExitAction(text);
    state->setWhileAction(text);
    state->hmi().fontFamily = text;
    TransitionData *transition = machine.addTransition(-1, 1, 1, 3);
    transition->setEvents(text);
    transition->setGuard(text);
    transition->setAction(text);
    transition->hmi().fontFamily = text;
    machine.top()->dataModel()->inputs_.add(1, 0, text);
    machine.superState(1)->localDataModel()->variables.add(1, 0, text);

    const QByteArray bytes = save(machine.top());
    // Reading back alone would not show how the text was escaped, so the raw bytes are searched as
    // well.
    QVERIFY(bytes.contains("name=\"" + written + '"'));
    std::unique_ptr<TopStateData> loaded(load(folder_.filePath(QStringLiteral("saved1.xml"))));
    QVERIFY(loaded);

    auto *read = dynamic_cast<SuperStateData *>(loaded->stateMachine()->findState(StateId(1)));
    QVERIFY(read);
    QCOMPARE(read->name(), text);
    QCOMPARE(read->entryAction(), text);
    QCOMPARE(read->exitAction(), text);
    QCOMPARE(read->whileAction(), text);
    QCOMPARE(read->hmi().fontFamily, text);
    QCOMPARE(read->localDataModel()->variables.at(0).alias, text);
    const TransitionData *t = loaded->stateMachine()->findTransition(TransitionId(1));
    QCOMPARE(t->events(), text);
    QCOMPARE(t->guard(), text);
    QCOMPARE(t->action(), text);
    QCOMPARE(t->hmi().fontFamily, text);
    QCOMPARE(loaded->dataModel()->inputs_.at(0).alias, text);
}

void TestDocumentRoundTrip::examples_data()
{
    QTest::addColumn<QString>("path");
    const QDir examples(QStringLiteral(ORV_EXAMPLES_DIR));
    const QStringList names = examples.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    // A wrong or empty folder fails here instead of leaving examples() with no rows.
    QVERIFY(!names.isEmpty());
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << examples.filePath(name);
}

// The examples are kept as the writer writes them: opened and saved
// unchanged, each gives back its own bytes. After a change of the format, or
// of an example by hand, run this test with ORV_RESAVE_EXAMPLES=1 in the
// environment: it then saves each example that differs over itself.
void TestDocumentRoundTrip::examples()
{
    QFETCH(QString, path);
    const QByteArray original = OrvTest::readFile(path);
    std::unique_ptr<TopStateData> top(load(path));
    QVERIFY(top);
    QVERIFY(top->stateMachine()->findState(StateId(1)));
    const QByteArray saved = save(top.get());
    // This check precedes the resaving, so an example is overwritten only when its canonical form
    // is unchanged and just the bytes differ.
    QCOMPARE(OrvTest::canonicalXml(saved), OrvTest::canonicalXml(original));
    // Only the presence of the variable counts; setting it to 0 also turns resaving on.
    if (saved != original && qEnvironmentVariableIsSet("ORV_RESAVE_EXAMPLES")) {
        QVERIFY(OrvTest::writeFile(path, saved));
        qInfo("%s saved again", qPrintable(path));
        // Returning skips the byte comparison, which would still use the old contents and fail.
        return;
    }
    QCOMPARE(OrvTest::firstDifference(original, saved), QByteArray());
}

// The order of a tag's attributes does not follow the process's hash seed:
// two runs with different seeds save a machine (data model, super states,
// transitions) as the same bytes.
void TestDocumentRoundTrip::sameBytesWhateverTheHashSeed()
{
    const QString example = QStringLiteral(ORV_EXAMPLES_DIR "/pump-station.xml");
    QByteArray first;
    for (int seed : {1, 2}) {
        // The name comes from the seed, not from the counter, so that the parent knows which file
        // the child wrote.
        const QString path = folder_.filePath(QStringLiteral("seed%1.xml").arg(seed));
        // The hash seed is global to a process, so each seed gets its own child. Only the exit
        // code, the error output and the saved file are used afterwards.
        const OrvTest::ChildResult result = OrvTest::runInChild([&] {
            qunsetenv("QT_HASH_SEED"); // a seed given from outside would hold in both runs
            qSetGlobalQHashSeed(seed);
            std::unique_ptr<TopStateData> top(load(example));
            std::string error;
            // Leaving through _Exit runs no destructors, so the child does not remove the
            // temporary folder that the parent still reads from.
            std::_Exit(top && XmlDataManager::save(&error, top.get(), OrvTest::pathText(path)) ? 0 : 1);
        });
        QVERIFY2(result.exited && result.exitCode == 0, result.standardError.constData());
        const QByteArray saved = OrvTest::readFile(path);
        // The first turn only sets the reference and compares it with itself; the second turn
        // makes the real comparison.
        if (first.isNull())
            first = saved;
        QCOMPARE(OrvTest::firstDifference(first, saved), QByteArray());
    }
}

// The moc include that follows is needed because a class with Q_OBJECT is declared in a source
// file; QtTest finds the test slots through that generated code.
ORV_TEST_MAIN(TestDocumentRoundTrip)
#include "tst_documentroundtrip.moc"
