// Port bindings that can carry values, against what the elements connect.
#include "app/DebugConsole.h"
#include "editors/PortEditors.h"
#include "link/Communicator.h"
#include "link/Console.h"
#include "panelfile/PropertyValue.h"
#include "properties/PropertiesDelegate.h"
#include "properties/PropertiesModel.h"
#include "types/PortBindings.h"
#include "window/Editor.h"

#include "Common/SetupTypes.h"
#include "Elements/Element.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Ports/BoolInputPort.h"
#include "Ports/BoolOutputPort.h"
#include "Ports/IntInputPort.h"
#include "Ports/IntOutputPort.h"
#include "Ports/RealInputPort.h"
#include "Ports/RealOutputPort.h"
#include "Ports/StringInputPort.h"

#include "EditedPanel.h"
#include "EditorWindow.h"
#include "ScriptedPrompts.h"
#include "TestEnvironment.h"

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QUndoStack>
#include <QTableView>

#include <functional>
#include <memory>

namespace {

// Gives the C++ name of the type a port carries, as its class declares it in its class info, for
// example "double" for a real port. The probes below build signal signatures from it and compare
// slot names with it.
QByteArray valueType(const QObject *port)
{
    const QMetaObject *meta = port->metaObject();
    return meta->classInfo(meta->indexOfClassInfo("valueType")).value();
}

// A port that tells whether values of its own type pass the binding.
class Probe
{
public:
    virtual ~Probe() = default;
    // Probe is no QObject and is unrelated to Port; a test holding a Port pointer gets here by
    // dynamic_cast across the two bases.
    virtual bool carried() const = 0;
};

// An input port of class P: something listens to the signal of its type.
template<class P>
class InputProbe : public P, public Probe
{
public:
    explicit InputProbe(const QString &name) : P(name) {}
    bool carried() const override
    {
        // receivers() wants the form the SIGNAL macro makes, a "2" before the signature: an
        // integer port asks for "2valueChanged(int)". The function is protected in QObject, which
        // is why the probe derives from the port.
        return this->receivers(QByteArray("2valueChanged(" + valueType(this) + ")").constData()) > 0;
    }
};

// An output port of class P: the slot of its type was reached.
template<class P>
class OutputProbe : public P, public Probe
{
public:
    explicit OutputProbe(const QString &name) : P(name) {}
    // All four overloads are recorded, so a value that arrives with another type is noted but does
    // not count as carried.
    void updateValue(const QString &) override { reached_ << "QString"; }
    void updateValue(int) override { reached_ << "int"; }
    void updateValue(bool) override { reached_ << "bool"; }
    void updateValue(qreal) override { reached_ << "double"; }
    // The names noted above have to be spelt as the class info spells them; qreal is therefore
    // noted as "double".
    bool carried() const override { return reached_.contains(valueType(this)); }

private:
    QByteArrayList reached_;
};

// Emits every signal of the element that has one value of a port type.
void emitEverySignal(Element *element)
{
    const QMetaObject *meta = element->metaObject();
    // Starts behind QObject's own methods, so that signals such as objectNameChanged are not sent.
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Signal || method.parameterCount() != 1)
            continue;
        // The values are arbitrary, since only the type matters. Direct connections run the slots
        // before invoke() returns, so the probe can be asked right afterwards.
        switch (method.parameterType(0)) {
        case QMetaType::Bool:
            method.invoke(element, Qt::DirectConnection, Q_ARG(bool, true));
            break;
        case QMetaType::Int:
            method.invoke(element, Qt::DirectConnection, Q_ARG(int, 7));
            break;
        case QMetaType::Double:
            method.invoke(element, Qt::DirectConnection, Q_ARG(double, 7.5));
            break;
        case QMetaType::QString:
            method.invoke(element, Qt::DirectConnection, Q_ARG(QString, QStringLiteral("x")));
            break;
        default:
            break;
        }
    }
}

// The slider on a real output and the needle on an integer input carry nothing, while the bar on
// an integer input does. The tests address the three as element 0, 1 and 2, so their order must
// stay.
const QByteArray Panel = R"(
  <inputs><port name="count" type="integer-input"/><port name="level" type="real-input"/></inputs>
  <outputs><port name="steps" type="integer-output"/><port name="speed" type="real-output"/></outputs>
  <frame><size x="400" y="300"/>
    <element type="slider"><name>s</name><outputPort>speed</outputPort></element>
    <element type="filling-color-bar"><name>bar</name><inputPort>count</inputPort></element>
    <element type="needle"><name>n</name><inputPort>count</inputPort></element>
  </frame>)";

// In the order of the elements in the panel, which is also the order expected from the check.
const QStringList Unusable = {
    "Element \"s\": outputPort is bound to the real-output port \"speed\" and carries nothing.",
    "Element \"n\": inputPort is bound to the integer-input port \"count\" and carries nothing."};

} // namespace

class TestPortBindings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rulesMatchTheElements();
    void editorsListWhatCanBeCarried();
    void loadedBindingStaysAsItIs();
    void checkNamesThem();

private:
    QList<Type> libraryTypes_;
};

void TestPortBindings::initTestCase()
{
    SetupGUITypes();
    // Taken before the designer is prepared, so the list holds the types known after
    // SetupGUITypes() and none that are registered later.
    libraryTypes_ = Element::elementTypes();
    LxTest::prepareDesigner();
}

// For every element type, port-reference property and port type: the
// designer's rule says the binding carries values exactly when the port
// hears the element or the element reaches the port.
void TestPortBindings::rulesMatchTheElements()
{
    const QList<std::pair<QString, std::function<Port *(const QString &)>>> ports = {
        {"boolean-input", [](const QString &n) { return new InputProbe<BoolInputPort>(n); }},
        {"integer-input", [](const QString &n) { return new InputProbe<IntInputPort>(n); }},
        {"real-input", [](const QString &n) { return new InputProbe<RealInputPort>(n); }},
        {"string-input", [](const QString &n) { return new InputProbe<StringInputPort>(n); }},
        {"boolean-output", [](const QString &n) { return new OutputProbe<BoolOutputPort>(n); }},
        {"integer-output", [](const QString &n) { return new OutputProbe<IntOutputPort>(n); }},
        {"real-output", [](const QString &n) { return new OutputProbe<RealOutputPort>(n); }}};
    // Counts the bindings that carry. If the rule and the probes both said no everywhere, each
    // single comparison would pass; the total at the end rules that out.
    int carrying = 0;
    for (const Type &type : libraryTypes_) {
        for (const QMetaProperty &property : TypedObject::propertiesList(type.metaObject)) {
            // Other kinds of properties do not name a port and are passed over.
            const PropertyValueKind kind = propertyValueKind(property);
            if (kind != PropertyValueKind::InputPortRef && kind != PropertyValueKind::OutputPortRef)
                continue;
            for (const auto &[portType, make] : ports) {
                // A new panel for each combination, so no connection or recorded value is left
                // over from the one before.
                GUI gui(QStringLiteral("/p.xml"));
                Port *port = make(QStringLiteral("p"));
                // An input reference is tried with input ports only, and an output reference with
                // output ports only. A port that does not fit was not handed to a panel, so it is
                // deleted here.
                if (port->isInput() != (kind == PropertyValueKind::InputPortRef)) {
                    delete port;
                    continue;
                }
                (port->isInput() ? gui.inputPortsList() : gui.outputPortsList())->addPort(port);
                Element *element = Element::createElement(type.typeName);
                gui.frame()->addElement(element);
                const QVariant ref = port->isInput() ? QVariant::fromValue(InputPortRef(QStringLiteral("p")))
                                                     : QVariant::fromValue(OutputPortRef(QStringLiteral("p")));
                // The port is in the panel before the reference is written, since the reference
                // knows it only by its name "p".
                QVERIFY(property.write(element, ref));
                // For an input the connection itself can be counted. For an output there has to be
                // a value on its way, so the element's signals are sent.
                if (!port->isInput())
                    emitEverySignal(element);
                const bool carried = dynamic_cast<Probe *>(port)->carried();
                // Equality checks both directions: the rule may neither promise a binding that is
                // dead nor deny one that works.
                QVERIFY2(PortBindings::canCarry(element->metaObject(), property.name(), port) == carried,
                         qPrintable(QStringLiteral("%1 %2 %3").arg(type.typeName, property.name(), portType)));
                carrying += carried;
            }
        }
    }
    // One type for each binding, three for the text.
    QCOMPARE(carrying, 23);
}

QStringList items(const QComboBox &editor)
{
    QStringList texts;
    for (int i = 0; i < editor.count(); ++i)
        texts << editor.itemText(i);
    return texts;
}

void TestPortBindings::editorsListWhatCanBeCarried()
{
    LxTest::EditedPanel panel(Panel);
    // "speed" is missing from the list although the slider is bound to it; only the integer output
    // fits. The first entry is empty.
    QCOMPARE(items(OutputPortEditor(panel.element(0), "outputPort", nullptr)), (QStringList{"", "steps"}));
    QCOMPARE(items(InputPortEditor(panel.element(1), "inputPort", nullptr)), (QStringList{"", "count"}));
    QCOMPARE(items(InputPortEditor(panel.element(2), "inputPort", nullptr)), (QStringList{"", "level"}));
    // Without an element there is no list at all, not even the empty entry.
    QCOMPARE(InputPortEditor(nullptr, "inputPort", nullptr).count(), 0);
}

// A binding that carries nothing is shown as it is, marked, and opening
// its editor changes nothing.
void TestPortBindings::loadedBindingStaysAsItIs()
{
    LxTest::EditedPanel panel(Panel);
    // The text the panel would be saved as, compared again at the end to show that looking at the
    // binding left it alone.
    const QString saved = panel.saved();
    OutputPortEditor editor(panel.element(0), "outputPort", nullptr);
    // "speed" is not among the ports offered for this element, yet it has to become the current
    // entry, in italics and with a tool tip.
    editor.setPortRef(OutputPortRef(QStringLiteral("speed")));
    QCOMPARE(editor.portRef().name(), QStringLiteral("speed"));
    QVERIFY(editor.itemData(editor.currentIndex(), Qt::FontRole).value<QFont>().italic());
    QCOMPARE(editor.itemData(editor.currentIndex(), Qt::ToolTipRole).toString(), PortBindings::carriesNothingText());
    // The panel has no port of this name, so there is nothing to mark and no entry is current.
    editor.setPortRef(OutputPortRef(QStringLiteral("nothing")));
    QCOMPARE(editor.currentIndex(), -1);

    PropertiesModel model(panel.gui(), panel.element(0), panel.stack());
    PropertiesDelegate delegate;
    QTableView view;
    view.setModel(&model);
    view.setItemDelegateForColumn(1, &delegate);
    view.show();
    int row = 0;
    // Column 0 holds the property names and column 1 the values.
    while (model.index(row, 0).data().toString() != QLatin1String("outputPort"))
        ++row;
    const QModelIndex value = model.index(row, 1);
    QVERIFY(value.data(Qt::FontRole).value<QFont>().italic());
    QCOMPARE(value.data(Qt::ToolTipRole).toString(), PortBindings::carriesNothingText());
    // The row just before has no font of its own: the mark belongs to the dead binding and not to
    // the whole column.
    QVERIFY(!model.index(row - 1, 1).data(Qt::FontRole).isValid());
    view.edit(value);
    auto *combo = qobject_cast<QComboBox *>(view.indexWidget(value));
    QVERIFY(combo);
    QCOMPARE(combo->currentText(), QStringLiteral("speed"));
    view.setCurrentIndex(QModelIndex());
    // Opening the editor and leaving it without a choice must put no command on the undo stack.
    QCOMPARE(panel.stack()->count(), 0);
    QCOMPARE(panel.saved(), saved);
}

// The console of a played panel and saving in the window name every
// binding that carries nothing.
void TestPortBindings::checkNamesThem()
{
    LxTest::EditedPanel panel(Panel);
    QCOMPARE(PortBindings::bindingsCarryingNothing(panel.gui()), Unusable);

    Communicator link(QStringLiteral("no-such-channel"));
    const std::unique_ptr<Console> console = createDebugConsole(panel.gui(), &link, {});
    // QTRY_COMPARE keeps running the event loop until the text matches or time is up, so the
    // console may fill in later.
    QTRY_COMPARE(console->text(), Unusable.join(QLatin1Char('\n')));

    // Created before the window is used, so the warning on saving is recorded here and does not
    // wait for a user.
    LxTest::ScriptedPrompts prompts;
    LxTest::EditorWindow window(Panel);
    window.action("Needle")->trigger();
    QTest::keyClick(window.editor(), Qt::Key_S, Qt::ControlModifier);
    // The warning names the same two bindings after the Needle action as the check did before it.
    QCOMPARE(prompts.messages, QStringList("Warning: Some port bindings carry no values:\n" + Unusable.join('\n')));
}

// As the class with Q_OBJECT is declared in this .cpp file, its moc output has to be included
// below.
ORV_TEST_MAIN(TestPortBindings)
#include "tst_portbindings.moc"
