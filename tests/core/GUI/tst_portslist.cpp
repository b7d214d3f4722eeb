/*
 * Checks PortsList on its own, without a GUI: how it names, owns, orders, finds, measures and
 * removes ports. Ports are created unattached or through LxTest::addPort, then handed to a list,
 * which becomes their parent and announces additions, moves and removals by signals. Ports that
 * are not in the list serve as strangers that its calls must ignore. A removed port leaves the
 * list at once but is deleted later, so its pointer stays usable until LxTest::flushDeletions.
 */
#include "GUI/PortsList.h"
#include "Ports/IntInputPort.h"
#include "Ports/StringInputPort.h"

#include "PanelFixtures.h"
#include "TestEnvironment.h"

#include <QPointer>
#include <QSignalSpy>

namespace {

// Gives the names in list order, so one comparison checks both content and order.
QStringList namesOf(const PortsList &list)
{
    QStringList names;
    for (const Port *port : list.ports())
        names << port->name();
    return names;
}

} // namespace

class TestPortsList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void freeNames_data();
    void freeNames();
    void keepsNamesWithoutTheFlag();
    void addTakesOwnershipAndSignals();
    void moves();
    void findIsCaseSensitive();
    void totalFollowsTheList();
    void removeAndClear();
};

void TestPortsList::initTestCase()
{
    LxTest::registerTypes();
}

void TestPortsList::freeNames_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("next");
    QTest::newRow("empty list") << QStringList() << "port";
    QTest::newRow("port taken") << QStringList({"port"}) << "port1";
    // "PORT1" blocks "port1" although the case differs, so the next free name is "port2".
    QTest::newRow("case ignored") << QStringList({"port", "PORT1"}) << "port2";
    // "Port" takes the bare name. The search then stops at the first free number, 1, and does not
    // continue after the highest one, 2.
    QTest::newRow("gap is used") << QStringList({"Port", "port2"}) << "port1";
    // The bare "port" is tried before any number, and "port0" does not block it.
    QTest::newRow("other names") << QStringList({"speed", "port0"}) << "port";
}

void TestPortsList::freeNames()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, next);
    PortsList list(nullptr);
    for (const QString &name : existing)
        LxTest::addPort(&list, "integer-input", name);
    Port *port = Port::createPort("integer-input", "given", nullptr);
    // With the flag true the port's own name is dropped, even though "given" is free in each row.
    list.addPort(port, true);
    QCOMPARE(port->name(), next);
}

void TestPortsList::keepsNamesWithoutTheFlag()
{
    PortsList list(nullptr);
    for (int i = 0; i < 3; ++i)
        list.addPort(Port::createPort("integer-input", "", nullptr), true);
    QCOMPARE(namesOf(list), QStringList({"port", "port1", "port2"}));

    // Without the flag, which is false by default, names are kept even when they repeat. Unique
    // names are thus not guaranteed by the list; the caller has to ask for them.
    list.addPort(Port::createPort("real-input", "port", nullptr));
    list.addPort(Port::createPort("real-input", "a", nullptr), false);
    QCOMPARE(namesOf(list), QStringList({"port", "port1", "port2", "port", "a"}));
}

void TestPortsList::addTakesOwnershipAndSignals()
{
    QPointer<Port> port = Port::createPort("integer-input", "a", nullptr);
    {
        // The inner scope destroys the list while the QPointer lives on, which shows that the list
        // deletes its ports as their parent.
        PortsList list(nullptr);
        QSignalSpy added(&list, &PortsList::portAdded);
        list.addPort(port);
        QCOMPARE(port->parent(), &list);
        QCOMPARE(added.count(), 1);
        QCOMPARE(added.at(0).at(0).value<Port *>(), port.data());
    }
    QVERIFY(port.isNull());
}

void TestPortsList::moves()
{
    PortsList list(nullptr);
    Port *a = LxTest::addPort(&list, "integer-input", "a");
    Port *b = LxTest::addPort(&list, "integer-input", "b");
    Port *c = LxTest::addPort(&list, "integer-input", "c");
    // Never added, so neither move may accept it or emit a signal.
    IntInputPort stranger("x");
    QSignalSpy up(&list, &PortsList::portMovedUp);
    QSignalSpy down(&list, &PortsList::portMovedDown);

    QVERIFY(!list.moveUp(a));
    QVERIFY(!list.moveDown(c));
    QVERIFY(!list.moveUp(&stranger));
    QVERIFY(!list.moveDown(&stranger));
    QCOMPARE(up.count() + down.count(), 0);

    // From a, b, c, moving c up gives a, c, b; moving a down then gives c, a, b. Each move swaps
    // two neighbours and signals the port that was moved.
    QVERIFY(list.moveUp(c));
    QCOMPARE(namesOf(list), QStringList({"a", "c", "b"}));
    QCOMPARE(up.count(), 1);
    QCOMPARE(up.at(0).at(0).value<Port *>(), c);
    QVERIFY(list.moveDown(a));
    QCOMPARE(namesOf(list), QStringList({"c", "a", "b"}));
    QCOMPARE(down.count(), 1);
    QCOMPARE(down.at(0).at(0).value<Port *>(), a);
    Q_UNUSED(b)
}

void TestPortsList::findIsCaseSensitive()
{
    PortsList list(nullptr);
    LxTest::addPort(&list, "integer-input", "speed");
    Port *second = LxTest::addPort(&list, "integer-input", "Speed");
    LxTest::addPort(&list, "real-input", "Speed");
    // "speed" comes first but differs in case, and of the two ports named "Speed" the earlier one
    // wins.
    QCOMPARE(list.findPort("Speed"), second);
    QCOMPARE(list.findPort("SPEED"), nullptr);
    QCOMPARE(list.findPort(""), nullptr);
}

void TestPortsList::totalFollowsTheList()
{
    PortsList list(nullptr);
    QCOMPARE(list.totalByteSize(), 0);
    LxTest::addPort(&list, "integer-input", "i");
    Port *flag = LxTest::addPort(&list, "boolean-input", "b");
    auto *text = static_cast<StringInputPort *>(LxTest::addPort(&list, "string-input", "s", 4));
    LxTest::addPort(&list, "real-input", "r");
    // 4 bytes for the integer, 1 for the boolean, 4 for the text and 8 for the real.
    QCOMPARE(list.totalByteSize(), 17);
    list.removePort(flag);
    QCOMPARE(list.totalByteSize(), 16);
    // The length changes on the port, not through the list, and the total must still follow: 16 -
    // 4 + 10 = 22.
    text->setLength(10);
    QCOMPARE(list.totalByteSize(), 22);
    list.clear();
    QCOMPARE(list.totalByteSize(), 0);
}

void TestPortsList::removeAndClear()
{
    PortsList list(nullptr);
    QPointer<Port> a = LxTest::addPort(&list, "integer-input", "a");
    QPointer<Port> b = LxTest::addPort(&list, "integer-input", "b");
    QPointer<Port> c = LxTest::addPort(&list, "integer-input", "c");
    QSignalSpy removed(&list, &PortsList::portRemoved);

    // It lives on the stack, so a list that scheduled it for deletion would do real damage.
    IntInputPort stranger("x");
    list.removePort(&stranger);
    QCOMPARE(removed.count(), 0);

    list.removePort(b);
    QCOMPARE(namesOf(list), QStringList({"a", "c"}));
    QCOMPARE(removed.count(), 1);
    QVERIFY(!b.isNull()); // deleted later
    LxTest::flushDeletions();
    QVERIFY(b.isNull());

    // Clearing signals each remaining port from front to back. With b counted earlier that makes
    // three signals, and a and c can still be compared because their deletion is pending.
    list.clear();
    QVERIFY(list.ports().isEmpty());
    QCOMPARE(removed.count(), 3);
    QCOMPARE(removed.at(1).at(0).value<Port *>(), a.data());
    QCOMPARE(removed.at(2).at(0).value<Port *>(), c.data());
    LxTest::flushDeletions();
    QVERIFY(a.isNull());
    QVERIFY(c.isNull());
}

ORV_TEST_MAIN(TestPortsList)
#include "tst_portslist.moc"
