/*
 * Checks the dialog that collects the log lines of a simulation run. Lines enter through
 * SL_AppendLog with a level, and the level of the newest line decides whether the OK button can be
 * used. The tests reach the button and the text field by object name, then check the escaping of
 * the text and that the log survives closing.
 */
#include "simulation/SimulationLogDlg.h"

#include "TestEnvironment.h"

#include <QPlainTextEdit>
#include <QPushButton>

class TestSimulationLogDlg : public QObject
{
    Q_OBJECT
private slots:
    void okFollowsTheLastLine();
    void textIsShownAsWritten();
    void linesOutliveClosing();

private:
    // Found by object name, so renaming the widget gives null here and the tests would dereference
    // it.
    static QPushButton *okButton(SimulationLogDlg &dialog)
    {
        return dialog.findChild<QPushButton *>(QStringLiteral("okButton"));
    }
    static QPlainTextEdit *log(SimulationLogDlg &dialog)
    {
        return dialog.findChild<QPlainTextEdit *>(QStringLiteral("simulationLog"));
    }
};

// An error enables OK and a later information line disables it again, so the state follows the
// last line and not whether an error ever occurred.
void TestSimulationLogDlg::okFollowsTheLastLine()
{
    SimulationLogDlg dialog;
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Simulation Log"));
    QVERIFY(!okButton(dialog)->isEnabled());
    dialog.SL_AppendLog(QStringLiteral("Start parsing arguments"), LogInformation);
    QVERIFY(!okButton(dialog)->isEnabled());
    dialog.SL_AppendLog(QStringLiteral("failed"), LogError);
    QVERIFY(okButton(dialog)->isEnabled());
    dialog.SL_AppendLog(QStringLiteral("more"), LogInformation);
    QVERIFY(!okButton(dialog)->isEnabled());
    dialog.SL_AppendLog(QStringLiteral("failed again"), LogError);
    QVERIFY(okButton(dialog)->isEnabled());
}

void TestSimulationLogDlg::textIsShownAsWritten()
{
    SimulationLogDlg dialog;
    dialog.SL_AppendLog(QStringLiteral("<b>a.cpp:3: error: 'x' < 2 & y</b>\nsecond line"), LogError);
    const QString text = log(dialog)->toPlainText();
    QCOMPARE(text, QStringLiteral("<b>a.cpp:3: error: 'x' < 2 & y</b>\nsecond line"));
    const QString html = log(dialog)->document()->toHtml();
    QVERIFY(html.contains(QStringLiteral("#ff0000")));
    // Bold text in the document would mean that the <b> in the message had been read as markup.
    QVERIFY(!html.contains(QStringLiteral("font-weight:600")));
}

void TestSimulationLogDlg::linesOutliveClosing()
{
    SimulationLogDlg dialog;
    dialog.SL_AppendLog(QStringLiteral("one"), LogInformation);
    // The last line must be an error, since click() does nothing on a disabled button.
    dialog.SL_AppendLog(QStringLiteral("two"), LogError);
    dialog.show();
    okButton(dialog)->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    dialog.show();
    QCOMPARE(log(dialog)->toPlainText(), QStringLiteral("one\ntwo"));
}

ORV_TEST_MAIN(TestSimulationLogDlg)
#include "tst_simulationlogdlg.moc"
