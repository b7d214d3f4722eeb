#include "Common/DataStructures/OrvErrorList.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/OrvTypes.h"

#include "MachineTraces.h"
#include "StatementMachine.h"
#include "TargetTypes.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

// Statements drawn from a grammar of every form that users write into
// actions and guards, one per place of small flat and hierarchical
// machines. For each, either target generation names it, or the target C
// compiles with every warning an error and steps with the same outputs as
// the simulation library; a statement that docs/orvane.md says target C
// carries over is never named.
// The seed is fixed; ORV_STATEMENT_SEED gives another, ORV_STATEMENT_KEEP
// keeps the generated files.
class TestRandomStatements : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void namedOrRight_data();
    void namedOrRight();

private:
    QTemporaryDir dir_;
    QString namesHeader_;
    QString namesSource_;
};

namespace {

const unsigned FixedSeed = 55;
const int PlacesPerMachine = 40;

unsigned seed()
{
    bool ok = false;
    const unsigned value = qEnvironmentVariable("ORV_STATEMENT_SEED").toUInt(&ok);
    return ok ? value : FixedSeed;
}

// The user's own names, declared in a header of the machine's external
// files and defined in its source, which the simulation library builds and
// the target C program links.
const char *const NamesHeader = "#ifndef NAMES_H\n"
                                "#define NAMES_H\n"
                                "extern int counter;\n"
                                "extern int table[3];\n"
                                "int twice(int value);\n"
                                "void note(int value);\n"
                                "int slen(const char *text);\n"
                                "int mark(const char *text, int value);\n"
                                "#endif\n";

const char *const NamesSource = "#include \"names.h\"\n"
                                "#include <string.h>\n"
                                "int counter;\n"
                                "int table[3];\n"
                                "int twice(int value) { return 2 * value; }\n"
                                "void note(int value) { counter = counter * 3 + value; }\n"
                                "int slen(const char *text) { return (int)strlen(text); }\n"
                                "int mark(const char *text, int value) { return slen(text) + 3 * value; }\n";

struct Failure
{
    const OrvTest::StatementPlace *place; // null: not one statement's
    QString form;
    QString reason;
    QString code; // the generated C of the place
};

QString oneLine(const std::string &text)
{
    return QString::fromLatin1(text.c_str()).replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

// One machine's statements under each form of target C: the statements
// that the generator names are left out, those that stop the build or the
// program are left out after they are noted, and every other place must
// step as in the simulation library.
class StatementRun
{
public:
    StatementRun(OrvTest::StatementMachine &machine, const QString &folder, const OrvTest::StepInputs &inputs,
                 const QStringList &simulation, const QString &namesSource)
        : machine_(machine),
          folder_(folder),
          inputs_(inputs),
          simulation_(simulation),
          namesSource_(namesSource)
    {
    }

    // Statements left out of every form, each a failure for reason.
    void leaveOut(const std::map<int, QString> &reasons);
    void check(const QString &form);
    const QList<Failure> &failures() const { return failures_; }
    int named() const { return static_cast<int>(named_.size()); }

private:
    bool generate(const QString &folder, std::vector<std::string> *warnings);
    void noteWarnings(const QString &folder, const std::vector<std::string> &warnings, std::set<int> &cleared);
    void findStoppers(std::set<int> &cleared);
    bool findBuildFaults(const QString &folder, const QString &error, std::set<int> &cleared);
    std::set<int> buildFaultsAlone(const std::set<int> &cleared);
    void compare(const QString &folder, const QStringList &trace, const std::set<int> &cleared);
    int placeAt(int line) const;
    int placeStartingAt(const QString &line) const;
    QString code(const QString &folder, int index) const;
    void fail(int index, const QString &reason, const QString &folder = QString());

    OrvTest::StatementMachine &machine_;
    QString folder_;
    const OrvTest::StepInputs &inputs_;
    const QStringList &simulation_;
    QString namesSource_;
    QString form_;
    QString error_;
    QList<Failure> failures_;
    std::set<int> failed_;
    std::set<int> named_;
    std::set<int> leftOut_;
};

// The compiler's first error without its file and line.
QString firstError(const QString &messages)
{
    for (const QString &line : messages.split(QLatin1Char('\n'))) {
        const int at = line.indexOf(QLatin1String("error: "));
        if (at >= 0)
            return line.mid(at);
    }
    return messages;
}

QStringList targetFlags(const QString &folder)
{
    return OrvTest::MachineTraces::targetFlags() << QStringLiteral("-I") + folder + QStringLiteral("/orvane-ext-files");
}

const OrvTest::StatementPlace *placeOf(const OrvTest::StatementMachine &machine, int index)
{
    return index >= 1 && index <= static_cast<int>(machine.places().size()) ? &machine.places()[index - 1] : nullptr;
}

// The places whose statement alone stops the generation of the simulation
// library, with the reason; the machine is left written without them.
std::map<int, QString> simulationStoppers(OrvTest::StatementMachine &machine, const QString &folder)
{
    std::map<int, QString> stoppers;
    QString error;
    for (const OrvTest::StatementPlace &place : machine.places()) {
        machine.write(machine.allBut(place.index));
        if (!OrvTest::MachineTraces::generateSimulation(machine.top(), folder, &error))
            stoppers[place.index] = QStringLiteral("the simulation library's generation stops: ") + error;
    }
    std::set<int> cleared;
    for (const auto &stopper : stoppers)
        cleared.insert(stopper.first);
    machine.write(cleared);
    return stoppers;
}

} // namespace

void StatementRun::fail(int index, const QString &reason, const QString &folder)
{
    if (index > 0 && !failed_.insert(index).second)
        return;
    failures_ << Failure{placeOf(machine_, index), form_, reason, folder.isEmpty() ? QString() : code(folder, index)};
}

bool StatementRun::generate(const QString &folder, std::vector<std::string> *warnings)
{
    QDir(folder).removeRecursively();
    return OrvTest::MachineTraces::generateTarget(machine_.top(), form_, folder, &error_, warnings);
}

void StatementRun::leaveOut(const std::map<int, QString> &reasons)
{
    form_ = QStringLiteral("simulation");
    for (const auto &reason : reasons) {
        fail(reason.first, reason.second);
        leftOut_.insert(reason.first);
    }
}

void StatementRun::check(const QString &form)
{
    form_ = form;
    std::set<int> cleared = leftOut_;
    std::vector<std::string> warnings;
    machine_.write(cleared);
    const QString first = folder_ + QLatin1Char('/') + form + QStringLiteral("-named");
    if (!generate(first, &warnings)) {
        // The statements it names, once those that stop it are left out.
        findStoppers(cleared);
        machine_.write(cleared);
        if (!generate(first, &warnings))
            warnings.clear();
    }
    noteWarnings(first, warnings, cleared);

    for (int attempt = 0; attempt <= static_cast<int>(machine_.places().size()); ++attempt) {
        machine_.write(cleared);
        const QString folder = folder_ + QLatin1Char('/') + form + QLatin1Char('-') + QString::number(attempt);
        if (!generate(folder, &warnings)) {
            fail(0, QStringLiteral("generation stops without the statements it names: ") + error_);
            return;
        }
        for (const std::string &warning : warnings)
            fail(0, QStringLiteral("named once the named statements are left out: ") + warning.c_str());
        QStringList trace;
        QString error;
        if (OrvTest::MachineTraces::runTarget(machine_.top(), form, folder, inputs_, {namesSource_},
                                              targetFlags(folder), &trace, &error)) {
            compare(folder, trace, cleared);
            return;
        }
        if (error.startsWith(QLatin1String("target build failed"))) {
            if (!findBuildFaults(folder, error, cleared))
                return;
            continue;
        }
        // The step after the last one printed holds the statement.
        const int index = placeAt(trace.size());
        fail(index, QStringLiteral("the program fails: ") + error, folder);
        if (index <= 0)
            return;
        cleared.insert(index);
    }
}

void StatementRun::noteWarnings(const QString &folder, const std::vector<std::string> &warnings, std::set<int> &cleared)
{
    for (const std::string &warning : warnings) {
        const OrvTest::StatementPlace *place = machine_.namedBy(warning);
        if (!place) {
            fail(0, QStringLiteral("names no place of a statement: ") + warning.c_str());
            continue;
        }
        cleared.insert(place->index);
        named_.insert(place->index);
        if (place->statement.carried)
            fail(place->index,
                 QStringLiteral("named, although docs/orvane.md says target C carries it over: ") + warning.c_str(),
                 folder);
    }
}

// A statement that stops generation is found by generating it alone.
void StatementRun::findStoppers(std::set<int> &cleared)
{
    const QString whole = error_;
    bool found = false;
    for (const OrvTest::StatementPlace &place : machine_.places()) {
        machine_.write(machine_.allBut(place.index));
        if (generate(folder_ + QStringLiteral("/alone"), nullptr))
            continue;
        fail(place.index, QStringLiteral("generation stops: ") + error_);
        cleared.insert(place.index);
        found = true;
    }
    if (!found)
        fail(0, QStringLiteral("generation stops, though no statement alone stops it: ") + whole);
}

// The place whose code starts on line of target C: an action's setting of
// "place", the code of a guard's state (not its declaration); else 0.
int StatementRun::placeStartingAt(const QString &line) const
{
    static const QRegularExpression marker(QStringLiteral("Setout_place\\(\\s*(\\d+)\\s*\\)"));
    static const QRegularExpression guardState(QStringLiteral("(state_func_|case state_data_\\d+_)S(\\d+)\\b[^;]*$"));
    QRegularExpressionMatch found = marker.match(line);
    if (found.hasMatch())
        return found.captured(1).toInt();
    found = guardState.match(line);
    if (!found.hasMatch())
        return 0;
    for (const OrvTest::StatementPlace &place : machine_.places()) {
        if (place.slot == OrvTest::StatementPlace::Guard && place.state->id().rawValue() == found.captured(2).toInt())
            return place.index;
    }
    return 0;
}

// A message of the compiler belongs to the place whose code comes last
// before its line. Only the first place found is taken: later messages may
// follow from its fault (an unterminated literal or macro call).
bool StatementRun::findBuildFaults(const QString &folder, const QString &error, std::set<int> &cleared)
{
    static const QRegularExpression diagnostic(
        QStringLiteral("(orvane_1\\.c:(\\d+):\\d+: )?(error|warning|note): (.*)"));
    const QStringList lines =
        QString::fromLatin1(OrvTest::readFile(folder + QStringLiteral("/orvane_1.c"))).split('\n');
    std::map<int, QString> faults;
    QString message;
    for (const QString &line : error.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch at = diagnostic.match(line);
        if (!at.hasMatch())
            continue;
        if (at.captured(3) != QLatin1String("note"))
            message = at.captured(3) + QStringLiteral(": ") + at.captured(4);
        // A message of the macros' header points to the line that uses them;
        // a macro call left open is reported where the file ends, and then
        // where it starts.
        if (at.captured(1).isEmpty() || at.captured(4).startsWith(QLatin1String("unterminated argument list")))
            continue;
        for (int k = qMin(at.captured(2).toInt() - 1, lines.size() - 1); k >= 0; --k) {
            const int index = placeStartingAt(lines[k]);
            if (index > 0) {
                if (!cleared.count(index))
                    faults[index] = message;
                break;
            }
        }
        if (!faults.empty())
            break;
    }
    if (faults.empty()) {
        for (int index : buildFaultsAlone(cleared))
            faults[index] = firstError(error_) + QStringLiteral(" (when it is the only statement)");
    }
    if (faults.empty()) {
        fail(0, error);
        return false;
    }
    for (const auto &fault : faults) {
        fail(fault.first, QStringLiteral("does not compile: ") + fault.second, folder);
        cleared.insert(fault.first);
    }
    return true;
}

// The places whose statement alone, with every other one left out, stops
// the build.
std::set<int> StatementRun::buildFaultsAlone(const std::set<int> &cleared)
{
    std::set<int> faults;
    const QString folder = folder_ + QStringLiteral("/alone");
    for (const OrvTest::StatementPlace &place : machine_.places()) {
        if (cleared.count(place.index))
            continue;
        machine_.write(machine_.allBut(place.index));
        QStringList trace;
        QString error;
        if (generate(folder, nullptr) &&
            !OrvTest::MachineTraces::runTarget(machine_.top(), form_, folder, inputs_, {namesSource_},
                                               targetFlags(folder), &trace, &error) &&
            error.startsWith(QLatin1String("target build failed"))) {
            faults.insert(place.index);
            error_ = error;
        }
    }
    return faults;
}

// The place whose settings the simulation's trace line shows: the first
// output value of its "out" line.
int StatementRun::placeAt(int line) const
{
    const QString out = simulation_.value(line - line % 2);
    return out.section(QLatin1Char(' '), 1, 1).toInt();
}

void StatementRun::compare(const QString &folder, const QStringList &trace, const std::set<int> &cleared)
{
    for (int k = 0; k < qMax(trace.size(), simulation_.size()); ++k) {
        const QString got = trace.value(k, QStringLiteral("<none>"));
        const QString want = simulation_.value(k, QStringLiteral("<none>"));
        const int index = placeAt(k);
        if (got == want || cleared.count(index))
            continue;
        const QString out = k % 2 ? QStringLiteral("active states") : QStringLiteral("outputs");
        fail(index,
             QStringLiteral("steps differently at step %1 (%2 place path y z v[3] n tb[3] ck cm[3]): "
                            "target \"%3\", simulation \"%4\"")
                 .arg(k / 2)
                 .arg(out, got, want),
             folder);
    }
}

// The generated C of a place: an action's lines from its setting of
// "place" to its first copy, a guard's condition.
QString StatementRun::code(const QString &folder, int index) const
{
    const OrvTest::StatementPlace *place = placeOf(machine_, index);
    if (!place)
        return QString();
    const QStringList lines =
        QString::fromLatin1(OrvTest::readFile(folder + QStringLiteral("/orvane_1.c"))).split('\n');
    QStringList code;
    bool inside = false;
    for (const QString &line : lines) {
        if (!inside) {
            inside = placeStartingAt(line) == index;
            continue;
        }
        if (place->slot == OrvTest::StatementPlace::Guard) {
            if (line.contains(QLatin1String("if")))
                return line.trimmed();
            continue;
        }
        if (line.contains(QLatin1String("Setout_n(")))
            break;
        code << line.trimmed();
    }
    return code.join(QLatin1String(" \\n "));
}

void TestRandomStatements::initTestCase()
{
    QVERIFY(dir_.isValid());
    // The machines of a failed seed can be kept for a look at their files.
    if (qEnvironmentVariableIsSet("ORV_STATEMENT_KEEP")) {
        dir_.setAutoRemove(false);
        qInfo("machines are kept in %s", qPrintable(dir_.path()));
    }
    QString error;
    QVERIFY2(OrvTest::useStdintTypesWithDoubleReal(dir_.path(), &error), qPrintable(error));
    namesHeader_ = dir_.filePath(QStringLiteral("names.h"));
    namesSource_ = dir_.filePath(QStringLiteral("names.c"));
    QVERIFY(OrvTest::writeFile(namesHeader_, NamesHeader));
    QVERIFY(OrvTest::writeFile(namesSource_, NamesSource));
}

void TestRandomStatements::cleanupTestCase()
{
    OrvTypes::resetTargetTypeNames();
}

void TestRandomStatements::namedOrRight_data()
{
    QTest::addColumn<unsigned>("machineSeed");
    QTest::addColumn<bool>("flat");
    for (unsigned k = 0; k < 4; ++k) {
        const bool flat = k % 2 == 0;
        QTest::newRow(qPrintable(QStringLiteral("seed %1 machine %2 (%3)")
                                     .arg(seed())
                                     .arg(k)
                                     .arg(flat ? QStringLiteral("flat") : QStringLiteral("hierarchical"))))
            << seed() * 10 + k << flat;
    }
}

void TestRandomStatements::namedOrRight()
{
    QFETCH(unsigned, machineSeed);
    QFETCH(bool, flat);
    OrvTest::RandomStatements grammar(machineSeed);
    OrvTest::StatementMachine machine(grammar, flat, PlacesPerMachine, namesHeader_, namesSource_);
    QVERIFY2(machine.top()->check(), machine.top()->errors()->toString().c_str());

    // Enough steps to pass every place: a while action waits for "go".
    const int places = static_cast<int>(machine.places().size());
    OrvTest::StepInputs inputs;
    for (int k = 0; k < 6 * places + 20; ++k)
        inputs.push_back(OrvTest::StatementMachine::inputs(grammar));
    const QString folder = dir_.filePath(QStringLiteral("machine-%1").arg(machineSeed));
    const QString simulationFolder = folder + QStringLiteral("/sim");
    QStringList simulation = OrvTest::MachineTraces::simulation(machine.top(), simulationFolder, inputs);
    std::map<int, QString> stoppers;
    if (OrvTest::MachineTraces::generationFailed(simulation)) {
        stoppers = simulationStoppers(machine, simulationFolder);
        simulation = OrvTest::MachineTraces::simulation(machine.top(), simulationFolder, inputs);
    }
    QVERIFY2(simulation.size() == 2 * (static_cast<int>(inputs.size()) + 1), qPrintable(simulation.join('\n')));
    QSet<int> reached;
    for (int k = 0; k < simulation.size(); k += 2)
        reached.insert(simulation[k].section(QLatin1Char(' '), 1, 1).toInt());
    for (const OrvTest::StatementPlace &place : machine.places())
        QVERIFY2(reached.contains(place.index), place.where().c_str());

    StatementRun run(machine, folder, inputs, simulation, namesSource_);
    run.leaveOut(stoppers);
    const QStringList forms = flat ? QStringList{QStringLiteral("flat"), QStringLiteral("plain")}
                                   : QStringList{QStringLiteral("plain"), QStringLiteral("-O")};
    for (const QString &form : forms)
        run.check(form);
    qInfo("%d statements, %d named, %d failures", places, run.named(), static_cast<int>(run.failures().size()));

    for (const Failure &failure : run.failures()) {
        if (!failure.place) {
            qWarning("FAILED (seed %u, form %s): %s", seed(), qPrintable(failure.form), qPrintable(failure.reason));
            continue;
        }
        const OrvTest::RandomStatement &statement = failure.place->statement;
        qWarning("FAILED (seed %u, form %s) %s: \"%s\" (%s)\n    reason: %s\n    generated C: %s", seed(),
                 qPrintable(failure.form), failure.place->where().c_str(), qPrintable(oneLine(statement.text)),
                 statement.form.c_str(), qPrintable(failure.reason), qPrintable(failure.code));
    }
    QVERIFY2(run.failures().isEmpty(),
             qPrintable(QStringLiteral("%1 statements of seed %2 named wrongly or translated wrongly (above); "
                                       "ORV_STATEMENT_SEED=%2 repeats them")
                            .arg(run.failures().size())
                            .arg(seed())));
}

ORV_TEST_MAIN(TestRandomStatements)
#include "tst_randomstatements.moc"
