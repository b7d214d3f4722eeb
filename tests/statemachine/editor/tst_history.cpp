/*
 * Checks how a History treats the commands pushed into it: when it runs, undoes, redoes and
 * deletes them, and which signals it sends. The commands write each step into one shared log, so a
 * test can compare the exact order of calls, while a signal spy collects what the history
 * announces. Log, history and spy start afresh for each test. The expected signals are given as
 * plain integers, in the order they were sent.
 */
#include "editor/Command.h"
#include "editor/History.h"
#include "editor/NavigationCommands.h"

#include "SpyArguments.h"
#include "TestEnvironment.h"

#include <QSignalSpy>

#include <memory>

namespace {

// A command that writes what it does into a shared log.
class LoggingCommand : public Command
{
public:
    LoggingCommand(QStringList *log, const QString &name, bool modifies = true)
        : Command(nullptr, name, modifies), log_(log)
    {
    }
    // The base part is destroyed after this body, so text_ can still be read here. The log must
    // outlive the command, since deletion writes to it too.
    ~LoggingCommand() override { *log_ << QLatin1String("delete ") + text_; }
    void execute() override { *log_ << QLatin1String("do ") + text_; }
    void unexecute() override { *log_ << QLatin1String("undo ") + text_; }

private:
    QStringList *log_;
};

using Actions = QList<int>;

Actions actions(const QSignalSpy &spy)
{
    // Takes the first argument of each recorded signal, oldest first, so a comparison checks the
    // order as well as the values.
    Actions result;
    for (HistoryAction action : OrvTest::firstArguments<HistoryAction>(spy))
        result << int(action);
    return result;
}

} // namespace

class TestHistory : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pushNeverExecutes();
    void undoRedoSignals();
    void pushAfterUndoDropsRedo();
    void keepsAtMostMaxCommands();
    void endsEmitNothing();
    void navigationDoesNotModify();
    void compositeOrder_data();
    void compositeOrder();
    void clearEmptiesAndReports();

private:
    LoggingCommand *command(const QString &name, bool modifies = true)
    {
        return new LoggingCommand(&log_, name, modifies);
    }

    // Declared before history_ and so destroyed after it: a history that goes away deletes its
    // commands, and these still write here.
    QStringList log_;
    std::unique_ptr<History> history_;
    std::unique_ptr<QSignalSpy> spy_;
};

void TestHistory::init()
{
    log_.clear();
    history_ = std::make_unique<History>();
    spy_ = std::make_unique<QSignalSpy>(history_.get(), &History::SI_History);
}

void TestHistory::cleanup()
{
    // The spy goes before the object it listens to. Deleting the history then logs a deletion for
    // each command still held, which the clear() in the next init() removes.
    spy_.reset();
    history_.reset();
}

void TestHistory::pushNeverExecutes()
{
    history_->push(command("a"));
    QVERIFY(log_.isEmpty());
    QCOMPARE(history_->index(), 0);
    // After the first push there is something to undo (1) and nothing to redo (4), and a modifying
    // command was added (0).
    QCOMPARE(actions(*spy_), (Actions{1, 4, 0}));
}

void TestHistory::undoRedoSignals()
{
    history_->push(command("a"));
    spy_->clear();

    history_->undo();
    QCOMPARE(log_, QStringList{"undo a"});
    QCOMPARE(actions(*spy_), (Actions{3, 2, 0}));
    spy_->clear();

    history_->redo();
    QCOMPARE(log_, (QStringList{"undo a", "do a"}));
    QCOMPARE(actions(*spy_), (Actions{4, 1, 0}));
    spy_->clear();

    // With a command left on either side neither end is reached.
    history_->push(command("b"));
    history_->undo();
    spy_->clear();
    history_->undo();
    QCOMPARE(actions(*spy_), (Actions{3, 2, 0}));
    spy_->clear();
    // Redoing a leaves b still to be redone, so 4 is absent here; redoing the only command above
    // gave 4, 1, 0.
    history_->redo();
    QCOMPARE(actions(*spy_), (Actions{1, 0}));
}

void TestHistory::pushAfterUndoDropsRedo()
{
    history_->push(command("a"));
    history_->push(command("b"));
    history_->undo();
    history_->push(command("c"));

    // The push deletes the undone b at once, and c takes its place at position 1. No "do c"
    // appears, as pushing does not run a command.
    QCOMPARE(log_, (QStringList{"undo b", "delete b"}));
    QCOMPARE(history_->count(), 2);
    QVERIFY(!history_->canRedo());
    QCOMPARE(history_->command(1)->text(), QString("c"));
}

void TestHistory::keepsAtMostMaxCommands()
{
    // The <= pushes one command more than fits, numbers 0 to MaxCommands. Number 0 is deleted to
    // make room, so number 1 is the last that can be undone.
    for (int i = 0; i <= History::MaxCommands; ++i)
        history_->push(command(QString::number(i)));

    QCOMPARE(log_, QStringList{"delete 0"});
    QCOMPARE(history_->count(), History::MaxCommands);
    QCOMPARE(history_->index(), History::MaxCommands - 1);

    for (int i = 0; i < History::MaxCommands; ++i)
        history_->undo();
    QCOMPARE(log_.last(), QString("undo 1"));
    QVERIFY(!history_->canUndo());
    const int entries = log_.size();
    history_->undo();
    QCOMPARE(log_.size(), entries);
}

void TestHistory::endsEmitNothing()
{
    history_->undo();
    history_->redo();
    history_->push(command("a"));
    spy_->clear();
    // Nothing has been undone yet, so this redo has no command to run and must stay silent.
    history_->redo();
    QCOMPARE(spy_->count(), 0);
    history_->undo();
    spy_->clear();
    history_->undo();
    QCOMPARE(spy_->count(), 0);
    QCOMPARE(log_, QStringList{"undo a"});
}

void TestHistory::navigationDoesNotModify()
{
    QVERIFY(!OpenSuperStateCommand(nullptr).modifiesDocument());
    QVERIFY(!CloseSuperStateCommand(nullptr).modifiesDocument());
    QVERIFY(SwitchActualSuperStateCommand(nullptr).modifiesDocument());

    history_->push(command("open", false));
    history_->undo();
    history_->redo();
    // The spy was not cleared, so this covers the push, the undo and the redo together: none of
    // them may send 0 for a command that does not modify.
    QVERIFY(!actions(*spy_).contains(0));
}

void TestHistory::compositeOrder_data()
{
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QStringList>("undone");
    QTest::newRow("reverse") << true << QStringList{"undo b", "undo a"};
    QTest::newRow("in order") << false << QStringList{"undo a", "undo b"};
}

void TestHistory::compositeOrder()
{
    QFETCH(bool, reverse);
    QFETCH(QStringList, undone);

    auto *composite = new CompositeCommand(nullptr, QString(), reverse);
    composite->addCommand(command("a"));
    composite->addCommand(command("b"));
    // Run by hand, because the push below only records the composite. Execution goes a, b whatever
    // the flag says; the flag matters for undoing.
    composite->execute();
    QCOMPARE(log_, (QStringList{"do a", "do b"}));
    history_->push(composite);
    log_.clear();

    history_->undo();
    QCOMPARE(log_, undone);
    log_.clear();
    history_.reset(); // deletes the composite with its children
    QCOMPARE(log_, (QStringList{"delete a", "delete b"}));
}

void TestHistory::clearEmptiesAndReports()
{
    // An empty history reports both ends too when cleared, just as a filled one does below.
    history_->clear();
    QCOMPARE(actions(*spy_), (Actions{3, 4}));

    history_->push(command("a"));
    history_->push(command("b"));
    // Leaves a done and b undone, so clear() has to delete commands on both sides of the current
    // position.
    history_->undo();
    spy_->clear();
    history_->clear();
    QCOMPARE(actions(*spy_), (Actions{3, 4}));
    QCOMPARE(history_->count(), 0);
    QVERIFY(!history_->canUndo() && !history_->canRedo());
    QVERIFY(log_.contains("delete a") && log_.contains("delete b"));
}

ORV_TEST_MAIN(TestHistory)
#include "tst_history.moc"
