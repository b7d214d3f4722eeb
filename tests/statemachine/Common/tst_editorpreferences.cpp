/*
 * Checks the shared EditorPreferences object: its default values, its limits on state sizes, its
 * color table and its replacement by resetInstance(). The tests reach it through instance(), so a
 * field written in one test stays visible to the next until a reset. Qt Test runs the slots in
 * declaration order, which lets the defaults be checked on the first object before
 * resetInstanceGivesFreshDefaults() alters and replaces it. The two table-driven tests in between
 * assign none of its fields.
 */
#include "Common/EditorPreferences.h"

#include "StdStrings.h"
#include "TestEnvironment.h"

class TestEditorPreferences : public QObject
{
    Q_OBJECT
private slots:
    void firstInstanceHoldsDefaults();
    void clampStateSize_data();
    void clampStateSize();
    void itemColors_data();
    void itemColors();
    void resetInstanceGivesFreshDefaults();
};

void TestEditorPreferences::firstInstanceHoldsDefaults()
{
    const EditorPreferences *p = EditorPreferences::instance();
    // A second call must return the same pointer, otherwise the checks below, which read through
    // p, would say nothing about the object other callers get.
    QCOMPARE(EditorPreferences::instance(), p);

    QCOMPARE(p->machineName_, QString("StateMachine"));
    QVERIFY(p->formatVersion_.isValid());
    QCOMPARE(p->formatVersion_.toString(), std::string("2.1"));
    // QCOMPARE allows a tiny relative rounding error between doubles, so the floating-point sizes
    // are not compared bit for bit, while the integer ones are exact.
    QCOMPARE(p->resizeMargin_, 5.0);
    QCOMPARE(p->initialStateRadius(), 6.0);
    QCOMPARE(p->stateWidth_, 144.0);
    QCOMPARE(p->stateHeight_, 80.0);
    QCOMPARE(p->minStateWidth_, 72.0);
    QCOMPARE(p->minStateHeight_, 40.0);
    QCOMPARE(p->initialTransitionLength_, 50);
    QCOMPARE(p->transitionLineWidth_, 1);
    QCOMPARE(p->handleSize_, 8);
    QCOMPARE(p->arrowHeadWidth_, 10);
    QCOMPARE(p->arrowHeadLength_, 10);
    QCOMPARE(p->transitionPickWidth_, 5);
    QCOMPARE(p->machineBlockSize_, 200);
    QCOMPARE(p->portArrowLength_, 12);
    QCOMPARE(p->portArrowWidth_, 20);
    QCOMPARE(p->exportMargin_, 10.0);
    QCOMPARE(p->frameOffset_, 10.0);
    QCOMPARE(p->frameCornerRadius_, 10.0);
    QCOMPARE(p->historyRadius_, 20.0);
    QCOMPARE(p->junctionRadius_, 10.0);
    QVERIFY(p->initialTransitionVisible_);

    const QFont applicationFont = QApplication::font();
    QCOMPARE(p->stateFont_, applicationFont);
    QCOMPARE(p->transitionFont_, applicationFont);
    QCOMPARE(p->frameFont_, applicationFont);
    // The port font has a point size of its own, so family and size are compared separately;
    // comparing whole fonts would fail wherever the application font is not 12 points.
    QCOMPARE(p->portFont_.family(), applicationFont.family());
    QCOMPARE(p->portFont_.pointSize(), 12);
}

// The limits are 72 by 40 and 360 by 200, half and two and a half times the default 144 by 80.
// Width and height are limited independently: in the last row -10 rises to 72 while 1000 falls to
// 200.
void TestEditorPreferences::clampStateSize_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("clampedWidth");
    QTest::addColumn<double>("clampedHeight");

    QTest::newRow("below minimum") << 50.0 << 30.0 << 72.0 << 40.0;
    QTest::newRow("above maximum") << 500.0 << 300.0 << 360.0 << 200.0;
    // The bounds are inclusive: a width of exactly 72 and a height of exactly 200 come back
    // unchanged.
    QTest::newRow("on the bounds") << 72.0 << 200.0 << 72.0 << 200.0;
    QTest::newRow("inside") << 144.0 << 80.0 << 144.0 << 80.0;
    QTest::newRow("zero from a bad text") << 0.0 << 0.0 << 72.0 << 40.0;
    QTest::newRow("negative") << -10.0 << 1000.0 << 72.0 << 200.0;
}

void TestEditorPreferences::clampStateSize()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, clampedWidth);
    QFETCH(double, clampedHeight);

    // The arguments are changed in place, so the fetched locals serve as input before the call and
    // as result after it.
    EditorPreferences::instance()->clampStateSize(width, height);
    QCOMPARE(width, clampedWidth);
    QCOMPARE(height, clampedHeight);
}

// A role is an index from 0 to 33. Roles 0 to 15 form a grid of four kinds by four states, and the
// rows after the loop name the rest one by one. Inserting a role shifts the numbers of those
// behind it, and the last row, which must stay just past the end.
void TestEditorPreferences::itemColors_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QColor>("pen");
    QTest::addColumn<QColor>("brush");

    const QColor black(0, 0, 0, 255);
    const QColor transparent(0, 0, 0, 0);
    const QColor white(255, 255, 255, 255);
    const QColor blue(100, 170, 255, 255);
    const QColor green(0, 255, 0, 255);
    const QColor red(255, 0, 0, 255);
    const QColor selectedFill(100, 170, 255, 30);
    const QColor currentFill(0, 255, 0, 40);
    const QColor errorFill(255, 0, 0, 30);

    // The four states of the four state kinds: normal, selected, current, error.
    const QColor normalPens[] = {black, black, black, QColor(70, 70, 70, 255)};
    // The junction fill is white with alpha 0 and not the black-based transparent: both are
    // invisible, but QColor equality also compares the red, green and blue parts.
    const QColor normalFills[] = {transparent, QColor(192, 192, 255, 40), transparent, QColor(255, 255, 255, 0)};
    const char *kinds[] = {"regular", "closed super", "history", "junction"};
    for (int kind = 0; kind < 4; ++kind) {
        // The history kind, index 2, starts at role 8, so its error colors are role 11.
        const int base = 4 * kind;
        QTest::addRow("%s normal", kinds[kind]) << base << normalPens[kind] << normalFills[kind];
        QTest::addRow("%s selected", kinds[kind]) << base + 1 << blue << selectedFill;
        QTest::addRow("%s current", kinds[kind]) << base + 2 << green << currentFill;
        QTest::addRow("%s error", kinds[kind]) << base + 3 << red << errorFill;
    }
    QTest::newRow("frame normal") << 16 << black << white;
    QTest::newRow("frame current") << 17 << green << white;
    QTest::newRow("frame error") << 18 << red << white;
    QTest::newRow("resize grip") << 19 << black << black;
    QTest::newRow("transition normal") << 20 << black << black;
    QTest::newRow("transition selected") << 21 << blue << blue;
    QTest::newRow("transition current") << 22 << green << green;
    QTest::newRow("transition error") << 23 << red << red;
    QTest::newRow("guide lines") << 24 << QColor(100, 170, 255, 90) << transparent;
    QTest::newRow("handle normal") << 25 << QColor(170, 200, 255, 255) << QColor(195, 228, 233, 255);
    QTest::newRow("handle current") << 26 << QColor(170, 200, 255, 255) << QColor(195, 228, 233, 255);
    QTest::newRow("handle error") << 27 << red << QColor(255, 0, 0, 60);
    // A default QColor is invalid, which here stands for a role without a brush, unlike the
    // transparent brushes, which are valid colors.
    QTest::newRow("priority number") << 28 << red << QColor();
    QTest::newRow("action label") << 29 << QColor(0, 180, 0, 255) << transparent;
    QTest::newRow("guard label") << 30 << QColor(0, 0, 128, 255) << transparent;
    QTest::newRow("label current") << 31 << green << currentFill;
    QTest::newRow("label selected") << 32 << blue << selectedFill;
    QTest::newRow("label error") << 33 << red << errorFill;
    // Roles just outside the table, -1 and 34, give black for both pen and brush.
    QTest::newRow("below table") << -1 << black << black;
    QTest::newRow("above table") << 34 << black << black;
}

void TestEditorPreferences::itemColors()
{
    QFETCH(int, role);
    QFETCH(QColor, pen);
    QFETCH(QColor, brush);

    const ItemColors colors = EditorPreferences::instance()->itemColors(role);
    QCOMPARE(colors.pen, pen);
    // Validity is compared first, so a missing brush cannot pass for a black or transparent one;
    // the color itself matters only where a brush is expected.
    QCOMPARE(colors.brush.isValid(), brush.isValid());
    if (brush.isValid())
        QCOMPARE(colors.brush, brush);
}

void TestEditorPreferences::resetInstanceGivesFreshDefaults()
{
    // The defaults are overwritten first, so that a reset which kept the old object or copied its
    // values would be noticed.
    EditorPreferences *old = EditorPreferences::instance();
    old->machineName_ = QStringLiteral("Pump");
    old->stateWidth_ = 200.0;

    EditorPreferences::resetInstance();
    EditorPreferences *fresh = EditorPreferences::instance();
    // The old object is still alive at this point, so a new one cannot happen to reuse its
    // address.
    QVERIFY(fresh != old);
    QCOMPARE(fresh->machineName_, QString("StateMachine"));
    QCOMPARE(fresh->stateWidth_, 144.0);
    QCOMPARE(EditorPreferences::instance(), fresh);
    // Whoever still holds the old object keeps a valid one.
    QCOMPARE(old->machineName_, QString("Pump"));
}

ORV_TEST_MAIN(TestEditorPreferences)
#include "tst_editorpreferences.moc"
