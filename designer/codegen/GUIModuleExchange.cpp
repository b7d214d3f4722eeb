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

// Values travel byte by byte: ports follow each other without padding, so a
// value may start at any address. Inputs go in through the buffer's own
// bounds-checked replace, never through a pointer into its storage; outputs
// are copied out of it. A scalar passes through a variable of the type that
// it travels in, since reals travel as qreal.
void writeInput(QTextStream &out, const PortVariable &variable)
{
    const QString size = variable.sizeofExpression();
    const auto replace = [&](const QString &indent, const QString &bytes) {
        out << indent << "inputs.replace(offset, " << size << ", reinterpret_cast<const char *>(" << bytes << "), "
            << size << ");" << Qt::endl;
    };
    if (variable.dataDesc.size > 1) {
        replace(Indent, variable.name);
        return;
    }
    out << Indent << "{" << Qt::endl;
    out << Indent << Indent << "const " << variable.elementType() << " value = " << variable.name << ";" << Qt::endl;
    replace(Indent + Indent, QStringLiteral("&value"));
    out << Indent << "}" << Qt::endl;
}

void writeOutput(QTextStream &out, const PortVariable &variable)
{
    const QString size = variable.sizeofExpression();
    if (variable.dataDesc.size > 1) {
        out << Indent << "memcpy(" << variable.name << ", outputs.constData() + offset, " << size << ");" << Qt::endl;
        return;
    }
    out << Indent << "{" << Qt::endl;
    out << Indent << Indent << variable.elementType() << " value;" << Qt::endl;
    out << Indent << Indent << "memcpy(&value, outputs.constData() + offset, " << size << ");" << Qt::endl;
    out << Indent << Indent << "*" << variable.name << " = value;" << Qt::endl;
    out << Indent << "}" << Qt::endl;
}

void writePacking(QTextStream &out, const QList<PortVariable> &variables, bool input)
{
    for (int k = 0; k < variables.size(); ++k) {
        (input ? writeInput : writeOutput)(out, variables.at(k));
        if (k + 1 < variables.size())
            out << Indent << "offset += " << variables.at(k).sizeofExpression() << ";" << Qt::endl;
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
    // Only a panel that exchanges values has an offset: one never read warns.
    if (!in.isEmpty() || !out_.isEmpty())
        out << Indent << "int offset = 0;" << Qt::endl;
    out << Qt::endl;
    writePacking(out, in, true);
    out << Qt::endl << Indent << "gui->enqueue(inputs);" << Qt::endl << Qt::endl << Qt::endl;
    out << Indent << "// Output" << Qt::endl;
    out << Indent << "QByteArray outputs = gui->read();" << Qt::endl;
    if (!in.isEmpty() && !out_.isEmpty())
        out << Indent << "offset = 0;" << Qt::endl;
    out << Qt::endl;
    writePacking(out, out_, false);
    out << Qt::endl << "}" << Qt::endl;
}
