/*
 * Checks the dialogs for the properties of states and transitions, and the code editor that both
 * of them own. Data enters through the constructor or setTransitionData(), is changed in the
 * widgets and leaves through getStateData() or getTransitionData(). The state dialog works in a
 * size mode or a priority mode, and leaves the value belonging to the other mode untouched in the
 * object it fills. Trimming the code texts is a separate step that has to come before reading.
 * Fields restrict what can be typed, while limits on the stored size are applied on reading.
 */
#include "app/dialogs/CodeEditorDlg.h"
#include "app/dialogs/StatePreferencesDialog.h"
#include "app/dialogs/TransitionPreferencesDialog.h"
#include "ui_CodeEditorDlg.h"
#include "ui_StatePreferencesDialog.h"
#include "ui_TransitionPreferencesDialog.h"

#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/TransitionData.h"

#include "DialogTestSupport.h"
#include "TestEnvironment.h"

#include <QCompleter>
#include <QFontDatabase>
#include <QPushButton>

using DialogTest::ModalScript;
using DialogTest::retype;

namespace {

// A state whose values all lie within the dialog's limits, so that it can pass through unchanged.
// The three actions differ from each other, which makes swapped fields visible. Tests copy it and
// alter just the value they are about.
StateData regularState()
{
    StateData state;
    state.setName("Idle");
    state.setType(StateData::Regular);
    state.setEntryAction("Out(a) = 1;");
    state.setExitAction("Out(a) = 0;");
    state.setWhileAction("Var(n)++;");
    state.hmi().width = 144.0;
    state.hmi().height = 80.0;
    state.hmi().fontFamily = "DejaVu Sans";
    state.hmi().fontSize = 12;
    return state;
}

} // namespace

// Nothing is kept between the tests: they build their own data and dialogs, so they can run singly
// or in another order.
class TestPropertiesDialogs : public QObject
{
    Q_OBJECT
private slots:
    void stateModes_data();
    void stateModes();
    void stateAcceptedUnchanged();
    void stateSize_data();
    void stateSize();
    void regionPriority_data();
    void regionPriority();
    void stateFontSize_data();
    void stateFontSize();
    void stateName_data();
    void stateName();
    void stateActionsTrimmedOnlyByTrim();
    void stateEditButtonRunsTheCodeEditor();
    void completionWordsReachEveryEditor();

    void transitionPriority_data();
    void transitionPriority();
    void initialTransitionForm();
    void transitionRoundTrip();
    void transitionFontFamily();
};

void TestPropertiesDialogs::stateModes_data()
{
    QTest::addColumn<bool>("priorityMode");
    QTest::newRow("size mode") << false;
    QTest::newRow("priority mode") << true;
}

void TestPropertiesDialogs::stateModes()
{
    QFETCH(bool, priorityMode);
    const StateData state = regularState();
    // The constructor chooses the mode: a leading number of regions gives priority mode, the state
    // alone gives size mode. The pointer lets one test body serve both, as dialogs cannot be
    // copied.
    std::unique_ptr<StatePreferencesDialog> dialog(priorityMode ? new StatePreferencesDialog(2, &state)
                                                                : new StatePreferencesDialog(&state));
    const Ui::StatePreferencesDialog *form = dialog->form();
    QCOMPARE(dialog->mode(), priorityMode ? int(StatePreferencesDialog::PriorityMode)
                                          : int(StatePreferencesDialog::SizeMode));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("State preferences"));
    // isHidden() tells whether a widget was hidden on purpose. isVisible() would be false for all
    // of them here, because the dialog itself is never shown.
    QCOMPARE(form->le_Width->isHidden(), priorityMode);
    QCOMPARE(form->le_Height->isHidden(), priorityMode);
    QCOMPARE(form->cmb_StatePriority->isHidden(), !priorityMode);
    for (const QPushButton *button : {form->btn_EntryAction, form->btn_ExitAction, form->btn_WhileAction}) {
        QCOMPARE(button->isHidden(), !priorityMode);
        QVERIFY(!button->icon().isNull());
    }

    // The same three types in both modes, each with its icon.
    QCOMPARE(form->cmb_StateType->count(), 3);
    const QStringList texts = {"Regular state", "Super state OR", "Super state AND"};
    // Each entry carries its StateData type code as item data, so the text, the code and the icon
    // must agree at the same index.
    const QList<int> codes = {StateData::Regular, StateData::SuperOr, StateData::SuperAnd};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(form->cmb_StateType->itemText(i), texts.at(i));
        QCOMPARE(form->cmb_StateType->itemData(i).toInt(), codes.at(i));
        QVERIFY(!form->cmb_StateType->itemIcon(i).isNull());
    }
    QCOMPARE(form->cmb_StateType->currentIndex(), 0);
}

void TestPropertiesDialogs::stateAcceptedUnchanged()
{
    const StateData state = regularState();
    StatePreferencesDialog dialog(&state);
    QCOMPARE(dialog.form()->le_Width->text(), QStringLiteral("144"));
    QCOMPARE(dialog.form()->le_Height->text(), QStringLiteral("80"));

    StateData result;
    // Set beforehand so that the last check can tell a field left alone from one that was written.
    result.setPriority(3);
    // The actions have no blanks at their ends, so trimming must not alter them.
    dialog.trimActionTexts();
    dialog.getStateData(&result);
    QCOMPARE(result.name(), state.name());
    QCOMPARE(result.type(), state.type());
    QCOMPARE(result.entryAction(), state.entryAction());
    QCOMPARE(result.exitAction(), state.exitAction());
    QCOMPARE(result.whileAction(), state.whileAction());
    QCOMPARE(result.hmi().width, 144.0);
    QCOMPARE(result.hmi().height, 80.0);
    QCOMPARE(result.hmi().radius, 8.0);
    QCOMPARE(result.hmi().fontFamily, state.hmi().fontFamily);
    QCOMPARE(result.hmi().fontSize, 12);
    QCOMPARE(result.priority().value(), 3); // size mode leaves the priority alone
}

void TestPropertiesDialogs::stateSize_data()
{
    QTest::addColumn<QString>("width");  // typed
    QTest::addColumn<QString>("height"); // typed
    QTest::addColumn<QString>("shownWidth");
    QTest::addColumn<double>("storedWidth");
    QTest::addColumn<double>("storedHeight");

    QTest::newRow("inside the limits") << "200" << "100" << "200" << 200.0 << 100.0;
    // Two limits apply: typing stops at 400, while the stored size is held to 72 to 360 in width
    // and 40 to 200 in height. So 400 by 400 can be typed but is stored as 360 by 200.
    QTest::newRow("at the validator's top") << "400" << "400" << "400" << 360.0 << 200.0;
    // The fourth digit is refused, which leaves 400 in the field, and that is stored as 360.
    QTest::newRow("above 400 cannot be typed") << "4000" << "60" << "400" << 360.0 << 60.0;
    // An empty width gives the lower limit 72, while 45 is just above the lower limit for the
    // height and stays as typed.
    QTest::newRow("empty and small") << "" << "45" << "" << 72.0 << 45.0;
    QTest::newRow("below the minimum") << "5" << "5" << "5" << 72.0 << 40.0;
    // Both letters are dropped and 9 remains, which is then raised to 72.
    QTest::newRow("letters cannot be typed") << "x9x" << "50" << "9" << 72.0 << 50.0;
}

void TestPropertiesDialogs::stateSize()
{
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, shownWidth);
    QFETCH(double, storedWidth);
    QFETCH(double, storedHeight);

    const StateData state = regularState();
    StatePreferencesDialog dialog(&state);
    retype(dialog.form()->le_Width, width);
    retype(dialog.form()->le_Height, height);
    // The field keeps the typed number even when another one is stored, such as 400 shown and 360
    // stored: reading adjusts the result, not the widget.
    QCOMPARE(dialog.form()->le_Width->text(), shownWidth);

    StateData result;
    dialog.getStateData(&result);
    QCOMPARE(result.hmi().width, storedWidth);
    QCOMPARE(result.hmi().height, storedHeight);
    // The dialog was given no radius, and the result is 8 for every size tested.
    QCOMPARE(result.hmi().radius, 8.0);
}

void TestPropertiesDialogs::regionPriority_data()
{
    QTest::addColumn<int>("regions");
    QTest::addColumn<int>("priority");
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("stored");

    QTest::newRow("matching entry") << 3 << 2 << "2" << 2;
    // Kept on OK, never turned into 0.
    QTest::newRow("no priority") << 3 << -1 << "" << -1;
    // Three regions offer the entries 1 to 3, so 5 selects nothing and the box shows an empty
    // text. The loaded priority is then handed back as it was.
    QTest::newRow("above the count") << 3 << 5 << "" << 5;
    QTest::newRow("zero") << 3 << 0 << "" << 0;
}

void TestPropertiesDialogs::regionPriority()
{
    QFETCH(int, regions);
    QFETCH(int, priority);
    QFETCH(QString, current);
    QFETCH(int, stored);

    StateData state = regularState();
    // The priority has to be in the state before the dialog is built, since the constructor makes
    // the selection.
    state.setPriority(priority);
    StatePreferencesDialog dialog(regions, &state);
    const QComboBox *choice = dialog.form()->cmb_StatePriority;
    QCOMPARE(choice->count(), regions);
    QCOMPARE(choice->itemText(0), QStringLiteral("1"));
    QCOMPARE(choice->itemText(regions - 1), QString::number(regions));
    QCOMPARE(choice->currentText(), current);

    StateData result;
    // A width of 10 lies below the lower limit of 72, so no size written by the dialog could look
    // like it.
    result.hmi().width = 10.0;
    dialog.getStateData(&result);
    QCOMPARE(result.priority().value(), stored);
    QCOMPARE(result.hmi().width, 10.0); // priority mode leaves the size alone
}

void TestPropertiesDialogs::stateFontSize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("shown");
    // The spin box runs from 1 to 72 and its value is what gets stored. A loaded size outside that
    // range is therefore changed by accepting, even if the user touches nothing.
    QTest::newRow("zero") << 0 << 1;
    QTest::newRow("ordinary") << 14 << 14;
    QTest::newRow("too large") << 100 << 72;
}

void TestPropertiesDialogs::stateFontSize()
{
    QFETCH(int, size);
    QFETCH(int, shown);
    StateData state = regularState();
    state.hmi().fontSize = size;
    StatePreferencesDialog dialog(&state);
    QCOMPARE(dialog.form()->sbox_FontSize->value(), shown);
    StateData result;
    dialog.getStateData(&result);
    QCOMPARE(result.hmi().fontSize, shown);
}

void TestPropertiesDialogs::stateName_data()
{
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("typed"); // replaces the whole name; "=" keeps the loaded one
    QTest::addColumn<QString>("stored");

    QTest::newRow("valid name") << "Idle" << "Run_2" << "Run_2";
    // Unlike a faulty variable row, an empty state name is not refused when the data is read; it
    // is stored empty.
    QTest::newRow("empty") << "Idle" << "" << "";
    QTest::newRow("leading digit refused") << "Idle" << "1abc" << "abc";
    QTest::newRow("blank refused") << "Idle" << "a b" << "ab";
    QTest::newRow("comma refused") << "Idle" << "a,b" << "ab";
    // Contains a blank, which could not be typed. It is loaded by code, so it stays until the
    // field is edited.
    QTest::newRow("loaded bad name kept") << "my state" << "=" << "my state";
    QTest::newRow("loaded bad name replaced") << "my state" << "ok" << "ok";
}

void TestPropertiesDialogs::stateName()
{
    QFETCH(QString, loaded);
    QFETCH(QString, typed);
    QFETCH(QString, stored);

    StateData state = regularState();
    state.setName(loaded.toStdString());
    StatePreferencesDialog dialog(&state);
    // An empty text already means that the name is cleared, so a separate mark is needed for
    // leaving the field alone.
    if (typed != QLatin1String("="))
        retype(dialog.form()->le_Name, typed);
    StateData result;
    dialog.getStateData(&result);
    QCOMPARE(QString::fromStdString(result.name()), stored);
}

void TestPropertiesDialogs::stateActionsTrimmedOnlyByTrim()
{
    StateData state = regularState();
    // Has blanks and line breaks at both ends and an indented second line. Trimming may remove
    // only the outer ones, so the two blanks before Out(b) must remain.
    state.setEntryAction("\n  Out(a) = 1;\n  Out(b) = 2;  \n\n");
    StatePreferencesDialog dialog(&state);
    StateData result;
    dialog.getStateData(&result);
    QCOMPARE(result.entryAction(), state.entryAction());
    // Changes the texts held by the dialog and not the result, so it has to be called before
    // getStateData() to have an effect.
    dialog.trimActionTexts();
    dialog.getStateData(&result);
    QCOMPARE(result.entryAction(), std::string("Out(a) = 1;\n  Out(b) = 2;"));
}

void TestPropertiesDialogs::stateEditButtonRunsTheCodeEditor()
{
    const StateData state = regularState();
    // Built in priority mode because the edit buttons are hidden in size mode.
    StatePreferencesDialog dialog(2, &state);
    // Prepared before the click, because the click opens the editor as a modal dialog and returns
    // only once that is closed. The function runs in between, while the editor is open.
    ModalScript script({[](QDialog *shown) {
        auto *editor = qobject_cast<CodeEditorDlg *>(shown);
        // A failing check here leaves only this function and not the whole test, and accept() is
        // then not reached.
        QVERIFY(editor);
        QCOMPARE(editor->windowTitle(), QStringLiteral("Exit Action"));
        QCOMPARE(editor->code(), QStringLiteral("Out(a) = 0;"));
        editor->form()->bodyText->setPlainText(QStringLiteral("Out(a) = 2;"));
        editor->accept();
    }});
    QTest::mouseClick(dialog.form()->btn_ExitAction, Qt::LeftButton);
    QVERIFY(script.finished());
    QCOMPARE(dialog.form()->te_ExitAction->toPlainText(), QStringLiteral("Out(a) = 2;"));
    // The entry action must stay as loaded: the edited text goes back only to the field whose
    // button was clicked.
    QCOMPARE(dialog.form()->te_EntryAction->toPlainText(), QStringLiteral("Out(a) = 1;"));
}

void TestPropertiesDialogs::completionWordsReachEveryEditor()
{
    // Two words against three events: the different counts show whether an editor was given the
    // wrong list.
    const QStringList words = {"In(a)", "Out(b)"};
    const QStringList events = {"start", "stop", "reset"};

    const StateData state = regularState();
    StatePreferencesDialog stateDialog(&state);
    stateDialog.setCompletionWords(words);
    const Ui::StatePreferencesDialog *s = stateDialog.form();
    for (CodeTextEdit *editor : {s->te_EntryAction, s->te_ExitAction, s->te_WhileAction}) {
        QVERIFY(editor->completer());
        QCOMPARE(editor->completer()->model()->rowCount(), words.size());
    }
    // The separate code editor needs the words as well, since the action texts can be edited there
    // too.
    QCOMPARE(stateDialog.codeEditor()->form()->bodyText->completer()->model()->rowCount(), words.size());

    TransitionPreferencesDialog transitionDialog(1, false);
    transitionDialog.setCompletionWords(words);
    transitionDialog.setEventCompletionWords(events);
    const Ui::TransitionPreferencesDialog *t = transitionDialog.form();
    QCOMPARE(t->te_Guard->completer()->model()->rowCount(), words.size());
    QCOMPARE(t->te_Action->completer()->model()->rowCount(), words.size());
    QCOMPARE(t->te_Events->completer()->model()->rowCount(), events.size());
    // A QCompleter serves one widget at a time, so a shared one could not work for both editors.
    QVERIFY(t->te_Guard->completer() != t->te_Action->completer());
    QCOMPARE(transitionDialog.codeEditor()->form()->bodyText->completer()->model()->rowCount(), words.size());
}

void TestPropertiesDialogs::transitionPriority_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("priority");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("stored");

    QTest::newRow("own priority selected") << 3 << 2 << true << 2;
    // The box is enabled only if the priority has an entry in it. Otherwise nothing could be
    // selected to match, and the value is kept as it was set.
    QTest::newRow("no priority kept") << 3 << -1 << false << -1;
    QTest::newRow("above the count kept") << 3 << 7 << false << 7;
    // Without entries even priority 1 has no match, so the box is empty and disabled but the 1 is
    // still returned.
    QTest::newRow("no outgoing entries") << 0 << 1 << false << 1;
}

void TestPropertiesDialogs::transitionPriority()
{
    QFETCH(int, count);
    QFETCH(int, priority);
    QFETCH(bool, enabled);
    QFETCH(int, stored);

    TransitionPreferencesDialog dialog(count, false);
    const QComboBox *choice = dialog.form()->cmb_Priority;
    QCOMPARE(choice->count(), count);
    for (int i = 0; i < count; ++i)
        QCOMPARE(choice->itemText(i), QString::number(i + 1));
    // The entries 1 to count are made in the constructor, so the priority can be matched against
    // them only afterwards.
    dialog.setPriority(priority);
    QCOMPARE(choice->isEnabled(), enabled);
    if (enabled)
        QCOMPARE(choice->currentText(), QString::number(priority));
    // With nothing selected the index is -1, and adding 1 to it would give 0. The value passed to
    // setPriority() must come back instead.
    QCOMPARE(dialog.priority(), stored);
}

void TestPropertiesDialogs::initialTransitionForm()
{
    // The second argument marks an initial transition. The ordinary dialog is there for
    // comparison, both for its event field and for its height.
    TransitionPreferencesDialog ordinary(2, false);
    TransitionPreferencesDialog initial(1, true);
    for (TransitionPreferencesDialog *dialog : {&ordinary, &initial}) {
        dialog->show();
        // isVisible() is true only once the window itself is shown, and the heights compared below
        // need the layout to be done.
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
    }
    const Ui::TransitionPreferencesDialog *form = initial.form();
    // The casts give the entries one common type, without which the list of the loop could not be
    // deduced.
    for (const QWidget *hidden : {static_cast<QWidget *>(form->te_Guard), static_cast<QWidget *>(form->te_Events),
                                  static_cast<QWidget *>(form->label_Guard),
                                  static_cast<QWidget *>(form->label_Events),
                                  static_cast<QWidget *>(form->label_Priority),
                                  static_cast<QWidget *>(form->cmb_Priority)})
        QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
    // Being hidden is not enough: the guard and the events of an initial transition must not be
    // editable either.
    QVERIFY(form->te_Guard->isReadOnly());
    QVERIFY(form->te_Events->isReadOnly());
    for (const QWidget *shown : {static_cast<QWidget *>(form->cbox_Visible), static_cast<QWidget *>(form->te_Action),
                                 static_cast<QWidget *>(form->label_Action),
                                 static_cast<QWidget *>(form->cmb_FontFamily),
                                 static_cast<QWidget *>(form->sbox_FontSize)})
        QVERIFY2(shown->isVisible(), qPrintable(shown->objectName()));
    QVERIFY(ordinary.form()->te_Events->isVisible() && !ordinary.form()->te_Events->isReadOnly());
    QVERIFY(initial.height() < 288);
    QVERIFY(initial.height() < ordinary.height());

    // The edit buttons are never shown.
    for (TransitionPreferencesDialog *dialog : {&ordinary, &initial}) {
        QVERIFY(!dialog->form()->btn_Guard->isVisible());
        QVERIFY(!dialog->form()->btn_Action->isVisible());
    }
}

void TestPropertiesDialogs::transitionRoundTrip()
{
    TransitionData transition;
    // The texts carry blanks or line breaks at their ends, and the action has an indented second
    // line, so the checks below show that only the outer ones go.
    transition.setEvents(" start ");
    transition.setGuard("\n In(a) > 0 \n");
    transition.setAction("  Out(b) = 1;\n  Out(c) = 2;  ");
    transition.setPriority(2);
    transition.hmi().visible = false;
    transition.hmi().fontFamily = "DejaVu Sans";
    transition.hmi().fontSize = 9;

    TransitionPreferencesDialog dialog(3, false);
    dialog.setTransitionData(transition);
    QVERIFY(!dialog.form()->cbox_Visible->isChecked());
    QCOMPARE(dialog.form()->cmb_Priority->currentText(), QStringLiteral("2"));
    QCOMPARE(dialog.form()->sbox_FontSize->value(), 9);

    // Visibility, size and priority are changed after loading, so the result can match only if it
    // is read from the widgets and not from the loaded data.
    dialog.form()->cbox_Visible->setChecked(true);
    dialog.form()->sbox_FontSize->setValue(11);
    // The index counts from 0, so 2 selects the third entry, which is priority 3.
    dialog.form()->cmb_Priority->setCurrentIndex(2);
    dialog.trimTexts();
    TransitionData result;
    dialog.getTransitionData(&result);
    QCOMPARE(result.events(), std::string("start"));
    QCOMPARE(result.guard(), std::string("In(a) > 0"));
    QCOMPARE(result.action(), std::string("Out(b) = 1;\n  Out(c) = 2;"));
    QCOMPARE(result.priority().value(), 3);
    QVERIFY(result.hmi().visible);
    QCOMPARE(result.hmi().fontFamily, std::string("DejaVu Sans"));
    QCOMPARE(result.hmi().fontSize, 11);
}

void TestPropertiesDialogs::transitionFontFamily()
{
    TransitionPreferencesDialog dialog(1, false);
    const QString before = dialog.form()->cmb_FontFamily->currentText();
    // A family the box does not know must leave the current choice alone, so an unknown name
    // neither clears the box nor appears in it.
    dialog.setFontFamily(QStringLiteral("No Such Family 123"));
    QCOMPARE(dialog.form()->cmb_FontFamily->currentText(), before);

    const QStringList families = QFontDatabase().families();
    QVERIFY(!families.isEmpty());
    // An installed family, by contrast, has to be taken over. last() needs the check above, as it
    // may not be called on an empty list.
    dialog.setFontFamily(families.last());
    QCOMPARE(dialog.form()->cmb_FontFamily->currentText(), families.last());
}

ORV_TEST_MAIN(TestPropertiesDialogs)
#include "tst_propertiesdialogs.moc"
