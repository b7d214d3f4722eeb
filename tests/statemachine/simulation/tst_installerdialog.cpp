/*
 * Drives InstallerDialog through its child widgets, found by object name, and reads the outcome
 * from the dialog result and the stored compiler kind. Message boxes are replaced by a function
 * from MessageLog, which notes what would have been shown and returns a preset answer, so no test
 * waits for a user. init() empties the stored compiler and the log before each test, which lets an
 * empty kind mean that nothing was saved.
 */
#include "simulation/InstallerDialog.h"

#include "Common/ApplicationSettings.h"
#include "files/SettingsFile.h"

#include "SettingsWaits.h"
#include "TestEnvironment.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

ApplicationSettings *settings()
{
    return ApplicationSettings::instance();
}

// Records the message boxes a dialog shows and answers them.
struct MessageLog
{
    struct Box
    {
        QMessageBox::Icon icon;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
        bool parentShown;
    };
    QVector<Box> boxes;
    QMessageBox::StandardButton answer = QMessageBox::No;

    // The returned function keeps a pointer to this log, so the log has to outlive the dialog and
    // stay where it is. log_ does both, as init() assigns to it in place.
    InstallerDialog::MessageBoxFunction function()
    {
        return [this](QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                      QMessageBox::StandardButtons buttons) {
            // Visibility is noted at the moment of the call, because the dialog may be closed by
            // the time a test looks.
            boxes.append({icon, title, text, buttons, parent && parent->isVisible()});
            return answer;
        };
    }
};

const QString skipText = QStringLiteral(
    "The compiler must be set in order to simulate with Orvane.\nIf skipped, the compiler selection will be shown "
    "at first start, do you want to skip anyway?");

} // namespace

class TestInstallerDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void form();
    void infoText();
    void selectStoresTheDetectedCompiler();
    void selectWithMissingCustomCompilerKeepsTheDialogOpen();
    void skip_data();
    void skip();
    void enterSelectsAndEscapeRejects();

private:
    MessageLog log_;
};

void TestInstallerDialog::initTestCase()
{
    settings()->initialise(ApplicationSettings::OrganisationName, ApplicationSettings::ApplicationName);
}

void TestInstallerDialog::init()
{
    settings()->setCompilerType(QString());
    settings()->setCompilerPath(QString());
    // Puts the answer back to No as well as emptying the list.
    log_ = MessageLog();
}

void TestInstallerDialog::form()
{
    InstallerDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("InstallerDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
    auto *skipBtn = dialog.findChild<QPushButton *>("skipBtn");
    auto *selectBtn = dialog.findChild<QPushButton *>("selectBtn");
    QCOMPARE(skipBtn->text(), QStringLiteral("Skip"));
    QCOMPARE(selectBtn->text(), QStringLiteral("Select"));
    // Return has to mean Select wherever the focus is. An auto-default button would become the
    // default one on getting the focus, so both have that turned off.
    QVERIFY(selectBtn->isDefault() && !selectBtn->autoDefault() && !skipBtn->autoDefault());
    QVERIFY(dialog.findChild<QWidget *>("compilerSelector"));
}

void TestInstallerDialog::infoText()
{
    InstallerDialog dialog;
    auto *label = dialog.findChild<QLabel *>("infoLabel");
    // The dialog is not shown in this test, so isVisible() would be false in any case.
    // isVisibleTo() tells whether the label would appear with it.
    QVERIFY(!label->isVisibleTo(&dialog));

    dialog.setInfoText(QStringLiteral("<b>no compiler</b>"), false);
    QVERIFY(label->isVisibleTo(&dialog));
    // Without the rich text flag the tags are shown as they are typed, not turned into bold text.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), QStringLiteral("<b>no compiler</b>"));

    dialog.setInfoText(QStringLiteral("<p>select one</p>"), true);
    QCOMPARE(label->textFormat(), Qt::RichText);

    // Empty text only hides the label. Text and format stay as the last call left them, although
    // this call passes false for rich text.
    dialog.setInfoText(QString(), false);
    QVERIFY(!label->isVisibleTo(&dialog));
    QCOMPARE(label->text(), QStringLiteral("<p>select one</p>"));
    QCOMPARE(label->textFormat(), Qt::RichText);
}

// g++ is on PATH wherever the tests run. The store may wait for another
// run's lock: the dialog is gone from the screen while it waits, and the
// choice lands once the lock is free.
void TestInstallerDialog::selectStoresTheDetectedCompiler()
{
    InstallerDialog dialog;
    // Set before the click, as a real box would block the test until someone answered it.
    dialog.setMessageBox(log_.function());
    dialog.show();
    OrvTest::WindowsDuringAWait wait(
        SettingsFile::userPath(ApplicationSettings::OrganisationName, ApplicationSettings::ApplicationName), {&dialog});
    QVERIFY(wait.isHeld());
    // The click returns after the store is done, so everything below can be checked without
    // waiting.
    dialog.findChild<QPushButton *>("selectBtn")->click();
    QVERIFY2(wait.end(), "the store did not wait for the held lock");
    // Joined into one string so that a failure names the windows that stayed on screen.
    QCOMPARE(wait.shownWhileWaiting().join(", "), QString());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QVERIFY(log_.boxes.isEmpty());
    QCOMPARE(settings()->compilerType(), QStringLiteral("GCC"));
    // A detected compiler is stored by its kind alone. The empty path leaves finding the
    // executable to the detection.
    QCOMPARE(settings()->compilerPath(), QString());
}

void TestInstallerDialog::selectWithMissingCustomCompilerKeepsTheDialogOpen()
{
    InstallerDialog dialog;
    dialog.setMessageBox(log_.function());
    dialog.show();
    // The path field counts only with this group checked; otherwise the detected compiler would be
    // taken and the dialog would close.
    dialog.findChild<QGroupBox *>("customCompilerGBox")->setChecked(true);
    dialog.findChild<QLineEdit *>("customCompilerPathLe")->setText(QStringLiteral("/nonexistent/cc"));
    dialog.findChild<QPushButton *>("selectBtn")->click();
    // An error must leave the user a chance to correct the path, and nothing may have been stored
    // by then.
    QVERIFY(dialog.isVisible());
    QCOMPARE(log_.boxes.size(), 1);
    QCOMPARE(log_.boxes.at(0).icon, QMessageBox::Critical);
    QCOMPARE(log_.boxes.at(0).title, QStringLiteral("Compiler Error"));
    QCOMPARE(log_.boxes.at(0).text, QStringLiteral("Compiler /nonexistent/cc not found"));
    QCOMPARE(log_.boxes.at(0).buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The box appears over the open dialog, not after it has gone.
    QVERIFY(log_.boxes.at(0).parentShown);
    QVERIFY(settings()->compilerType().isEmpty());
}

void TestInstallerDialog::skip_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("open");
    QTest::newRow("no") << int(QMessageBox::No) << true;
    // A box can return something other than its two buttons. Anything but a clear Yes has to keep
    // the dialog open.
    QTest::newRow("escape") << int(QMessageBox::Escape) << true;
    QTest::newRow("yes") << int(QMessageBox::Yes) << false;
}

void TestInstallerDialog::skip()
{
    QFETCH(int, answer);
    QFETCH(bool, open);
    InstallerDialog dialog;
    // Set before the click, because the box is answered while the click is handled.
    log_.answer = QMessageBox::StandardButton(answer);
    dialog.setMessageBox(log_.function());
    dialog.show();
    dialog.findChild<QPushButton *>("skipBtn")->click();
    QCOMPARE(log_.boxes.size(), 1);
    QCOMPARE(log_.boxes.at(0).icon, QMessageBox::Warning);
    QCOMPARE(log_.boxes.at(0).title, QStringLiteral("Skip Compiler Selection"));
    QCOMPARE(log_.boxes.at(0).text, skipText);
    QCOMPARE(log_.boxes.at(0).buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(dialog.isVisible(), open);
    // The result means something only once the dialog has closed. Skipping counts as a rejection,
    // so the caller can tell it from a choice.
    if (!open)
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Holds for all three answers: skipping never stores a compiler.
    QVERIFY(settings()->compilerType().isEmpty());
}

void TestInstallerDialog::enterSelectsAndEscapeRejects()
{
    {
        InstallerDialog dialog;
        dialog.setMessageBox(log_.function());
        dialog.show();
        // Escape closes the dialog as rejected, and the kind is still empty afterwards.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(settings()->compilerType().isEmpty());
    }
    InstallerDialog dialog;
    dialog.setMessageBox(log_.function());
    dialog.show();
    // Goes to the dialog, not to a button, so it works only through the default button, Select.
    QTest::keyClick(&dialog, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(settings()->compilerType(), QStringLiteral("GCC"));
}

ORV_TEST_MAIN(TestInstallerDialog)
#include "tst_installerdialog.moc"
