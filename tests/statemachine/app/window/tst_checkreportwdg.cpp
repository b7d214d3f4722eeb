// The check report window on its own: rows in the order of the errors, the
// signal of a selected row, and the closing signal.
#include "app/window/CheckReportWdg.h"

#include "Common/DataStructures/OrvErrorList.h"

#include "TestEnvironment.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Keeps the order of the braces, so the row index a test selects is also the index of its record.
OrvErrorList errors(std::initializer_list<OrvError> records)
{
    OrvErrorList list;
    for (const OrvError &record : records)
        list.add(record);
    return list;
}

} // namespace

class TestCheckReportWdg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rowsAndTheirSignals_data();
    void rowsAndTheirSignals();
    void secondReportReplacesTheFirst();
    void closingIsSignalledOnce_data();
    void closingIsSignalledOnce();
};

void TestCheckReportWdg::initTestCase()
{
    // QSignalSpy stores signal arguments as QVariant, so both id types must be known to the
    // meta-type system before the first spy is made.
    qRegisterMetaType<StateId>();
    qRegisterMetaType<TransitionId>();
}

// -1 stands for "no id" in the first two columns and for "this overload must stay silent" in the
// last two.
void TestCheckReportWdg::rowsAndTheirSignals_data()
{
    QTest::addColumn<int>("stateId");
    QTest::addColumn<int>("transitionId");
    QTest::addColumn<int>("emittedState");
    QTest::addColumn<int>("emittedTransition");
    QTest::newRow("state") << 4 << -1 << 4 << -1;
    QTest::newRow("transition") << -1 << 7 << -1 << 7;
    QTest::newRow("both: the state wins") << 4 << 7 << 4 << -1;
    QTest::newRow("general") << -1 << -1 << -1 << -1;
}

void TestCheckReportWdg::rowsAndTheirSignals()
{
    QFETCH(int, stateId);
    QFETCH(int, transitionId);
    QFETCH(int, emittedState);
    QFETCH(int, emittedTransition);
    CheckReportWdg report;
    QCOMPARE(report.windowTitle(), QStringLiteral("Check Report"));
    QVERIFY(report.isWindow());
    // The signal has two overloads under one name, so each spy picks its own by parameter type.
    QSignalSpy states(&report, QOverload<StateId>::of(&CheckReportWdg::error));
    QSignalSpy transitions(&report, QOverload<TransitionId>::of(&CheckReportWdg::error));
    // The kind field plays no part: only the ids count.
    OrvErrorList list = errors({OrvError("first", OrvError::General), OrvError("at fault", OrvError::General,
                                                                              stateId, transitionId)});
    // Showing a report also empties the list handed over, as the next check demands; a caller
    // cannot read the errors from it afterwards.
    report.setReport(&list);
    QVERIFY(!list.hasErrors());
    auto *rows = report.findChild<QListWidget *>(QStringLiteral("itemsLw"));
    QCOMPARE(rows->count(), 2);
    QCOMPARE(rows->item(1)->text(), QStringLiteral("at fault"));
    QCOMPARE(rows->item(1)->foreground().color(), QColor(Qt::red));
    // The record of row 0 has no ids, so an id that arrives here can only come from row 1. With 4
    // and 7 set, the state spy gets one signal carrying 4 and the transition spy none.
    rows->setCurrentRow(1);
    QCOMPARE(states.count(), emittedState == -1 ? 0 : 1);
    QCOMPARE(transitions.count(), emittedTransition == -1 ? 0 : 1);
    // Guarded because first() on an empty spy is not allowed.
    if (emittedState != -1)
        QCOMPARE(states.first().first().value<StateId>().rawValue(), emittedState);
    if (emittedTransition != -1)
        QCOMPARE(transitions.first().first().value<TransitionId>().rawValue(), emittedTransition);
}

void TestCheckReportWdg::secondReportReplacesTheFirst()
{
    CheckReportWdg report;
    QSignalSpy states(&report, QOverload<StateId>::of(&CheckReportWdg::error));
    OrvErrorList first = errors({OrvError("a", OrvError::State, 1), OrvError("b", OrvError::State, 2)});
    OrvErrorList second = errors({OrvError("c", OrvError::State, 3)});
    report.setReport(&first);
    auto *rows = report.findChild<QListWidget *>(QStringLiteral("itemsLw"));
    // Signal one, for state 2. The first report is left with a selected row, so replacing it has a
    // selection to drop.
    rows->setCurrentRow(1);
    report.setReport(&second);
    QVERIFY(!first.hasErrors() && !second.hasErrors());
    QCOMPARE(rows->count(), 1);
    QCOMPARE(rows->item(0)->text(), QStringLiteral("c"));
    rows->setCurrentRow(0);
    // One signal from each selection: clearing and refilling the rows must add none, or this would
    // be 3.
    QCOMPARE(states.count(), 2);
    QCOMPARE(states.last().first().value<StateId>().rawValue(), 3);
    OrvErrorList empty;
    // An empty list is a valid report: it removes the old row without emitting for it.
    report.setReport(&empty);
    QCOMPARE(rows->count(), 0);
    QCOMPARE(states.count(), 2);
}

void TestCheckReportWdg::closingIsSignalledOnce_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("OK") << true;
    QTest::newRow("title bar") << false;
}

void TestCheckReportWdg::closingIsSignalledOnce()
{
    QFETCH(bool, byButton);
    QWidget parent;
    // Made on the heap because the parent, which lives on the stack, deletes it at the end of the
    // test.
    auto *report = new CheckReportWdg(&parent);
    report->show();
    QVERIFY(QTest::qWaitForWindowExposed(report));
    QSignalSpy closing(report, &CheckReportWdg::closing);
    if (byButton)
        report->findChild<QPushButton *>(QStringLiteral("okBtn"))->click();
    else
        report->close();
    // Both ways out must meet in one emission: a button that signalled by itself and then closed
    // the window would give 2.
    QCOMPARE(closing.count(), 1);
    QVERIFY(!report->isVisible());
}

ORV_TEST_MAIN(TestCheckReportWdg)
#include "tst_checkreportwdg.moc"
