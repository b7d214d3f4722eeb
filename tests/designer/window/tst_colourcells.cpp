// The colour cells of the property table in the designer window: a colour
// shows its swatch and its text, and a colour that the panel leaves unset
// shows as not set, with no swatch.
#include "window/Editor.h"

#include "EditedPanel.h"
#include "EditorWindow.h"
#include "TestEnvironment.h"

#include <QStyledItemDelegate>
#include <QTableView>

#include <memory>

using LxTest::EditorWindow;
using LxTest::objectAt;

namespace {

// Whether the image has a square of 6 x 6 pixels of the colour, as a swatch
// has and the strokes of a text have not.
bool hasSwatch(const QImage &image, const QColor &colour)
{
    const int side = 6;
    for (int top = 0; top + side <= image.height(); ++top) {
        for (int left = 0; left + side <= image.width(); ++left) {
            bool filled = true;
            for (int y = top; y < top + side && filled; ++y) {
                for (int x = left; x < left + side && filled; ++x)
                    filled = image.pixelColor(x, y).rgb() == colour.rgb();
            }
            if (filled)
                return true;
        }
    }
    return false;
}

} // namespace

class TestColourCells : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void swatchOnlyForASetColour_data();
    void swatchOnlyForASetColour();
};

void TestColourCells::initTestCase()
{
    LxTest::prepareDesigner();
}

void TestColourCells::swatchOnlyForASetColour_data()
{
    // The title of tank-panel has a text colour and no background.
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("swatch");
    QTest::newRow("set") << "textColor" << "14285AFF" << QColor(20, 40, 90);
    QTest::newRow("not set") << "backgroundColor" << "not set" << QColor();
}

void TestColourCells::swatchOnlyForASetColour()
{
    QFETCH(QString, property);
    QFETCH(QString, text);
    QFETCH(QColor, swatch);
    const std::unique_ptr<EditorWindow> window =
        EditorWindow::onCopyOf(QStringLiteral(LX_EXAMPLES_DIR "/panels/tank-panel.xml"));
    Editor *editor = window->editor();
    editor->setSelection(objectAt(editor->gui(), "element 1"));
    auto *table = editor->findChild<QTableView *>("tableView");
    const QModelIndexList rows =
        table->model()->match(table->model()->index(0, 0), Qt::DisplayRole, property, 1, Qt::MatchExactly);
    QCOMPARE(rows.size(), 1);
    const QModelIndex cell = rows.first().siblingAtColumn(1);
    table->scrollTo(cell);

    auto *delegate = qobject_cast<QStyledItemDelegate *>(table->itemDelegate(cell));
    QCOMPARE(delegate->displayText(cell.data(), QLocale::c()), text);
    // An unset colour used to show as a black swatch.
    const QImage shown = table->viewport()->grab(table->visualRect(cell)).toImage();
    QVERIFY(!hasSwatch(shown, Qt::black));
    if (swatch.isValid())
        QVERIFY(hasSwatch(shown, swatch));
}

ORV_TEST_MAIN(TestColourCells)

#include "tst_colourcells.moc"
