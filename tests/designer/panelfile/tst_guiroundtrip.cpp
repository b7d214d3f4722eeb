/*
 * Checks that a GUI panel saved as XML and loaded again keeps its ports, frame, elements and
 * property values. The panel tests fill a GUI in memory, send it through roundTrip(), which saves
 * and reloads it in a shared temporary folder, and compare the result with what was set. The
 * enumeration test skips the file and passes one DOM element from the writer to the reader, while
 * the blank port name test calls save and load itself to see the refusal and the report.
 * initTestCase() has to run first, because it checks the folder and sets up the GUI types.
 */
#include "panelfile/DoubleText.h"
#include "panelfile/GUIReader.h"
#include "panelfile/GUIWriter.h"
#include "panelfile/PropertyValue.h"

#include "appinfo/Version.h"

#include "Common/CustomTypes.h"
#include "Common/PortRef.h"
#include "Common/SetupTypes.h"
#include "Elements/Element.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Ports/StringInputPort.h"

#include "PanelFixtures.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QColor>
#include <QFont>
#include <QMetaEnum>
#include <QTemporaryDir>
#include <QUrl>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

namespace {

// Two enumerations of one class, one a registered metatype (Q_ENUM) and one
// not (Q_ENUMS, as the element library declares them): under Qt 5 their
// properties report different types, and both must be stored by key.
class EnumHolder : public QObject
{
    Q_OBJECT
    Q_ENUMS(Plain)
    Q_PROPERTY(Plain plain READ plain WRITE setPlain)
    Q_PROPERTY(Registered registered READ registered WRITE setRegistered)

public:
    // The values differ from the key positions (PlainB is 7 at index 1, RegisteredB is negative),
    // so a mix-up of index, number and key would show.
    enum Plain { PlainA = 3, PlainB = 7 };
    enum Registered { RegisteredA = 1, RegisteredB = -4 };
    Q_ENUM(Registered)

    Plain plain() const { return plain_; }
    void setPlain(Plain value) { plain_ = value; }
    Registered registered() const { return registered_; }
    void setRegistered(Registered value) { registered_ = value; }

private:
    // Both fields start at the A keys and the test writes the B keys, so a property that was never
    // read back can't pass by accident.
    Plain plain_ = PlainA;
    Registered registered_ = RegisteredA;
};

using GUIPointer = std::unique_ptr<GUI>;

// A value of the property's kind that differs from the construction value
// where the kind allows; n makes values differ between properties.
QVariant variedValue(const QMetaProperty &property, const QVariant &current, int n, const QStringList &inputs,
                     const QStringList &outputs)
{
    switch (propertyValueKind(property)) {
    case PropertyValueKind::Bool:
        return !current.toBool();
    case PropertyValueKind::Int:
        return 7 + n;
    case PropertyValueKind::Enum: {
        const QMetaEnum enumerator = property.enumerator();
        // The last key is taken whatever n is, so an enumeration that already starts at its last
        // key keeps its value.
        return enumerator.value(enumerator.keyCount() - 1);
    }
    case PropertyValueKind::Double:
        // Sums such as 3.1 for n = 3 have no exact binary form, so they also test that enough
        // digits are written.
        return 0.1 + n;
    case PropertyValueKind::String:
        // The angle brackets, ampersand and quotes need XML escaping, and the ü depends on the
        // encoding being the same on both ways.
        return QStringLiteral("text <%1> & \"ü\"").arg(n);
    case PropertyValueKind::Url:
        return QUrl(QStringLiteral("https://example.com/page%1?a=1&b=2").arg(n));
    case PropertyValueKind::Font:
        return QFont(QStringLiteral("DejaVu Serif"), 9 + n % 7, QFont::Bold, true);
    case PropertyValueKind::Color:
        // Each channel wraps at 256: n = 100 gives 100, 200 and 44. The alpha of 200 shows whether
        // transparency is kept too.
        return QColor(n % 256, 2 * n % 256, 3 * n % 256, 200);
    case PropertyValueKind::Coord2D:
        return QVariant::fromValue(Coord2D(5 + n, 8 + n));
    case PropertyValueKind::InputPortRef:
        // The remainder keeps the index inside the list: with five inputs, n = 7 picks index 2.
        // The list must not be empty, or the remainder would divide by zero.
        return QVariant::fromValue(InputPortRef(inputs.at(n % inputs.size())));
    case PropertyValueKind::OutputPortRef:
        return QVariant::fromValue(OutputPortRef(outputs.at(n % outputs.size())));
    case PropertyValueKind::ImagePath:
        return QVariant::fromValue(ImagePath(QStringLiteral("images/p%1.png").arg(n),
                                             n % 2 ? ImagePath::DefaultFolder : ImagePath::XMLFolder));
    default:
        // An invalid value marks a kind that has no case here. everyPropertySurvives() checks for
        // it and fails with the property's name, so a newly added kind can't go untested
        // unnoticed.
        return QVariant();
    }
}

// Built-in types use QVariant's own comparison, custom ones the comparison in CustomTypes. Only
// the type of a decides which, and comparePanels() passes the loaded value as a.
bool sameValue(const QVariant &a, const QVariant &b)
{
    return a.userType() >= QMetaType::User ? CustomTypes::variantEqual(a, b) : a == b;
}

QString describe(const QVariant &value)
{
    // The type name comes along because toString() is empty for types that have no conversion to
    // text.
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(value.typeName()), value.toString());
}

} // namespace

class TestGUIRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyPropertySurvives();
    void boundedPairsSurvive_data();
    void boundedPairsSurvive();
    void doubleText_data();
    void doubleText();
    void enumPropertiesOfBothMetatypes();
    void blankTextsSurvive_data();
    void blankTextsSurvive();
    void blankPortNamesAreRefused();

private:
    GUIPointer roundTrip(GUI *gui);
    void comparePanels(GUI *expected, GUI *actual);

    // Holds the files the tests write and is removed with the test object. Tests reuse the same
    // file names in it, so a file is only good until the next save under its name.
    QTemporaryDir folder_;
};

void TestGUIRoundTrip::initTestCase()
{
    // When this fails, Qt Test runs none of the test functions, so they can rely on a usable
    // folder.
    QVERIFY(folder_.isValid());
    QCoreApplication::setApplicationVersion(versionString());
    SetupGUITypes();
}

// Saves the panel and returns a newly loaded one that the caller owns, or null if saving or
// loading failed. The panel passed in stays with the caller.
GUIPointer TestGUIRoundTrip::roundTrip(GUI *gui)
{
    const QString path = folder_.filePath(QStringLiteral("round.xml"));
    // Without this return, a failed save could go unnoticed, as the file left by an earlier call
    // would be loaded instead.
    if (!saveGUIFile(gui, path))
        return nullptr;
    return GUIPointer(loadGUIFile(path));
}

// A failed check returns from this function only: the failure is recorded, but the calling test
// carries on with its next statement.
void TestGUIRoundTrip::comparePanels(GUI *expected, GUI *actual)
{
    for (auto lists : {std::make_pair(expected->inputPortsList(), actual->inputPortsList()),
                       std::make_pair(expected->outputPortsList(), actual->outputPortsList())}) {
        // Sizes are compared first so that at(i) stays in range for both lists in the loop.
        QCOMPARE(lists.second->ports().size(), lists.first->ports().size());
        for (int i = 0; i < lists.first->ports().size(); ++i) {
            const Port *want = lists.first->ports().at(i);
            const Port *got = lists.second->ports().at(i);
            QCOMPARE(got->name(), want->name());
            QCOMPARE(got->type(), want->type());
            QCOMPARE(got->byteSize(), want->byteSize());
        }
    }
    // The frame goes in at index 0 and the elements follow, so one loop compares them all, and the
    // element order counts as well.
    QList<TypedObject *> wantObjects{expected->frame()};
    QList<TypedObject *> gotObjects{actual->frame()};
    for (Element *element : expected->frame()->elements())
        wantObjects << element;
    for (Element *element : actual->frame()->elements())
        gotObjects << element;
    QCOMPARE(gotObjects.size(), wantObjects.size());
    for (int i = 0; i < wantObjects.size(); ++i) {
        // The types must agree before the properties are read, because the property list of the
        // expected object is used to read both objects.
        QCOMPARE(gotObjects.at(i)->type(), wantObjects.at(i)->type());
        for (const QMetaProperty &property : wantObjects.at(i)->propertiesList()) {
            const QVariant want = property.read(wantObjects.at(i));
            const QVariant got = property.read(gotObjects.at(i));
            QVERIFY2(sameValue(got, want), qPrintable(QStringLiteral("%1.%2: %3, expected %4")
                                                          .arg(wantObjects.at(i)->type(), property.name(),
                                                               describe(got), describe(want))));
        }
    }
}

// Every port type, and one element of each type whose every property holds
// a value other than its construction value, come back as they were.
void TestGUIRoundTrip::everyPropertySurvives()
{
    GUI gui(folder_.filePath(QStringLiteral("panel.xml")));
    // These names must match the input ports added below, since variedValue() picks its port
    // references from this list. The same holds for the outputs.
    const QStringList inputs{"count", "on", "label", "level", "letter"};
    LxTest::addPort(gui.inputPortsList(), "integer-input", "count");
    LxTest::addPort(gui.inputPortsList(), "boolean-input", "on");
    LxTest::addPort(gui.inputPortsList(), "string-input", "label", 32);
    LxTest::addPort(gui.inputPortsList(), "real-input", "level");
    LxTest::addPort(gui.inputPortsList(), "string-input", "letter", 1);
    const QStringList outputs{"speed", "pump", "flow"};
    LxTest::addPort(gui.outputPortsList(), "integer-output", "speed");
    LxTest::addPort(gui.outputPortsList(), "boolean-output", "pump");
    LxTest::addPort(gui.outputPortsList(), "real-output", "flow");
    gui.frame()->setName(QStringLiteral("Main"));
    gui.frame()->setSize(Coord2D(800, 600));
    gui.frame()->setFullScreen(true);

    // Not reset between elements, so the numbering runs on across the whole panel; the first
    // property gets 1.
    int n = 0;
    for (const Type &type : Element::elementTypes()) {
        Element *element = Element::createElement(type.typeName);
        gui.frame()->addElement(element);
        for (const QMetaProperty &property : element->propertiesList()) {
            const QVariant value = variedValue(property, property.read(element), ++n, inputs, outputs);
            QVERIFY2(value.isValid(), property.name());
            // comparePanels() later reads this property back from the element, so the expected
            // value is what the element holds then, not the value passed here.
            property.write(element, value);
        }
    }
    // Pins the number of element types. Adding or removing a type fails here until the number is
    // adapted.
    QCOMPARE(gui.frame()->elements().size(), 18);

    const GUIPointer read = roundTrip(&gui);
    QVERIFY(read);
    QVERIFY(guiLoadWarning().isEmpty());
    comparePanels(&gui, read.get());
    // A one-byte text port keeps its place in the exchange buffer.
    QCOMPARE(static_cast<StringInputPort *>(read->inputPortsList()->ports().at(4))->length(), 1);

    // And a second round gives the same panel again.
    const GUIPointer again = roundTrip(read.get());
    QVERIFY(again);
    // Compared with the first panel rather than with the one just saved, so a small change in each
    // round can't slip through.
    comparePanels(&gui, again.get());
}

// The ranges lie above, below and around the construction values, because a minimum and a maximum
// that limit each other may be refused or altered when they are applied in the wrong order.
void TestGUIRoundTrip::boundedPairsSurvive_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::newRow("filling bar above its defaults") << "filling-color-bar" << 150 << 300;
    QTest::newRow("filling bar below its defaults") << "filling-color-bar" << -300 << -150;
    QTest::newRow("filling bar around its defaults") << "filling-color-bar" << -5 << 500;
    QTest::newRow("slider") << "slider" << 150 << 300;
    QTest::newRow("spin box") << "spinbox" << -300 << -150;
}

void TestGUIRoundTrip::boundedPairsSurvive()
{
    QFETCH(QString, type);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    GUI gui(folder_.filePath(QStringLiteral("panel.xml")));
    gui.frame()->setSize(Coord2D(400, 300));
    Element *element = Element::createElement(type);
    gui.frame()->addElement(element);
    // Set in the order that the element accepts.
    if (maximum >= element->property("minimum").toInt()) {
        // Raising the maximum first keeps the range valid in between. If an element stood at 0 to
        // 100 and were to get 150 to 300, it would pass through 0 to 300.
        element->setProperty("maximum", maximum);
        element->setProperty("minimum", minimum);
    } else {
        // The new maximum lies below the present minimum, so the minimum has to make room first: 0
        // to 100 becomes -300 to 100, then -300 to -150.
        element->setProperty("minimum", minimum);
        element->setProperty("maximum", maximum);
    }
    // Makes sure that the element took both values, so that a later mismatch points to saving or
    // loading.
    QCOMPARE(element->property("minimum").toInt(), minimum);
    QCOMPARE(element->property("maximum").toInt(), maximum);

    const GUIPointer read = roundTrip(&gui);
    QVERIFY(read);
    // value(0) gives null for an empty list, which the next check reports, where first() would not
    // be allowed.
    Element *back = read->frame()->elements().value(0);
    QVERIFY(back);
    QCOMPARE(back->property("minimum").toInt(), minimum);
    QCOMPARE(back->property("maximum").toInt(), maximum);
}

void TestGUIRoundTrip::doubleText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "-0";
    QTest::newRow("tenth") << 0.1 << "0.1";
    // Fifteen digits read back as a neighbouring double, so a sixteenth is needed.
    QTest::newRow("third") << 1.0 / 3 << "0.3333333333333333";
    QTest::newRow("two thirds") << 2.0 / 3 << "0.6666666666666666";
    // Both 15 and 16 digits shorten this to 0.3, which is another double; only 17 digits tell them
    // apart.
    QTest::newRow("tenth plus fifth") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("million") << 1e6 << "1000000";
    // "%g" turns to exponent form once the exponent reaches the precision: 1e15 does at 15 digits,
    // while 123456789012345, with exponent 14, stays plain.
    QTest::newRow("large") << 1e15 << "1e+15";
    QTest::newRow("ten to the 23") << 1e23 << "1e+23";
    QTest::newRow("small") << 1e-5 << "1e-05";
    QTest::newRow("negative") << -273.15 << "-273.15";
    QTest::newRow("fifteen digits") << 123456789012345.0 << "123456789012345";
    QTest::newRow("sixteen digits") << 1234567890123456.0 << "1234567890123456";
    // Rounded to 15 or 16 digits, the text lies beyond the largest double and reads back as
    // infinity, so 17 digits are needed.
    QTest::newRow("largest") << std::numeric_limits<double>::max() << "1.7976931348623157e+308";
    QTest::newRow("most negative") << -std::numeric_limits<double>::max() << "-1.7976931348623157e+308";
    QTest::newRow("smallest normal") << std::numeric_limits<double>::min() << "2.2250738585072014e-308";
    // The neighbour just below the smallest normal double. Its 16-digit text is also what the
    // smallest normal rounds to at 16 digits, which is why that row needs 17.
    QTest::newRow("largest subnormal") << std::nextafter(std::numeric_limits<double>::min(), 0.0)
                                       << "2.225073858507201e-308";
    QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << "4.94065645841247e-324";
    QTest::newRow("infinity") << qInf() << "inf";
}

// The shortest of "%.15g", "%.16g" and "%.17g" that reads back as the same
// double: a text that "%.15g" wrote keeps its bytes. Saved and opened
// again, the value is the same to the bit.
void TestGUIRoundTrip::doubleText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    // The leading :: reaches the function under test; without it the name would mean this slot.
    QCOMPARE(::doubleText(value), text);
    char fifteen[64];
    std::snprintf(fifteen, sizeof fifteen, "%.15g", value);
    // Holds the row's own expected text to the rule: where 15 digits suffice, it must be exactly
    // that text. A row such as one third skips this.
    if (QString::fromLatin1(fifteen).toDouble() == value)
        QCOMPARE(text, QString::fromLatin1(fifteen));

    GUI gui(folder_.filePath(QStringLiteral("panel.xml")));
    Element *plot = Element::createElement(QStringLiteral("plot"));
    gui.frame()->addElement(plot);
    plot->setProperty("yMinimum", value);
    const GUIPointer read = roundTrip(&gui);
    QVERIFY2(read, qPrintable(guiLoadError()));
    // Looks at the file that roundTrip() just left, so the written text itself is checked and not
    // only the value read from it.
    QVERIFY(OrvTest::readFile(folder_.filePath(QStringLiteral("round.xml")))
                .contains("<yMinimum>" + text.toLatin1() + "</yMinimum>"));
    const double back = read->frame()->elements().first()->property("yMinimum").toDouble();
    // Bytes are compared because == treats -0.0 and 0.0 as equal and would miss a lost sign.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&back), sizeof back),
             QByteArray(reinterpret_cast<const char *>(&value), sizeof value));
}

// Both kinds of enumeration property are classified alike, written by key
// and read back; the registered one is not mistaken for an unknown user type.
void TestGUIRoundTrip::enumPropertiesOfBothMetatypes()
{
    // A Q_ENUM type is a user type once registered; its first use registers it.
    qRegisterMetaType<EnumHolder::Registered>();
    const QMetaObject &meta = EnumHolder::staticMetaObject;
    const QMetaProperty plain = meta.property(meta.indexOfProperty("plain"));
    const QMetaProperty registered = meta.property(meta.indexOfProperty("registered"));
    QCOMPARE(plain.userType(), int(QMetaType::Int));
    QVERIFY(registered.userType() >= int(QMetaType::User));
    QCOMPARE(propertyValueKind(plain), PropertyValueKind::Enum);
    QCOMPARE(propertyValueKind(registered), PropertyValueKind::Enum);

    EnumHolder source;
    source.setPlain(EnumHolder::PlainB);
    source.setRegistered(EnumHolder::RegisteredB);
    GUIWriter writer{QDomDocument()};
    QDomElement element = writer.document().createElement(QStringLiteral("holder"));
    // No file is involved: the properties become children of this element, and readProperties()
    // below takes them from the same element.
    writer.writeProperties(&source, element);
    QCOMPARE(element.firstChildElement(QStringLiteral("plain")).text(), QStringLiteral("PlainB"));
    QCOMPARE(element.firstChildElement(QStringLiteral("registered")).text(), QStringLiteral("RegisteredB"));

    EnumHolder target;
    readProperties(&target, element);
    QCOMPARE(target.plain(), EnumHolder::PlainB);
    QCOMPARE(target.registered(), EnumHolder::RegisteredB);
}

// The first four rows are white space alone, which an XML reader may drop as mere layout; the last
// would show trimming at the ends.
void TestGUIRoundTrip::blankTextsSurvive_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("three blanks") << "   ";
    QTest::newRow("one blank") << " ";
    QTest::newRow("tab") << "\t";
    QTest::newRow("line break and blanks") << "\n  ";
    QTest::newRow("blanks around a word") << "  level  ";
}

// A text of blanks is a text: saved, opened and saved again, it is still
// there with every blank.
void TestGUIRoundTrip::blankTextsSurvive()
{
    QFETCH(QString, text);
    GUI gui(folder_.filePath(QStringLiteral("panel.xml")));
    gui.frame()->setSize(Coord2D(400, 300));
    gui.frame()->setName(text);
    Element *label = Element::createElement(QStringLiteral("text"));
    gui.frame()->addElement(label);
    label->setName(text);
    label->setProperty("initialText", text);

    GUIPointer read = roundTrip(&gui);
    // Round 1 checks the panel from the first save, round 2 the one that came from saving that
    // panel again.
    for (int round = 1; round <= 2; ++round) {
        QVERIFY2(read, qPrintable(guiLoadError()));
        QCOMPARE(read->frame()->name(), text);
        QCOMPARE(read->frame()->elements().size(), 1);
        QCOMPARE(read->frame()->elements().first()->name(), text);
        QCOMPARE(read->frame()->elements().first()->property("initialText").toString(), text);
        // The old panel is freed only when the new pointer is assigned, so it stays alive while
        // roundTrip() saves it.
        read = roundTrip(read.get());
    }
}

// A port name of blanks binds like no name: saving refuses it, and a file
// that holds one opens with the port named in the report and its element
// still bound to it, so that renaming the port can mend the file.
void TestGUIRoundTrip::blankPortNamesAreRefused()
{
    GUI gui(folder_.filePath(QStringLiteral("panel.xml")));
    LxTest::addPort(gui.inputPortsList(), "real-input", "   ");
    QString reason;
    QVERIFY(!saveGUIFile(&gui, folder_.filePath(QStringLiteral("blank.xml")), &reason));
    QCOMPARE(reason, QStringLiteral("Input port 1 \"   \" has a blank name"));

    const QString path = folder_.filePath(QStringLiteral("written.xml"));
    QVERIFY(OrvTest::writeFile(path, "<gui version=\"1.6\">\n"
                                     "<inputs>\n<port name=\"   \" type=\"real-input\"/>\n</inputs>\n"
                                     "<frame>\n<element type=\"text\"><inputPort>   </inputPort></element>\n</frame>\n"
                                     "</gui>\n"));
    const GUIPointer read(loadGUIFile(path));
    // The blank name is reported but is no load error, so a panel must still be returned.
    QVERIFY2(read, qPrintable(guiLoadError()));
    QCOMPARE(guiLoadPortNameFaults(), QStringList{"Input port 1 \"   \" at line 3 has a blank name"});
    QCOMPARE(read->frame()->elements().first()->property("inputPort").value<InputPortRef>().name(),
             QStringLiteral("   "));
}

// The moc file included below supplies the meta-object code for the Q_OBJECT classes declared in
// this source file.
ORV_TEST_MAIN(TestGUIRoundTrip)
#include "tst_guiroundtrip.moc"
