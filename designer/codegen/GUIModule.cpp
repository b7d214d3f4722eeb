/*
 * Turns a live GUI into C++ source that builds the same panel again, with a header declaring the
 * functions to create it, exchange its port values and dispose of it. Construction gathers the
 * port variables and the class names in use; generate() then writes both files into the project
 * and adds the resources. The source is written by walking ports, frame and elements and printing
 * the calls that recreate them. The header's parameter list comes from the variables gathered
 * earlier, so the GUI must not change in between.
 */
#include "codegen/GUIModule.h"

#include "codegen/CodeText.h"
#include "codegen/GeneratedFile.h"
#include "codegen/LibraryFiles.h"
#include "codegen/Project.h"

#include "panelfile/PropertyOrder.h"

#include "Elements/Element.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Ports/Port.h"
#include "Ports/StringInputPort.h"

#include <QTextStream>

#include <memory>

namespace {

const QString Indent = QStringLiteral("    ");

// The name comes from the meta-object, so it is that of the object's actual class even through a
// Port or Element pointer. A subclass without Q_OBJECT would report its base.
QString className(const QObject *object)
{
    return QString::fromUtf8(object->metaObject()->className());
}

} // namespace

GUIModule::GUIModule(GUI *gui, const QString &sourceName, const QString &identifier, Project *project,
                     QObject *parent)
    : QObject(parent), gui(gui), sourceName(sourceName), identifier(identifier), project(project),
      resources(QStringLiteral("gui_") + identifier, gui->resourcesPath())
{
    collectPorts();
}

GUIModule::~GUIModule() = default;

// The result speaks for the resources alone; the header and source have been handed to the project
// before it is known.
bool GUIModule::generate(QString *error)
{
    addHeader();
    addSource();
    return resources.addTo(*project, error);
}

void GUIModule::collectPorts()
{
    // Inputs and outputs end up in one parameter list, so each group gets a name scope with its
    // own prefix.
    VariableNameScope inScope(QStringLiteral("in"));
    for (Port *port : gui->inputPortsList()->ports()) {
        inputs.append(makePortVariable(port, inScope));
        portClasses.insert(className(port));
    }
    VariableNameScope outScope(QStringLiteral("out"));
    for (Port *port : gui->outputPortsList()->ports()) {
        outputs.append(makePortVariable(port, outScope));
        portClasses.insert(className(port));
    }
    // Sets hold each class once, however many elements share it; they later decide which headers
    // the source includes.
    for (Element *element : gui->frame()->elements())
        elementClasses.insert(className(element));
}

PortVariable GUIModule::makePortVariable(Port *port, VariableNameScope &scope)
{
    PortVariable variable;
    variable.port = port;
    variable.dataDesc = port->dataDesc();
    variable.name = scope.makeName(port->name());
    variable.typeName = project->typeNames().typeName(variable.dataDesc.type);
    const bool input = port->isInput();
    // Inputs are const and outputs are pointers. With type real and name x, a single input gives
    // "const real x", an input of size 3 gives "const real x[3]", and an output gives "real *x"
    // whatever its size.
    variable.declaration = (input ? QStringLiteral("const ") : QString()) + variable.typeName + QLatin1Char(' ')
                           + (input ? QString() : QStringLiteral("*")) + variable.name;
    if (input && variable.dataDesc.size > 1)
        variable.declaration += QStringLiteral("[%1]").arg(variable.dataDesc.size);
    return variable;
}

QString GUIModule::ioParameters() const
{
    QString result;
    // Each declaration brings its own leading comma because the handle always comes first in the
    // signature. Without ports the result is empty and "(gui_handle gui)" remains.
    for (const PortVariable &variable : inputs + outputs)
        result += QStringLiteral(", %1").arg(variable.declaration);
    return result;
}

QString GUIModule::baseName() const
{
    return QStringLiteral("gui_") + identifier;
}

void GUIModule::addHeader()
{
    const QString fileName = baseName() + QLatin1String(".h");
    // For the identifier pump, gui_pump.h gives the guard GUI_PUMP_H.
    const QString guard = fileName.toUpper().replace(QLatin1Char('.'), QLatin1Char('_'));
    addTextFile(project->files(), project->addHeader(fileName), [&](QTextStream &out) {
        Project::writeFileHeader(out, Project::cStyle, fileName, sourceName);
        out << "#ifndef " << guard << Qt::endl;
        out << "#define " << guard << Qt::endl << Qt::endl;
        out << "#ifdef __cplusplus" << Qt::endl << "extern \"C\" {" << Qt::endl << "#endif" << Qt::endl << Qt::endl;
        out << "#include \"types.h\"" << Qt::endl;
        out << "#include \"" << LibraryFiles::panelHeaderInclude() << "\"" << Qt::endl << Qt::endl;
        out << "gui_handle GUI_create_" << identifier << "();" << Qt::endl << Qt::endl;
        out << "void GUI_io_" << identifier << "(gui_handle gui" << ioParameters() << ");" << Qt::endl << Qt::endl;
        out << "void GUI_dispose_" << identifier << "(gui_handle gui);" << Qt::endl << Qt::endl;
        out << "#ifdef __cplusplus" << Qt::endl << "}" << Qt::endl << "#endif" << Qt::endl << Qt::endl;
        out << "#endif /* " << guard << " */" << Qt::endl;
    });
}

void GUIModule::addSource()
{
    const QString fileName = baseName() + QLatin1String(".cpp");
    addTextFile(project->files(), project->addSource(fileName), [&](QTextStream &out) {
        Project::writeFileHeader(out, Project::cStyle, fileName, sourceName);
        // The module's own header must be included: its extern "C" declarations give the functions
        // defined below their C linkage.
        out << "#include \"" << baseName() << ".h\"" << Qt::endl << Qt::endl;
        out << "#include <QApplication>" << Qt::endl << "#include <QByteArray>" << Qt::endl << Qt::endl;
        // The includes follow from the classes collected at construction, so a port or element
        // class missing from those sets would not be considered here.
        for (const QStringList &block : LibraryFiles::panelSourceIncludes(portClasses, elementClasses)) {
            for (const QString &name : block)
                out << "#include \"" << name << "\"" << Qt::endl;
            out << Qt::endl;
        }
        out << "gui_handle GUI_create_" << identifier << "()" << Qt::endl << "{" << Qt::endl;
        writeConstruction(out);
        out << Qt::endl;
        // This line relies on the local variable gui that writeConstruction declares in the
        // generated text. The handle given to the caller is the channel, not the GUI itself.
        out << Indent << "GUIChannel *guiChannel = new GUIChannel(gui);" << Qt::endl;
        out << Indent << "guiChannel->start();" << Qt::endl;
        out << Indent << "return guiChannel;" << Qt::endl << "}" << Qt::endl << Qt::endl;
        writeExchange(out);
        out << Qt::endl;
        out << "void GUI_dispose_" << identifier << "(gui_handle gui)" << Qt::endl << "{" << Qt::endl;
        // Deletion is left to the event loop of the object's thread, so the panel outlives the
        // call until that loop gets to it.
        out << Indent << "gui->deleteLater();" << Qt::endl << "}" << Qt::endl;
    });
}

// Writes the lines that recreate one port. listLine is the call that adds it to its list, with %1
// standing for the port's variable.
void GUIModule::writePort(QTextStream &out, Port *port, VariableNameScope &scope, const char *listLine)
{
    const QString variable = scope.makeName(port->name());
    // The three texts go into one arg() call, which replaces all the markers in a single pass.
    // With chained calls, a port type containing "%3" would itself be filled in.
    out << Indent
        << QStringLiteral("Port *%1 = Port::createPort(\"%2\", \"%3\", gui);")
               .arg(variable, stringLiteralText(port->type()), stringLiteralText(port->name()))
        << Qt::endl;
    // Only string inputs carry a length. It is written before the list line, so the generated port
    // has it by the time it is added.
    if (auto *stringPort = qobject_cast<StringInputPort *>(port)) {
        out << Indent << QStringLiteral("%1->setProperty(\"length\", QVariant::fromValue(%2));")
                             .arg(variable).arg(stringPort->length())
            << Qt::endl;
    }
    out << Indent << QString::fromLatin1(listLine).arg(variable) << Qt::endl;
    out << Indent << Qt::endl;
}

// Writes the body of the create function up to the channel. Later lines use the variables gui and
// frame declared by earlier ones, so the order of the sections matters.
void GUIModule::writeConstruction(QTextStream &out)
{
    // The generated code asks qApp for the path, so the calling program needs its QApplication
    // before it creates a panel.
    out << Indent << "GUI *gui = new GUI(qApp->applicationFilePath());" << Qt::endl;
    out << Indent << Qt::endl << Indent << "// Input Ports" << Qt::endl;
    VariableNameScope inScope(QStringLiteral("in"));
    for (Port *port : gui->inputPortsList()->ports())
        writePort(out, port, inScope, "gui->inputPortsList()->addPort(%1);");
    out << Indent << Qt::endl << Indent << "// Output Ports" << Qt::endl;
    VariableNameScope outScope(QStringLiteral("out"));
    for (Port *port : gui->outputPortsList()->ports())
        writePort(out, port, outScope, "gui->outputPortsList()->addPort(%1);");
    out << Indent << Qt::endl << Indent << "// Frame" << Qt::endl;
    out << Indent << "Frame *frame = gui->frame();" << Qt::endl;
    writeProperties(out, Indent, QStringLiteral("frame"), gui->frame());
    out << Indent << Qt::endl << Indent << Qt::endl << Indent << "// Elements" << Qt::endl;
    // Elements become locals of the same generated function as the ports, hence a third scope with
    // a prefix of its own.
    VariableNameScope elementScope(QStringLiteral("el"));
    for (Element *element : gui->frame()->elements()) {
        const QString variable = elementScope.makeName(element->name());
        out << Indent
            << QStringLiteral("Element *%1 = Element::createElement(\"%2\");")
                   .arg(variable, stringLiteralText(element->type()))
            << Qt::endl;
        // The element joins the frame before its properties are set, so the setters run on an
        // element that already belongs to it.
        out << Indent << QStringLiteral("frame->addElement(%1);").arg(variable) << Qt::endl;
        writeProperties(out, Indent, variable, element);
        out << Indent << Qt::endl;
    }
}

// Prints one setProperty call for each listed property whose value can be written as a literal.
// The frame and the elements both pass through here; only elements can have their bounds
// reordered.
void GUIModule::writeProperties(QTextStream &out, const QString &indent, const QString &variable,
                                TypedObject *object)
{
    // The writes are gathered before any is printed, because ordering the bounds needs the whole
    // list.
    QList<PropertyWrite> writes;
    for (const QMetaProperty &property : object->propertiesList())
        writes.append({property, property.read(object)});
    // Bounds are restored in the order that a new object of the type takes.
    const QMetaObject *meta = object->metaObject();
    if (auto *element = qobject_cast<Element *>(object);
        element && meta->indexOfProperty("minimum") >= 0 && meta->indexOfProperty("maximum") >= 0) {
        // The generated code will start from a newly created element, so the order is worked out
        // against such an object, not the one being saved. If none can be created, the writes keep
        // the order of propertiesList().
        const std::unique_ptr<Element> fresh(Element::createElement(element->type()));
        if (fresh)
            orderBounds(fresh.get(), writes);
    }
    for (const PropertyWrite &write : writes) {
        const QString expression = valueLiteral(write.property, write.value);
        // A value without a literal is left out, so the generated object keeps whatever it starts
        // with for that property.
        if (expression.isEmpty())
            continue;
        // A meta-property's name is a C++ identifier, so it needs no escaping, unlike port names.
        // The single arg() call also keeps a "%1" inside the expression as it is.
        out << indent
            << QStringLiteral("%1->setProperty(\"%2\", QVariant::fromValue(%3));")
                   .arg(variable, QString::fromUtf8(write.property.name()), expression)
            << Qt::endl;
    }
}
