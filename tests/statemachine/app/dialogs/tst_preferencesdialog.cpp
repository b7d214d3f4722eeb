/*
 * Checks the dialog that edits the shared EditorPreferences instance: machine name, state size,
 * initial state radius and two fonts. The constructor fills the widgets from the instance, so a
 * test sets its starting values before it builds the dialog. It then types into the fields and
 * calls storePreferences(), which turns the texts into values within their limits and writes them
 * to the instance. Because that instance outlives a single test, init() resets it each time.
 */
#include "app/dialogs/PreferencesDialog.h"
#include "ui_PreferencesDialog.h"

#include "Common/EditorPreferences.h"

#include "DialogTestSupport.h"
#include "TestEnvironment.h"

#include <QFontComboBox>
#include <QFontDatabase>

using DialogTest::retype;

class TestPreferencesDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void form();
    void filledFromPreferences();
    void nameRule_data();
    void nameRule();
    void keptNameStaysAcceptable();
    void stored_data();
    void stored();
    void fontsStored();
};

// Qt Test calls this before each test function and before each data row, so values stored by one
// row cannot reach the next.
void TestPreferencesDialog::init()
{
    EditorPreferences::resetInstance();
}

void TestPreferencesDialog::form()
{
    QDialog named;
    // setupUi() gives the dialog an object name only if it has none, so a name set earlier must
    // survive.
    named.setObjectName(QStringLiteral("Mine"));
    Ui::PreferencesDialog form;
    form.setupUi(&named);
    QCOMPARE(named.objectName(), QStringLiteral("Mine"));
    QCOMPARE(form.sbox_StateFontSize->value(), 12);
    QCOMPARE(form.sbox_TransitionFontSize->value(), 12);
    QCOMPARE(form.tabWidget->currentIndex(), 0);
    QCOMPARE(form.tabWidget->tabText(1), QStringLiteral("States"));
    QVERIFY(form.label_8->font().italic() && form.label_9->font().italic());
    for (QLabel *label : {form.label, form.label_2, form.label_3, form.label_5, form.label_6, form.label_7})
        QVERIFY2(label->font().bold(), qPrintable(label->text()));

    // Save accepts, Cancel rejects.
    PreferencesDialog dialog;
    QTest::mouseClick(dialog.form()->btn_Cancel, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QTest::mouseClick(dialog.form()->btn_Save, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestPreferencesDialog::filledFromPreferences()
{
    // A family the font boxes offer.
    const QString family = QFontComboBox().itemText(1);
    // Has to happen before the dialog is built, because the constructor copies the preferences
    // into the widgets.
    EditorPreferences::instance()->transitionFont_.setFamily(family);
    EditorPreferences::instance()->stateFont_.setPointSize(200);
    PreferencesDialog dialog;
    Ui::PreferencesDialog *form = dialog.form();
    // Nothing above touched the name, the sizes or the radius, so these are the defaults after a
    // reset. Whole numbers are shown without decimals.
    QCOMPARE(form->le_StateMachineName->text(), QStringLiteral("StateMachine"));
    QCOMPARE(form->le_StateWidth->text(), QStringLiteral("144"));
    QCOMPARE(form->le_StateHeight->text(), QStringLiteral("80"));
    QCOMPARE(form->le_InitialStateRadius->text(), QStringLiteral("6"));
    QCOMPARE(form->sbox_StateFontSize->value(), 72); // brought into range
    QCOMPARE(form->sbox_TransitionFontSize->minimum(), 1);
    QCOMPARE(form->sbox_TransitionFontSize->maximum(), 72);
    QCOMPARE(form->cmb_TransitionFontFamily->currentText(), family);
    QVERIFY(form->btn_Save->isEnabled());
}

// What typing leaves in the name field, and whether it can be saved.
void TestPreferencesDialog::nameRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("canSave");
    QTest::newRow("identifier") << "Pump_2"
                                << "Pump_2" << true;
    QTest::newRow("underscore first") << "_pump"
                                      << "_pump" << true;
    // Keys are refused one at a time, so the bad character is dropped and the rest of the name
    // still arrives.
    QTest::newRow("digit first refused") << "2pump"
                                         << "pump" << true;
    QTest::newRow("blank refused") << " pump"
                                   << "pump" << true;
    QTest::newRow("comma refused") << "a,b"
                                   << "ab" << true;
    QTest::newRow("emptied") << ""
                             << "" << false;
    // A digit cannot come first. After the 1 is refused the field is still empty, so the 2 is
    // refused as well, and an empty name disables Save.
    QTest::newRow("nothing valid") << "12"
                                   << "" << false;
}

void TestPreferencesDialog::nameRule()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, canSave);
    PreferencesDialog dialog;
    // Needed for the Enter check below: QDialog passes Enter on to its default button only while
    // that button is visible, and does not click it when it is disabled.
    dialog.show();
    QLineEdit *name = dialog.form()->le_StateMachineName;
    retype(name, typed);
    QCOMPARE(name->text(), shown);
    QCOMPARE(dialog.form()->btn_Save->isEnabled(), canSave);
    // Enter does not save a name that cannot be saved either.
    QTest::keyClick(name, Qt::Key_Return);
    // A new QDialog already reports Rejected, so in the refused case this means that nothing has
    // accepted it.
    QCOMPARE(dialog.result(), int(canSave ? QDialog::Accepted : QDialog::Rejected));
}

// A machine loaded under an older rule keeps its name until it is changed.
void TestPreferencesDialog::keptNameStaysAcceptable()
{
    // Set directly in the instance, so the comma never passes the typing rule. The dialog must
    // show such a name and leave Save enabled.
    EditorPreferences::instance()->machineName_ = QStringLiteral("old,name");
    PreferencesDialog dialog;
    QLineEdit *name = dialog.form()->le_StateMachineName;
    QCOMPARE(name->text(), QStringLiteral("old,name"));
    QVERIFY(dialog.form()->btn_Save->isEnabled());
    // Once changed, only the rule counts: it cannot be typed back.
    retype(name, QStringLiteral("old,name"));
    QCOMPARE(name->text(), QStringLiteral("oldname"));
}

void TestPreferencesDialog::stored_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("radius");
    QTest::addColumn<double>("storedWidth");
    QTest::addColumn<double>("storedHeight");
    QTest::addColumn<double>("storedRadius");
    QTest::newRow("within range") << "200"
                                  << "100.5"
                                  << "8" << 200.0 << 100.5 << 8.0;
    // Width is held between 72 and 360 and height between 40 and 200, so 1000 becomes 360 and 10
    // becomes 40. A radius of 2.5 is already within its own limits.
    QTest::newRow("clamped") << "1000"
                             << "10"
                             << "2.5" << 360.0 << 40.0 << 2.5;
    // A text that is no number gives the lower limit for width and height, but 6 for the radius,
    // which is its default and not its lower limit.
    QTest::newRow("no numbers") << "wide"
                                << ""
                                << "round" << 72.0 << 40.0 << 6.0;
    QTest::newRow("not finite") << "inf"
                                << "nan"
                                << "inf" << 72.0 << 40.0 << 6.0;
    // Zero and negative radii count as unusable and give the default 6. They are not raised to the
    // lower limit 2, as the positive 0.5 is in the last row.
    QTest::newRow("radius zero") << "144"
                                 << "80"
                                 << "0" << 144.0 << 80.0 << 6.0;
    QTest::newRow("radius negative") << "144"
                                     << "80"
                                     << "-3" << 144.0 << 80.0 << 6.0;
    // An initial state stays smaller than a state.
    QTest::newRow("radius too large") << "144"
                                      << "80"
                                      << "100000" << 144.0 << 80.0 << 20.0;
    QTest::newRow("radius too small") << "144"
                                      << "80"
                                      << "0.5" << 144.0 << 80.0 << 2.0;
}

void TestPreferencesDialog::stored()
{
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, radius);
    QFETCH(double, storedWidth);
    QFETCH(double, storedHeight);
    QFETCH(double, storedRadius);
    PreferencesDialog dialog;
    retype(dialog.form()->le_StateWidth, width);
    retype(dialog.form()->le_StateHeight, height);
    retype(dialog.form()->le_InitialStateRadius, radius);
    // A valid name keeps Save enabled. With an empty one the click below would do nothing and the
    // result would stay Rejected.
    retype(dialog.form()->le_StateMachineName, QStringLiteral("Mixer"));
    QTest::mouseClick(dialog.form()->btn_Save, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    dialog.storePreferences();

    const EditorPreferences *preferences = EditorPreferences::instance();
    QCOMPARE(preferences->stateWidth_, storedWidth);
    QCOMPARE(preferences->stateHeight_, storedHeight);
    QCOMPARE(preferences->initialStateRadius(), storedRadius);
    QCOMPARE(preferences->machineName_, QStringLiteral("Mixer"));
}

void TestPreferencesDialog::fontsStored()
{
    const QStringList families = QFontDatabase().families();
    // first() and last() may not be called on an empty list, so at least one installed font is
    // required.
    QVERIFY(!families.isEmpty());
    PreferencesDialog dialog;
    Ui::PreferencesDialog *form = dialog.form();
    // The state font and the transition font get different sizes, and different families where
    // more than one is installed, so a mix-up of the two would show.
    form->cmb_StateFontFamily->setCurrentFont(QFont(families.last()));
    form->sbox_StateFontSize->setValue(20);
    form->cmb_TransitionFontFamily->setCurrentFont(QFont(families.first()));
    form->sbox_TransitionFontSize->setValue(9);
    dialog.storePreferences();

    const EditorPreferences *preferences = EditorPreferences::instance();
    // Compared with the text of the box and not with the requested family, since the box decides
    // which family it finally shows.
    QCOMPARE(preferences->stateFont_.family(), form->cmb_StateFontFamily->currentText());
    QCOMPARE(preferences->stateFont_.pointSize(), 20);
    QCOMPARE(preferences->transitionFont_.family(), form->cmb_TransitionFontFamily->currentText());
    QCOMPARE(preferences->transitionFont_.pointSize(), 9);
}

ORV_TEST_MAIN(TestPreferencesDialog)
#include "tst_preferencesdialog.moc"
