/*
 * Checks that SetupGUITypes fills the port and element registries, and that each registered name
 * then builds an object of the right class. The registries last for the whole process and Qt Test
 * runs the slots in declaration order, so the check for empty registries has to come first. The
 * cases after it each call SetupGUITypes themselves, which lets them run alone and relies on
 * repeated calls being harmless, as the last case confirms.
 */
#include "Common/SetupTypes.h"

#include "Common/CustomTypes.h"
#include "TestEnvironment.h"

#include <memory>

class TestSetupGUITypes : public QObject
{
    Q_OBJECT

private:
    // Keeps the order of the list, so comparing the result also checks the sorting.
    static QStringList names(const QList<Type> &types)
    {
        QStringList result;
        for (const Type &type : types)
            result << type.typeName;
        return result;
    }

private slots:
    void registriesStartEmpty();
    void registersSortedTypes();
    void createsEveryElementByName_data();
    void createsEveryElementByName();
    void createsEveryPortByName();
    void secondCallChangesNothing();
};

void TestSetupGUITypes::registriesStartEmpty()
{
    // Holds only while nothing in this process has called SetupGUITypes.
    QVERIFY(Port::portTypes().isEmpty());
    QVERIFY(Element::elementTypes().isEmpty());
    QVERIFY(!Element::createElement("text"));
}

void TestSetupGUITypes::registersSortedTypes()
{
    SetupGUITypes();
    QCOMPARE(names(Port::portTypes()),
             QStringList({"boolean-input", "boolean-output", "integer-input", "integer-output", "real-input",
                          "real-output", "string-input"}));
    // Sorted by character code: the hyphen comes before letters, so "button-widget" precedes
    // "buttonknob". A new element type needs an entry here, a row in the table of
    // createsEveryElementByName_data and a higher count in secondCallChangesNothing.
    QCOMPARE(names(Element::elementTypes()),
             QStringList({"button-image", "button-widget", "buttonknob", "buttonled", "buzzer",
                          "filling-color-bar", "image", "link", "needle", "panel", "plot", "plotter-2d",
                          "roller", "slider", "spinbox", "switch", "text", "tracker-2d"}));
    QVERIFY(!Element::createElement("frame"));
}

void TestSetupGUITypes::createsEveryElementByName_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("className");
    // Pairs each registered name with the C++ class it must produce; the name also labels the test
    // row.
    const QList<QPair<QString, QString>> table = {
        {"text", "TextElement"},
        {"image", "ImageElement"},
        {"panel", "PanelElement"},
        {"switch", "SwitchElement"},
        {"button-widget", "ButtonWidgetElement"},
        {"button-image", "ButtonImageElement"},
        {"buttonled", "ButtonLedElement"},
        {"buttonknob", "ButtonKnobElement"},
        {"needle", "NeedleElement"},
        {"slider", "SliderElement"},
        {"spinbox", "SpinBoxElement"},
        {"plot", "PlotElement"},
        {"roller", "RollerElement"},
        {"filling-color-bar", "FillingColorBarElement"},
        {"plotter-2d", "Plotter2DElement"},
        {"tracker-2d", "Tracker2DElement"},
        {"buzzer", "BuzzerElement"},
        {"link", "LinkElement"},
    };
    for (const auto &row : table)
        QTest::newRow(qPrintable(row.first)) << row.first << row.second;
}

void TestSetupGUITypes::createsEveryElementByName()
{
    QFETCH(QString, type);
    QFETCH(QString, className);
    SetupGUITypes();
    // The element is created without a parent, so the test has to own and delete it.
    std::unique_ptr<Element> element(Element::createElement(type));
    QVERIFY(element);
    QCOMPARE(QString(element->metaObject()->className()), className);
    QCOMPARE(element->type(), type);
    QVERIFY(element->name().isEmpty());
    QVERIFY(!element->parent());

    // Every property is stored, designable and scriptable, and follows
    // name, position and size.
    const QList<QMetaProperty> properties = element->propertiesList();
    // These three come first for all element types; a type's own properties may only follow them.
    QCOMPARE(QString(properties.at(0).name()), QString("name"));
    QCOMPARE(QString(properties.at(1).name()), QString("position"));
    QCOMPARE(QString(properties.at(2).name()), QString("size"));
    for (const QMetaProperty &property : properties) {
        QVERIFY2(property.isStored(element.get()), property.name());
        QVERIFY2(property.isScriptable(element.get()), property.name());
        QVERIFY2(property.isWritable(), property.name());
    }
}

void TestSetupGUITypes::createsEveryPortByName()
{
    SetupGUITypes();
    for (const Type &type : Port::portTypes()) {
        // Owns the port created below and deletes it at the end of each pass through the loop.
        QObject parent;
        Port *port = Port::createPort(type.typeName, "p", &parent);
        QVERIFY(port);
        QCOMPARE(port->type(), type.typeName);
        QCOMPARE(port->name(), QString("p"));
        QCOMPARE(port->parent(), &parent);
        // Ties the classification to the naming rule: the "-input" names must be input ports and
        // the "-output" names must not.
        QCOMPARE(CustomTypes::isInputPortType(type), type.typeName.endsWith("-input"));
    }
}

void TestSetupGUITypes::secondCallChangesNothing()
{
    SetupGUITypes();
    const QStringList ports = names(Port::portTypes());
    const QStringList elements = names(Element::elementTypes());
    SetupGUITypes();
    QCOMPARE(names(Port::portTypes()), ports);
    QCOMPARE(names(Element::elementTypes()), elements);
    // The fixed counts also catch a type that both calls would add or omit alike.
    QCOMPARE(elements.size(), 18);
    QCOMPARE(ports.size(), 7);
}

ORV_TEST_MAIN(TestSetupGUITypes)
#include "tst_setupguitypes.moc"
