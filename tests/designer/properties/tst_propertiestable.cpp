/*
 * Drives the designer's property table through its model, delegate and editors. A panel is parsed
 * from markup, a PropertiesModel is laid over one object of it, and a value goes in through
 * setData() or through an editor opened in a real view. The result is then read back as display
 * text, model signals, the object's own property and the number of commands on the panel's undo
 * stack. The Table helper joins model, delegate and view for the tests that need display text or
 * an editor, while the others build a bare model. The limit and refusal tests draw their cases
 * from the data slot of the same name, so one body covers many values.
 */
#include "editors/TextEditor.h"
#include "editors/EnumEditor.h"
#include "panelfile/DoubleText.h"
#include "properties/PropertiesDelegate.h"
#include "properties/PropertiesModel.h"
#include "types/Resources.h"

#include "Elements/Element.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"
#include "Ports/Port.h"

#include "EditedPanel.h"
#include "TestEnvironment.h"

#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>

#include <limits>

using LxTest::EditedPanel;

namespace {

// The tests address this panel by position: input 0 is "level", input 1 is "status", element 0 is
// "bar" and element 1 is "trend", so new ports or elements belong at the end. Another input would
// also change the byte budget behind the string length limits. The plot has a manual scale because
// its y range can be edited in that state alone.
const QByteArray Panel = R"(
  <inputs><port name="level" type="integer-input"/><port name="status" type="string-input" size="8"/></inputs>
  <frame>
    <name>F</name>
    <size x="400" y="300"/>
    <element type="filling-color-bar"><name>bar</name><position x="10" y="10"/><size x="40" y="100"/>
      <inputPort>level</inputPort><textOption>Percentage</textOption><fillColor red="255" green="128" blue="0" alpha="255"/></element>
    <element type="plot"><name>trend</name><position x="100" y="10"/><size x="200" y="150"/><yScaleType>Manual</yScaleType></element>
  </frame>
)";

QStringList names(const PropertiesModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows << model.index(row, 0).data().toString();
    return rows;
}

// Gives -1 when no row has the name. A misspelt property therefore doesn't stop here but travels
// on into model.index() as row -1.
int rowOf(const PropertiesModel &model, const QString &name)
{
    return names(model).indexOf(name);
}

// The property table as the designer window shows it.
struct Table
{
    // The model works on the panel's own gui, object and undo stack, so the panel has to be
    // declared before the Table and outlive it.
    Table(EditedPanel &panel, TypedObject *object) : model(panel.gui(), object, panel.stack())
    {
        view.setModel(&model);
        // Column 1 holds the values. The view doesn't take ownership of a delegate set this way,
        // which is why it can be a plain member.
        view.setItemDelegateForColumn(1, &delegate);
        view.resize(400, 400);
        view.show();
    }
    // Opens the editor as the view would for a user and returns the widget that the delegate made.
    // If no editor opens the result is null, and the callers' qobject_cast passes that null on to
    // their QVERIFY.
    QWidget *edit(const QString &property)
    {
        const QModelIndex index = model.index(rowOf(model, property), 1);
        view.edit(index);
        return view.indexWidget(index);
    }
    // Sends the model's value through the delegate, so the tests compare what a user reads and not
    // the raw variant. The C locale keeps the result independent of the machine's settings.
    QString text(const QString &property)
    {
        const QModelIndex index = model.index(rowOf(model, property), 1);
        return delegate.displayText(index.data(), QLocale::c());
    }

    // The order of these members matters: the view is declared last and so destroyed first, while
    // the model and delegate it points to still exist.
    PropertiesModel model;
    PropertiesDelegate delegate;
    QTableView view;
};

} // namespace

class TestPropertiesTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { LxTest::prepareDesigner(); }
    void typeDescriptions();
    void defaultImagesLoad();
    void rows();
    void displayTexts();
    void equalValueMakesNoCommand();
    void typedTextIsTakenWhenTheEditorCloses();
    void enumCommitsAtOnce();
    void canvasMovesUpdateTheTable();
    // Qt Test pairs a slot ending in _data with the slot of the same name and runs the latter once
    // for each row.
    void editingKeepsLimits_data();
    void editingKeepsLimits();
    void realsAreFinite_data();
    void realsAreFinite();
};

void TestPropertiesTable::typeDescriptions()
{
    Resources *resources = Resources::instance();
    QCOMPARE(resources->displayName("string-input"), QStringLiteral("Text"));
    QCOMPARE(resources->displayName("panel"), QStringLiteral("Rectangle"));
    QCOMPARE(resources->displayName("frame"), QStringLiteral("Frame"));
    QCOMPARE(resources->defaultSize("frame"), Coord2D(600, 400));
    QCOMPARE(resources->defaultSize("slider"), Coord2D(100, 20));
    QCOMPARE(resources->defaultSize("real-input"), Coord2D(50, 50));
    // An unknown type name still gets a usable size, the same 50 x 50 that "real-input" has.
    QCOMPARE(resources->defaultSize("no-such-type"), Coord2D(50, 50));
    QVERIFY(!resources->icon("slider").isNull());
    QVERIFY(resources->icon("frame").isNull());

    EditedPanel panel("<inputs><port name=\"speed\" type=\"real-input\"/></inputs>");
    QCOMPARE(resources->label(panel.input(0)), QStringLiteral("Real: speed"));

    std::unique_ptr<Element> slider(Element::createElement("slider"));
    // Set beforehand to show that applyDefaults() overwrites values already there: 7 becomes 100
    // below.
    slider->setProperty("maximum", 7);
    resources->applyDefaults(slider.get());
    QCOMPARE(slider->property("vertical").toBool(), false);
    QCOMPARE(slider->property("maximum").toInt(), 100);
    QCOMPARE(slider->size(), Coord2D(100, 20));
    std::unique_ptr<Element> bar(Element::createElement("filling-color-bar"));
    resources->applyDefaults(bar.get());
    QCOMPARE(bar->property("textOption").toInt(), 2);
    QCOMPARE(bar->property("fillColor").value<QColor>(), QColor(85, 170, 255));
}

// Every image that a new element names in the default image library is
// there beside the program, fits the element's default size, and the
// pictures of one element differ from each other.
void TestPropertiesTable::defaultImagesLoad()
{
    // Counts the pictures checked, so that the loops can't pass by finding nothing.
    int images = 0;
    for (const Type &type : Element::elementTypes()) {
        std::unique_ptr<Element> element(Element::createElement(type.typeName));
        Resources::instance()->applyDefaults(element.get());
        // Starts afresh for each element type: two types may share a picture, but one element may
        // not use the same one twice.
        QList<QImage> pictures;
        for (const QMetaProperty &property : element->propertiesList()) {
            const ImagePath path = property.read(element.get()).value<ImagePath>();
            // A property of another type converts to a default-constructed ImagePath, so this
            // passes over those as well as over images left unset.
            if (path.path().isEmpty())
                continue;
            QVERIFY2(path.isDefaultFolder(), qPrintable(path.path()));
            const QImage picture(path.resolvedPath(QDir()));
            QVERIFY2(!picture.isNull(), qPrintable(path.resolvedPath(QDir())));
            const Coord2D size = Resources::instance()->defaultSize(type.typeName);
            QVERIFY2(picture.width() <= size.x() && picture.height() <= size.y(), qPrintable(path.path()));
            // QImage compares pixels, so two differently named files with the same content fail
            // here too.
            QVERIFY2(!pictures.contains(picture), qPrintable(path.path()));
            pictures << picture;
            ++images;
        }
    }
    // This total has to follow when an element type gains or loses a default image.
    QCOMPARE(images, 16);
}

void TestPropertiesTable::rows()
{
    EditedPanel panel(Panel);
    // The expected list stands in parentheses because the preprocessor would otherwise split the
    // macro's arguments at the commas inside the braces.
    QCOMPARE(names(PropertiesModel(panel.gui(), panel.gui()->frame(), panel.stack())),
             (QStringList{"name", "size", "fullScreen"}));
    QCOMPARE(names(PropertiesModel(panel.gui(), panel.input(1), panel.stack())), (QStringList{"name", "type", "length"}));
    // Just the first four rows are compared, which leaves the element's own properties after them
    // free to change.
    QCOMPARE(names(PropertiesModel(panel.gui(), panel.element(0), panel.stack())).mid(0, 4),
             (QStringList{"name", "position", "size", "inputPort"}));

    PropertiesModel port(panel.gui(), panel.input(0), panel.stack());
    const QModelIndex type = port.index(1, 1);
    // A port's type is shown but can be neither selected nor edited.
    QCOMPARE(port.flags(type), Qt::ItemIsEnabled);
    QCOMPARE(port.flags(port.index(0, 1)), Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
    QCOMPARE(port.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Properties"));
    QCOMPARE(port.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Values"));

    // A plot's y range is the user's only on a manual scale.
    Element *plot = panel.element(1);
    PropertiesModel trend(panel.gui(), plot, panel.stack());
    // The same index is asked again after each change of scale, so flags() has to follow the
    // plot's present state. Setting yScaleType back to 1 restores the manual scale for the next
    // name in the loop.
    for (const char *name : {"yMinimum", "yMaximum"}) {
        const QModelIndex range = trend.index(rowOf(trend, name), 1);
        QCOMPARE(trend.flags(range), Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
        plot->setProperty("yScaleType", 0);
        QCOMPARE(trend.flags(range), Qt::NoItemFlags);
        plot->setProperty("yScaleType", 1);
    }
    QCOMPARE(trend.flags(trend.index(rowOf(trend, "scrollWindow"), 1)),
             Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
}

void TestPropertiesTable::displayTexts()
{
    EditedPanel panel(Panel);
    Table bar(panel, panel.element(0));
    QCOMPARE(bar.text("textOption"), QStringLiteral("Percentage"));
    // The text is red, green, blue and alpha as two hex digits each: 255, 128, 0, 255 gives FF 80
    // 00 FF.
    QCOMPARE(bar.text("fillColor"), QStringLiteral("FF8000FF"));
    QCOMPARE(bar.model.index(rowOf(bar.model, "fillColor"), 1).data(Qt::DecorationRole).value<QColor>(),
             QColor(255, 128, 0));
    QCOMPARE(bar.text("position"), QStringLiteral("10, 10"));
    QCOMPARE(bar.text("inputPort"), QStringLiteral("level"));
    Table port(panel, panel.input(0));
    QCOMPARE(port.text("type"), QStringLiteral("Integer"));
}

void TestPropertiesTable::equalValueMakesNoCommand()
{
    EditedPanel panel(Panel);
    PropertiesModel model(panel.gui(), panel.element(0), panel.stack());
    // Setting the value that is already there counts as success, yet it must leave the undo stack
    // empty. Otherwise opening and closing an editor would add an undo step that does nothing.
    QVERIFY(model.setData(model.index(0, 1), QStringLiteral("bar"), Qt::EditRole));
    QCOMPARE(panel.stack()->count(), 0);
    // Column 0 holds the property names and refuses any edit.
    QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("x"), Qt::EditRole));
}

void TestPropertiesTable::typedTextIsTakenWhenTheEditorCloses()
{
    EditedPanel panel(Panel);
    // The saved form is compared again after the undo, which shows that the whole panel came back
    // and not just the name.
    const QString before = panel.saved();
    Table table(panel, panel.element(0));
    auto *editor = qobject_cast<TextEditor *>(table.edit("name"));
    QVERIFY(editor);
    QLineEdit *lineEdit = editor->findChild<QLineEdit *>();
    // Drops the selection and puts the cursor at the end. TextEditor selects the text it is given,
    // so without this the typed "12" would replace "bar" and not extend it.
    lineEdit->end(false);
    QTest::keyClicks(lineEdit, QStringLiteral("12"));
    QCOMPARE(panel.element(0)->name(), QStringLiteral("bar"));
    QCOMPARE(panel.stack()->count(), 0);
    QTest::keyClick(lineEdit, Qt::Key_Return);
    // The commit may arrive through the event loop after the key press, so this check polls where
    // a plain comparison could come too early.
    QTRY_COMPARE(panel.element(0)->name(), QStringLiteral("bar12"));
    QCOMPARE(panel.stack()->count(), 1);
    panel.stack()->undo();
    QCOMPARE(panel.saved(), before);
}

void TestPropertiesTable::enumCommitsAtOnce()
{
    EditedPanel panel(Panel);
    Table table(panel, panel.element(0));
    auto *editor = qobject_cast<EnumEditor *>(table.edit("orientation"));
    QVERIFY(editor);
    // Choosing an entry is enough: the element has its new value, and the stack its one command,
    // while the editor is still open.
    editor->setCurrentIndex(editor->findText("LeftToRight"));
    QCOMPARE(panel.element(0)->property("orientation").toInt(), 2);
    QCOMPARE(panel.stack()->count(), 1);
}

void TestPropertiesTable::canvasMovesUpdateTheTable()
{
    EditedPanel panel(Panel);
    PropertiesModel model(panel.gui(), panel.element(0), panel.stack());
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Moves the element directly, past both model and undo stack, as a change from outside the
    // table. The model has to notice it and announce it exactly once.
    panel.element(0)->setPosition(Coord2D(20, 30));
    QCOMPARE(changed.count(), 1);
}

void TestPropertiesTable::editingKeepsLimits_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("note");
    QTest::newRow("string length 0") << "input" << "length" << QVariant(0) << "1"
                                     << "\"length\" is at least 1: 0 became 1.";
    QTest::newRow("string length 1") << "input" << "length" << QVariant(1) << "1" << "";
    // The other input takes 4 bytes of the 16777212 that a link frame has
    // for the ports beside its word.
    QTest::newRow("string length filling the frame") << "input" << "length" << QVariant(16777208) << "16777208" << "";
    // One byte past the room left: 16777212 - 4 = 16777208, so 16777209 comes down by one and is
    // noted.
    QTest::newRow("string length beyond the frame") << "input" << "length" << QVariant(16777209) << "16777208"
                                                    << "\"length\" is at most 16777208: 16777209 became 16777208.";
    // One edit can bring several corrections, joined into one note: first the frame's own size,
    // then the elements that no longer fit. With a frame 1 high, "bar" moves from y 10 to 0 and
    // shrinks from height 100 to 1, while its width stays because 10 + 40 is well within 16384.
    // The note counts elements from 1, whereas panel.element() counts from 0.
    QTest::newRow("huge frame") << "frame" << "size" << QVariant::fromValue(Coord2D(99999, 0)) << "16384, 1"
                                << "\"size\" width is at most 16384: 99999 became 16384. "
                                   "\"size\" height is at least 1: 0 became 1. "
                                   "Element 1 \"bar\" kept inside the frame: position 10, 10 became 10, 0 and size "
                                   "40 x 100 became 40 x 1. "
                                   "Element 2 \"trend\" kept inside the frame: position 100, 10 became 100, 0 and "
                                   "size 200 x 150 became 200 x 1.";
    // Blanks around a typed number and an exponent are accepted without a note.
    QTest::newRow("typed real") << "plot" << "yMaximum" << QVariant(" -2.5e-3 ") << "-0.0025" << "";
    const QString lowest = doubleText(-std::numeric_limits<double>::max());
    // arg() replaces both places marked %1, so the limit and the stored value show the same text.
    const QString lowestNote = QString("\"yMaximum\" is at least %1: -1e400 became %1.").arg(lowest);
    QTest::newRow("typed real beyond a double") << "plot" << "yMaximum" << QVariant("-1e400") << lowest << lowestNote;
    // Too small for even the smallest double, so 0 is stored; the change is noted like any other
    // limit.
    QTest::newRow("typed real below a double")
        << "plot" << "yMaximum" << QVariant("1e-400") << "0"
        << "\"yMaximum\" holds no number nearer to 0 than 4.94065645841247e-324: 1e-400 became 0.";
}

// Programs and typing meet one rule: the nearest limit, and a note.
void TestPropertiesTable::editingKeepsLimits()
{
    QFETCH(QString, object);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(QString, stored);
    QFETCH(QString, note);
    EditedPanel panel(Panel);
    // The casts give the branches a common pointer type. Any word other than "input" or "plot"
    // selects the frame.
    TypedObject *edited = object == "input" ? static_cast<TypedObject *>(panel.input(1))
                          : object == "plot" ? static_cast<TypedObject *>(panel.element(1))
                                             : panel.gui()->frame();
    Table table(panel, edited);
    QSignalSpy notes(&table.model, &PropertiesModel::limitNote);
    QVERIFY(table.model.setData(table.model.index(rowOf(table.model, property), 1), value, Qt::EditRole));
    QCOMPARE(table.text(property), stored);
    // The signal comes once for each accepted edit, with an empty text when nothing had to be
    // changed, as in the rows whose note is "".
    QCOMPARE(notes.size(), 1);
    QCOMPARE(notes.first().first().toString(), note);
}

void TestPropertiesTable::realsAreFinite_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("reason");
    // Infinities and NaN appear bare in the reason, even when "inf" was typed, while text that
    // can't be read as a number is quoted, as in the last two rows.
    const QString notFinite = "\"yMaximum\" takes a finite number: %1 is not taken.";
    QTest::newRow("typed infinity") << QVariant("inf") << notFinite.arg("inf");
    QTest::newRow("infinity") << QVariant(-std::numeric_limits<double>::infinity()) << notFinite.arg("-inf");
    QTest::newRow("not a number") << QVariant(std::numeric_limits<double>::quiet_NaN()) << notFinite.arg("nan");
    QTest::newRow("typed comma") << QVariant("1,5")
                                 << "\"yMaximum\" takes a finite number: \"1,5\" is not taken. A comma is not a "
                                    "decimal point here.";
    QTest::newRow("typed word") << QVariant("high") << "\"yMaximum\" takes a finite number: \"high\" is not taken.";
}

// Programs and typing meet one rule: refused, with the reason.
void TestPropertiesTable::realsAreFinite()
{
    QFETCH(QVariant, value);
    QFETCH(QString, reason);
    EditedPanel panel(Panel);
    Table table(panel, panel.element(1));
    QSignalSpy refusals(&table.model, &PropertiesModel::refused);
    const int row = rowOf(table.model, "yMaximum");
    // refusal() gives the reason without setting anything. The spy is already listening, so the
    // single signal counted below covers this call and setData() together.
    QCOMPARE(table.model.refusal(row, value), reason);
    QVERIFY(!table.model.setData(table.model.index(row, 1), value, Qt::EditRole));
    QCOMPARE(refusals.size(), 1);
    QCOMPARE(refusals.first().first().toString(), reason);
    // A refused value must leave no undo step behind.
    QCOMPARE(panel.stack()->count(), 0);
}

// The test class is declared in a .cpp file, so its moc output has to be included after it.
ORV_TEST_MAIN(TestPropertiesTable)

#include "tst_propertiestable.moc"
