// The body of the generated exchange function GUI_io_<identifier>.
#include "codegen/GUIModule.h"

#include "codegen/Project.h"

#include "Ports/Port.h"

#include <QTextStream>

namespace {

const QString Indent = QStringLiteral("    ");

// Ports that take bytes of the exchange buffer; a string input of length 0
// takes none, and writing for it would leave the buffer.
QList<PortVariable> exchanged(const QList<PortVariable> &variables)
{
    QList<PortVariable> result;
    for (const PortVariable &variable : variables) {
        if (variable.dataDesc.size >= 1)
            result.append(variable);
    }
    return result;
}

// Host types renamed by the model's properties file must match the bytes
// that the port carries per element; the built-in names are taken on trust.
void writeSizeChecks(QTextStream &out, const QList<PortVariable> &variables, const DataTypeNames &names)
{
    for (const PortVariable &variable : variables) {
        if (variable.dataDesc.type == DT_REAL || names.isDefault(variable.dataDesc.type))
            continue;
        const int elementBytes = variable.port->byteSize() / variable.dataDesc.size;
        out << Indent
            << QStringLiteral("static_assert(sizeof(%1) == %2, \"%1 must have %2 byte(s) for port %3\");")
                   .arg(variable.typeName).arg(elementBytes).arg(variable.name)
            << Qt::endl;
    }
}

void writePacking(QTextStream &out, const QList<PortVariable> &variables, bool input)
{
    for (int k = 0; k < variables.size(); ++k) {
        const PortVariable &variable = variables.at(k);
        const QString size = variable.sizeofExpression();
        if (variable.dataDesc.size == 1 && input)
            out << Indent << "*((" << variable.elementType() << "*)(inputs.data() + offset)) = " << variable.name
                << ";" << Qt::endl;
        else if (variable.dataDesc.size == 1)
            out << Indent << "*" << variable.name << " = *((" << variable.elementType()
                << "*)(outputs.data() + offset));" << Qt::endl;
        else if (input)
            out << Indent << "memcpy(inputs.data() + offset, " << variable.name << ", " << size << ");" << Qt::endl;
        else
            out << Indent << "memcpy(" << variable.name << ", outputs.data() + offset, " << size << ");" << Qt::endl;
        if (k + 1 < variables.size())
            out << Indent << "offset += " << size << ";" << Qt::endl;
    }
}

} // namespace

void GUIModule::writeExchange(QTextStream &out)
{
    const QList<PortVariable> in = exchanged(inputs);
    const QList<PortVariable> out_ = exchanged(outputs);
    out << "void GUI_io_" << identifier << "(gui_handle gui" << ioParameters() << ")" << Qt::endl << "{" << Qt::endl;
    writeSizeChecks(out, in + out_, project->typeNames());
    out << Indent << "// Input" << Qt::endl;
    out << Indent << "QByteArray inputs = gui->newInputBuffer();" << Qt::endl;
    out << Indent << "unsigned int offset = 0;" << Qt::endl << Qt::endl;
    writePacking(out, in, true);
    out << Qt::endl << Indent << "gui->enqueue(inputs);" << Qt::endl << Qt::endl << Qt::endl;
    out << Indent << "// Output" << Qt::endl;
    out << Indent << "QByteArray outputs = gui->read();" << Qt::endl;
    out << Indent << "offset = 0;" << Qt::endl << Qt::endl;
    writePacking(out, out_, false);
    out << Qt::endl << "}" << Qt::endl;
}
