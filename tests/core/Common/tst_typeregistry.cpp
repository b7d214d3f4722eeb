/*
 * Checks how types are registered by name, listed, and turned into ports and elements by the
 * factories, and how objects report their type, name and properties. Registrations pile up from
 * case to case: listingsAreSortedByName adds the standard test types that later cases look up,
 * constructorMismatchGivesNull adds two unusable entries, and the last case redefines
 * "integer-input". Moving a case can therefore change what the others find.
 */
#include "Common/CustomTypes.h"
#include "Common/TypedObject.h"
#include "Elements/Element.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"
#include "Ports/IntInputPort.h"
#include "Ports/RealInputPort.h"
#include "Ports/StringInputPort.h"

#include "PanelFixtures.h"
#include "TestElement.h"
#include "TestEnvironment.h"

#include <QSignalSpy>

// Lets a metaobject pointer be a test data column: addColumn and QFETCH need a declared metatype,
// and Qt does not declare this one itself.
Q_DECLARE_METATYPE(const QMetaObject *)

namespace {

// Keeps the order of the list, which the sorting checks depend on.
QStringList names(const QList<Type> &types)
{
    QStringList result;
    for (const Type &type : types)
        result << type.typeName;
    return result;
}

QStringList propertyNames(const QList<QMetaProperty> &properties)
{
    QStringList result;
    for (const QMetaProperty &property : properties)
        result << QString::fromLatin1(property.name());
    return result;
}

} // namespace

// The registries are process-wide: the cases run in order, the empty
// registries first.
class TestTypeRegistry : public QObject
{
    Q_OBJECT
private slots:
    void emptyRegistriesCreateNothing();
    void listingsAreSortedByName();
    void createElementNeedsTheExactRegisteredName();
    void createPortGivesNameAndParent();
    void constructorMismatchGivesNull();
    void portTypeProperty();
    void isInputPortType_data();
    void isInputPortType();
    void setNameEmitsEveryTime();
    void propertiesListLeavesOutObjectName_data();
    void propertiesListLeavesOutObjectName();
    void secondRegistrationReplacesTheFirst();
};

void TestTypeRegistry::emptyRegistriesCreateNothing()
{
    QVERIFY(Port::portTypes().isEmpty());
    QVERIFY(Element::elementTypes().isEmpty());
    QCOMPARE(Port::createPort("integer-input", "a", nullptr), nullptr);
    QCOMPARE(Element::createElement("test-element"), nullptr);

    // A port built directly still exists without a registration, but reports an empty type. The
    // same construction in portTypeProperty, after registration, reports "integer-input".
    IntInputPort port("a");
    QVERIFY(port.portType().typeName.isEmpty());
    QCOMPARE(port.portType().metaObject, nullptr);
}

void TestTypeRegistry::listingsAreSortedByName()
{
    LxTest::registerTypes();
    QCOMPARE(names(Port::portTypes()),
             QStringList({"boolean-input", "boolean-output", "integer-input", "integer-output", "real-input",
                          "real-output", "string-input"}));
    QCOMPARE(names(Element::elementTypes()), QStringList({"test-element"}));
    // Index 2 is "integer-input" in the sorted list, so this checks that name and metaobject stay
    // paired through the sorting.
    QCOMPARE(Port::portTypes().at(2).metaObject, &IntInputPort::staticMetaObject);
}

void TestTypeRegistry::createElementNeedsTheExactRegisteredName()
{
    // Unknown, empty and wrongly capitalised names all give null; "text" is not among the types
    // registered here.
    for (const char *name : {"frame", "", "Test-Element", "text"})
        QVERIFY2(!Element::createElement(name), name);
    // Failed lookups must leave no entries behind, as a lookup that inserts missing keys would.
    QCOMPARE(names(Element::elementTypes()), QStringList({"test-element"}));

    // No parent is given, so the scoped pointer owns the element.
    QScopedPointer<Element> element(Element::createElement("test-element"));
    QVERIFY(qobject_cast<TestElement *>(element.data()));
    QVERIFY(element->name().isEmpty());
    QCOMPARE(element->parent(), nullptr);
    QCOMPARE(element->frame(), nullptr);
    QCOMPARE(element->gui(), nullptr);
    QCOMPARE(element->type(), QString("test-element"));
    LxTest::flushDeletions();
}

void TestTypeRegistry::createPortGivesNameAndParent()
{
    QObject parent;
    // The parent owns the port and deletes it when the test returns.
    Port *port = Port::createPort("string-input", "text", &parent);
    QVERIFY(qobject_cast<StringInputPort *>(port));
    QCOMPARE(port->name(), QString("text"));
    QCOMPARE(port->parent(), &parent);
    QCOMPARE(port->type(), QString("string-input"));
}

void TestTypeRegistry::constructorMismatchGivesNull()
{
    // An element class registered as a port and the other way round: neither
    // constructor matches the factory's call.
    struct Registrar : Port
    {
        static void add(const Type &type) { _registerType(type); }
    };
    struct ElementRegistrar : Element
    {
        static void add(const Type &type) { _registerType(type); }
    };
    // Registration accepts the mismatched classes; the failure appears only when the factory tries
    // to construct one. Both entries stay registered for the remaining cases.
    Registrar::add(Type("wrong-port", &TestElement::staticMetaObject));
    ElementRegistrar::add(Type("wrong-element", &IntInputPort::staticMetaObject));
    QCOMPARE(Port::createPort("wrong-port", "a", nullptr), nullptr);
    QCOMPARE(Element::createElement("wrong-element"), nullptr);
}

void TestTypeRegistry::portTypeProperty()
{
    // The id found by name must equal the constant, since the variant below is checked against
    // that constant.
    QCOMPARE(QMetaType::type("Type"), Type::MetaType);
    IntInputPort port("a");
    const QVariant value = port.property("type");
    QCOMPARE(value.userType(), Type::MetaType);
    QCOMPARE(value.value<Type>().typeName, QString("integer-input"));
    QCOMPARE(value.value<Type>().metaObject, &IntInputPort::staticMetaObject);
}

void TestTypeRegistry::isInputPortType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("input");
    for (const char *name : {"integer-input", "boolean-input", "string-input", "real-input"})
        QTest::newRow(name) << name << true;
    for (const char *name : {"integer-output", "boolean-output", "real-output"})
        QTest::newRow(name) << name << false;
}

void TestTypeRegistry::isInputPortType()
{
    QFETCH(QString, type);
    QFETCH(bool, input);
    // Needs the types that listingsAreSortedByName registered; run alone, the search finds nothing
    // and the row fails.
    const QList<Type> types = Port::portTypes();
    const auto it = std::find_if(types.begin(), types.end(), [&](const Type &t) { return t.typeName == type; });
    QVERIFY(it != types.end());
    QCOMPARE(CustomTypes::isInputPortType(*it), input);
    // The first entry is "test-element", which sorts before "wrong-element"; the latter carries
    // the metaobject of an input port.
    QVERIFY(!CustomTypes::isInputPortType(Element::elementTypes().first()));
    QVERIFY(!CustomTypes::isInputPortType(Type()));
}

void TestTypeRegistry::setNameEmitsEveryTime()
{
    IntInputPort port("a");
    QSignalSpy spy(&port, &TypedObject::nameChanged);
    port.setName("b");
    // Setting the same name again is no change in value, yet it must emit a second time.
    port.setName("b");
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toString(), QString("b"));
    QCOMPARE(port.property("name").toString(), QString("b"));
}

void TestTypeRegistry::propertiesListLeavesOutObjectName_data()
{
    QTest::addColumn<const QMetaObject *>("metaObject");
    QTest::addColumn<QStringList>("expected");
    // The expected order runs from base class to derived class: the shared "name" first, then
    // "type" for ports, then what the class adds, such as "length".
    QTest::newRow("string port") << &StringInputPort::staticMetaObject << QStringList({"name", "type", "length"});
    QTest::newRow("real port") << &RealInputPort::staticMetaObject << QStringList({"name", "type"});
    QTest::newRow("frame") << &Frame::staticMetaObject << QStringList({"name", "size", "fullScreen"});
    QTest::newRow("element") << &TestElement::staticMetaObject
                             << QStringList({"name", "position", "size", "input", "output", "image"});
}

void TestTypeRegistry::propertiesListLeavesOutObjectName()
{
    QFETCH(const QMetaObject *, metaObject);
    QFETCH(QStringList, expected);
    QCOMPARE(propertyNames(TypedObject::propertiesList(metaObject)), expected);

    // The overload called on an object must agree with the static one that takes a metaobject.
    StringInputPort port("s");
    QCOMPARE(propertyNames(port.propertiesList()), QStringList({"name", "type", "length"}));
}

// Has to stay last: from here on "integer-input" builds a RealInputPort for the rest of the
// process.
void TestTypeRegistry::secondRegistrationReplacesTheFirst()
{
    struct Registrar : Port
    {
        static Type add(const Type &type) { return _registerType(type); }
    };
    Registrar::add(Type("integer-input", &RealInputPort::staticMetaObject));
    const QList<Type> types = Port::portTypes();
    // The name must be listed once, so the new entry takes the old one's place instead of joining
    // it.
    QCOMPARE(names(types).count("integer-input"), 1);
    QScopedPointer<Port> port(Port::createPort("integer-input", "a", nullptr));
    QVERIFY(qobject_cast<RealInputPort *>(port.data()));
}

ORV_TEST_MAIN(TestTypeRegistry)
#include "tst_typeregistry.moc"
