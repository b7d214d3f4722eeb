#include "link/Console.h"

#include "Common/SetupTypes.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Ports/InputPort.h"

#include "PanelFixtures.h"
#include "TestEnvironment.h"
#include "WaitFor.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

namespace {

// The number of the line that the view shows at height y of its viewport.
QString lineAt(const QPlainTextEdit *view, int y)
{
    return view->cursorForPosition(QPoint(1, y)).block().text().section(QLatin1Char(' '), 0, 0);
}

QString topLine(const QPlainTextEdit *view)
{
    return lineAt(view, 1);
}

QString bottomLine(const QPlainTextEdit *view)
{
    return lineAt(view, view->viewport()->height() - 2);
}

// The console's text once it differs from text: lines that came are shown
// together a moment later, without anyone asking.
QString textAfter(const Console &console, const QString &text)
{
    OrvTest::waitFor([&] { return console.text() != text; });
    return console.text();
}

// Lines numbered from first on, each with its number first, once shown and
// laid out: a view whose scroll bar appears lays out its lines again.
void addLines(Console &console, int first, int count, const QString &tail)
{
    const QString before = console.text();
    for (int i = first; i < first + count; ++i)
        console.reportError(QString::number(i) + tail);
    textAfter(console, before);
    QCoreApplication::processEvents();
}

} // namespace

class TestConsole : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void portLines_data();
    void portLines();
    void onlyInputPortsPrint();
    void errorsAsReceived();
    void keepsTheLatestLines_data();
    void keepsTheLatestLines();
    void showsNewLinesSoon();
    void viewKeepsItsPlace_data();
    void viewKeepsItsPlace();
    void viewKeepsItsPlaceThroughResizes_data();
    void viewKeepsItsPlaceThroughResizes();
};

void TestConsole::initTestCase()
{
    SetupGUITypes();
}

void TestConsole::portLines_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("line");
    QTest::newRow("integer") << "integer-input" << QVariant(42) << "Port: speed value: 42";
    QTest::newRow("false") << "boolean-input" << QVariant(false) << "Port: speed value: 0";
    QTest::newRow("true") << "boolean-input" << QVariant(true) << "Port: speed value: 1";
    QTest::newRow("real 0.1") << "real-input" << QVariant(0.1) << "Port: speed value: 0.1";
    QTest::newRow("real 1e-7") << "real-input" << QVariant(1e-7) << "Port: speed value: 1e-07";
    QTest::newRow("real 100") << "real-input" << QVariant(100.0) << "Port: speed value: 100";
    QTest::newRow("real million") << "real-input" << QVariant(1e6) << "Port: speed value: 1e+06";
    QTest::newRow("real 0.0001") << "real-input" << QVariant(0.0001) << "Port: speed value: 0.0001";
    QTest::newRow("text") << "string-input" << QVariant("a %2 b") << "Port: speed value: a %2 b";
    QTest::newRow("empty text") << "string-input" << QVariant("") << "Port: speed value: ";
    QTest::newRow("markup stays text") << "string-input" << QVariant("<b>hot</b> &amp;")
                                       << "Port: speed value: <b>hot</b> &amp;";
}

// The line of the port whose signal the console receives, connected as the
// simulate mode connects it.
void TestConsole::portLines()
{
    QFETCH(QString, type);
    QFETCH(QVariant, value);
    QFETCH(QString, line);
    GUI gui(QStringLiteral("/p.xml"));
    auto *port = static_cast<InputPort *>(LxTest::addPort(gui.inputPortsList(), type, "speed"));
    Console console;
    connect(port, qOverload<int>(&InputPort::valueChanged), &console, qOverload<int>(&Console::printValue));
    connect(port, qOverload<bool>(&InputPort::valueChanged), &console, qOverload<bool>(&Console::printValue));
    connect(port, qOverload<qreal>(&InputPort::valueChanged), &console, qOverload<qreal>(&Console::printValue));
    connect(port, qOverload<const QString &>(&InputPort::valueChanged), &console,
            qOverload<QString>(&Console::printValue));
    switch (value.userType()) {
    case QMetaType::Int:
        emit port->valueChanged(value.toInt());
        break;
    case QMetaType::Bool:
        emit port->valueChanged(value.toBool());
        break;
    case QMetaType::Double:
        emit port->valueChanged(value.toDouble());
        break;
    default:
        emit port->valueChanged(value.toString());
        break;
    }
    QCOMPARE(textAfter(console, QString()), line);
}

void TestConsole::onlyInputPortsPrint()
{
    Console console;
    console.printValue(5);
    console.printValue(QStringLiteral("x"));
    QObject other;
    connect(&other, &QObject::objectNameChanged, &console, qOverload<QString>(&Console::printValue));
    other.setObjectName(QStringLiteral("y"));
    console.reportError(QStringLiteral("end"));
    QCOMPARE(textAfter(console, QString()), QStringLiteral("end"));
}

void TestConsole::errorsAsReceived()
{
    Console console;
    QCOMPARE(console.windowTitle(), QStringLiteral("Form"));
    console.reportError(QStringLiteral("Error during read."));
    console.reportError(QString());
    console.reportError(QStringLiteral("<i>not</i> italic"));
    QCOMPARE(textAfter(console, QString()), QStringLiteral("Error during read.\n\n<i>not</i> italic"));
}

void TestConsole::keepsTheLatestLines_data()
{
    QTest::addColumn<QList<int>>("batches"); // lines added between two looks at the text
    const int full = Console::MaximumLines;
    QTest::newRow("in one go") << QList<int>{full + 5};
    QTest::newRow("full, then more") << QList<int>{full, 5};
    QTest::newRow("a few, then a full console's worth") << QList<int>{3, full + 2};
    QTest::newRow("half, then half and more") << QList<int>{full / 2, full / 2 + 7};
    QTest::newRow("one by one past the limit") << QList<int>{full - 1, 1, 1, 1};
}

// The lines are the latest ones in order, however they came and whenever
// they were shown; the first of them may be empty.
void TestConsole::keepsTheLatestLines()
{
    QFETCH(QList<int>, batches);
    Console console;
    QStringList sent;
    for (int size : batches) {
        const QString before = console.text();
        for (int i = 0; i < size; ++i) {
            sent << (sent.isEmpty() ? QString() : QString::number(sent.size()));
            console.reportError(sent.last());
        }
        QCOMPARE(textAfter(console, before),
                 sent.mid(qMax(0, sent.size() - Console::MaximumLines)).join(QLatin1Char('\n')));
    }
}

// Shown in the view a moment after they come, without anyone asking.
void TestConsole::showsNewLinesSoon()
{
    Console console;
    console.show();
    console.reportError(QStringLiteral("first"));
    QCOMPARE(console.text(), QString());
    QTRY_COMPARE(console.text(), QStringLiteral("first"));
    console.reportError(QStringLiteral("second"));
    console.reportError(QStringLiteral("third"));
    QTRY_COMPARE(console.text(), QStringLiteral("first\nsecond\nthird"));
}

void TestConsole::viewKeepsItsPlace_data()
{
    QTest::addColumn<int>("before");      // lines shown first
    QTest::addColumn<QList<int>>("keys"); // then pressed on the scroll bar
    QTest::addColumn<int>("added");       // lines that come then
    QTest::addColumn<bool>("follows");    // the newest line at the bottom, else the same top line
    QTest::addColumn<QString>("tail");    // of every line
    const int full = Console::MaximumLines;
    const QList<int> atEnd;
    const QList<int> scrolledUp{Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageUp};
    QTest::newRow("at the end") << 200 << atEnd << 50 << true << QString();
    QTest::newRow("at the end of a full console") << full << atEnd << 50 << true << QString();
    QTest::newRow("at the end, a full console's worth comes") << 200 << atEnd << full + 5 << true << QString();
    QTest::newRow("scrolled up") << 200 << scrolledUp << 50 << false << QString();
    QTest::newRow("scrolled up and back to the end")
        << 200 << scrolledUp + QList<int>{Qt::Key_PageDown, Qt::Key_PageDown} << 50 << true << QString();
    QTest::newRow("scrolled up in a full console") << full << scrolledUp << 50 << false << QString();
    QTest::newRow("at the top of a full console") << full << QList<int>{Qt::Key_Home} << 50 << false << QString();
    QTest::newRow("scrolled up, a full console's worth comes") << 200 << scrolledUp << full + 5 << false << QString();
    // Lines that the view wraps: it scrolls by the lines it shows.
    const QString wrapped = QLatin1Char(' ') + QString(100, QLatin1Char('x'));
    QTest::newRow("at the end, wrapped lines") << full << atEnd << 50 << true << wrapped;
    QTest::newRow("scrolled up, wrapped lines") << 200 << scrolledUp << 50 << false << wrapped;
    QTest::newRow("scrolled up in a full console, wrapped lines") << full << scrolledUp << 50 << false << wrapped;
}

// As a log view: at its end the view follows the newest line; scrolled up
// it keeps the line at its top, or, when that line is dropped, shows the
// oldest line that is kept.
void TestConsole::viewKeepsItsPlace()
{
    QFETCH(int, before);
    QFETCH(QList<int>, keys);
    QFETCH(int, added);
    QFETCH(bool, follows);
    QFETCH(QString, tail);
    Console console;
    console.show();
    QVERIFY(QTest::qWaitForWindowExposed(&console));
    const auto *view = console.findChild<QPlainTextEdit *>(QStringLiteral("textEdit"));
    QVERIFY(view);
    addLines(console, 0, before, tail);
    QCOMPARE(bottomLine(view), QString::number(before - 1));
    for (int key : keys)
        QTest::keyClick(view->verticalScrollBar(), Qt::Key(key));
    const int top = topLine(view).toInt();

    addLines(console, before, added, tail);
    const int oldestKept = qMax(0, before + added - Console::MaximumLines);
    if (follows)
        QCOMPARE(bottomLine(view), QString::number(before + added - 1));
    else
        QCOMPARE(topLine(view), QString::number(qMax(top, oldestKept)));
}

void TestConsole::viewKeepsItsPlaceThroughResizes_data()
{
    QTest::addColumn<int>("before");      // lines shown first
    QTest::addColumn<QList<int>>("keys"); // then pressed on the scroll bar
    QTest::addColumn<bool>("follows");    // the newest line at the bottom, else the same top line
    const int full = Console::MaximumLines;
    const QList<int> atEnd;
    const QList<int> scrolledUp{Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageUp};
    QTest::newRow("at the end") << 200 << atEnd << true;
    QTest::newRow("at the end of a full console") << full << atEnd << true;
    QTest::newRow("scrolled up") << 200 << scrolledUp << false;
    QTest::newRow("scrolled up in a full console") << full << scrolledUp << false;
}

// The console window made lower, narrower so that its lines wrap, and as it
// was: at its end the view stays at its end and shows the lines that come
// after each change; scrolled up it keeps its top line.
void TestConsole::viewKeepsItsPlaceThroughResizes()
{
    QFETCH(int, before);
    QFETCH(QList<int>, keys);
    QFETCH(bool, follows);
    // One line of the window's first width, several of its narrowest.
    const QString tail = QStringLiteral(" lines that wrap in a narrow window");
    Console console;
    console.resize(700, 300);
    console.show();
    QVERIFY(QTest::qWaitForWindowExposed(&console));
    const auto *view = console.findChild<QPlainTextEdit *>(QStringLiteral("textEdit"));
    QVERIFY(view);
    const QScrollBar *bar = view->verticalScrollBar();
    addLines(console, 0, before, tail);
    for (int key : keys)
        QTest::keyClick(view->verticalScrollBar(), Qt::Key(key));
    const QString top = topLine(view);
    int next = before;
    for (const QSize &size : {QSize(700, 150), QSize(150, 150), QSize(700, 300)}) {
        console.resize(size);
        QTRY_COMPARE(console.size(), size);
        if (size.width() == 150)
            QVERIFY(view->cursorForPosition(QPoint(1, 1)).block().lineCount() > 1);
        for (int shown = 0; shown < 2; ++shown) {
            if (follows) {
                QCOMPARE(bottomLine(view), QString::number(next - 1));
                QCOMPARE(bar->value(), bar->maximum());
            } else {
                QCOMPARE(topLine(view), top);
            }
            addLines(console, next, 5, tail);
            next += 5;
        }
    }
}

ORV_TEST_MAIN(TestConsole)
#include "tst_console.moc"
