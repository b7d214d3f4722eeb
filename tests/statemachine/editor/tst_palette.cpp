/*
 * Checks a palette section: its title, the order of its buttons, folding them away, and dragging
 * from them. Each test builds a section with the same three buttons and then looks at it through
 * its form and its button list. That list must keep its content and order whatever is done with
 * the title or the mouse.
 */
#include "editor/PaletteButton.h"
#include "editor/PaletteWidget.h"
#include "ui_PaletteWidget.h"

#include "TestEnvironment.h"

#include <QSignalSpy>

class TestPalette : public QObject
{
    Q_OBJECT
private slots:
    void buttonsInOrder();
    void titleShowsAndHidesButtons();
    void pressDragsInsteadOfClicking_data();
    void pressDragsInsteadOfClicking();
};

namespace {

// Reads the buttons in the order the palette lists them, so one comparison covers both number and
// order.
QStringList texts(const PaletteWidget &palette)
{
    QStringList result;
    for (const PaletteButton *button : palette.buttons())
        result << button->text();
    return result;
}

// A section filled as the editor window fills it.
void fill(PaletteWidget *palette)
{
    palette->addButton(QIcon(), QStringLiteral("Initial state"), EditorItem_InitialState);
    palette->addButton(QIcon(), QStringLiteral("State"), EditorItem_State);
    palette->addButton(QIcon(), QStringLiteral("Junction"), EditorItem_JunctionState);
}

} // namespace

void TestPalette::buttonsInOrder()
{
    PaletteWidget palette(QStringLiteral("State machine diagram"));
    fill(&palette);
    QCOMPARE(palette.form()->btn_Title->text(), QStringLiteral("State machine diagram"));
    QCOMPARE(texts(palette), (QStringList{"Initial state", "State", "Junction"}));
    QCOMPARE(palette.buttons().at(2)->itemId(), EditorItem_JunctionState);
    // The button list and the layout must agree place by place, so that the order seen on screen
    // is the order in the list.
    for (int i = 0; i < palette.buttons().size(); ++i) {
        QCOMPARE(palette.buttons().at(i)->parentWidget(), palette.form()->wdg_Items);
        QCOMPARE(palette.form()->layout_Items->itemAt(i)->widget(), palette.buttons().at(i));
    }
}

void TestPalette::titleShowsAndHidesButtons()
{
    PaletteWidget palette(QStringLiteral("State machine diagram"));
    fill(&palette);
    // isVisible() is true only if the parent widgets are shown too, so without this line the last
    // visibility check could not succeed.
    palette.show();
    QTest::mouseClick(palette.form()->btn_Title, Qt::LeftButton);
    QVERIFY(!palette.buttons().first()->isVisible());
    QTest::mouseClick(palette.form()->btn_Title, Qt::LeftButton);
    QVERIFY(palette.buttons().first()->isVisible());
    QCOMPARE(texts(palette), (QStringList{"Initial state", "State", "Junction"}));
}

void TestPalette::pressDragsInsteadOfClicking_data()
{
    QTest::addColumn<int>("pressed");
    // Stored as int to match the column; the test turns it back into a mouse button.
    QTest::newRow("left") << int(Qt::LeftButton);
    QTest::newRow("right") << int(Qt::RightButton);
}

// A press starts a drag (which finds no canvas here); the button is never
// shown pressed and never clicked.
void TestPalette::pressDragsInsteadOfClicking()
{
    QFETCH(int, pressed);
    const auto button = Qt::MouseButton(pressed);
    PaletteWidget palette(QStringLiteral("State machine diagram"));
    fill(&palette);
    palette.show();
    PaletteButton *state = palette.buttons().at(1);
    // Set up before the press, so that a click sent by the press or by the release would be
    // counted.
    QSignalSpy clicked(state, &QPushButton::clicked);
    QTest::mousePress(state, button);
    QVERIFY(!state->isDown());
    QTest::mouseRelease(state, button);
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(texts(palette), (QStringList{"Initial state", "State", "Junction"}));
}

ORV_TEST_MAIN(TestPalette)
#include "tst_palette.moc"
