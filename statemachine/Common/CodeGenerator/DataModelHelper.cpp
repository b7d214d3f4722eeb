/*
 * Derives the identifiers that generated code uses for a model's inputs, outputs and local
 * variables, and writes declarations and access macros from them. The constructor calls
 * buildNames, which fills lists that run parallel to the model's own, and the getters look names
 * up there by entry index. accessMacros takes its macro names from those lists but its entries
 * from the model passed in, so that model has to be the one the names were built from. The free
 * functions at the end serve callers that need no lasting helper object.
 */
#include "Common/CodeGenerator/DataModelHelper.h"

#include "Common/CodeGenerator/GeneratorConstants.h"
#include "Common/CodeGenerator/InOutMemberName.h"
#include "Common/CodeGenerator/ModelText.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/LocalDataModel.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/OrvTypes.h"

namespace {

// An entry's code name: its trimmed alias, or base + index when it has none.
QString entryName(const AttributeList &list, int i, const QString &base)
{
    // A blank alias at index 2 with base "input" gives "input2"; an alias " speed " gives "speed".
    const QString alias = fromModelText(list.at(i).alias).trimmed();
    return alias.isEmpty() ? base + QString::number(i) : alias;
}

QString nameAt(const std::vector<QString> &names, int i)
{
    // The test for a negative index comes first, and an index past the end yields an empty name
    // instead of an invalid access.
    return i >= 0 && i < static_cast<int>(names.size()) ? names[i] : QString();
}

QString targetTypeName(int typeCode)
{
    return fromModelText(OrvTypes::typeName(typeCode, OrvTypes::Target));
}

} // namespace

DataModelHelper::DataModelHelper(const DataModel *dataModel)
    : dataModel_(dataModel),
      inputPrefix_(QStringLiteral("input")),
      outputPrefix_(QStringLiteral("output")),
      localPrefix_(QStringLiteral("local")),
      inputKeywords_({QStringLiteral("InPort"), QStringLiteral("In")}),
      outputKeywords_({QStringLiteral("OutPort"), QStringLiteral("Out")}),
      localKeywords_({QStringLiteral("LocVar"), QStringLiteral("Var")})
{
    // Runs in the body because it reads the three prefixes, which the initializer list has set by
    // then.
    buildNames(dataModel);
}

// The lists are cleared before the null test, so a null model leaves them empty rather than
// holding the names of the previous one. Only the pointer to the model is stored, not a copy.
void DataModelHelper::buildNames(const DataModel *dataModel)
{
    dataModel_ = dataModel;
    inputGetters_.clear();
    outputSetters_.clear();
    outputGetters_.clear();
    localNames_.clear();
    localDeclarations_.clear();
    if (!dataModel)
        return;

    const AttributeList &inputs = dataModel->inputs_;
    for (int i = 0; i < inputs.size(); ++i)
        inputGetters_.push_back(GeneratorConstants::getInPrefix + entryName(inputs, i, inputPrefix_));

    const AttributeList &outputs = dataModel->outputs_;
    for (int j = 0; j < outputs.size(); ++j) {
        const QString name = entryName(outputs, j, outputPrefix_);
        // Setter and getter are added in the same step, which keeps both lists aligned with the
        // output's index.
        outputSetters_.push_back(GeneratorConstants::setOutPrefix + name);
        outputGetters_.push_back(GeneratorConstants::getOutPrefix + name);
    }

    const AttributeList &locals = dataModel->localVariables_;
    for (int k = 0; k < locals.size(); ++k) {
        const AttributeData &data = locals.at(k);
        const QString name = entryName(locals, k, localPrefix_);
        localNames_.push_back(name);
        QString declaration = targetTypeName(data.type) + QLatin1Char(' ') + name;
        // A multiplicity of 4 turns "T x" into "T x[4];", while 1 or less declares a plain
        // variable.
        if (data.multiplicity > 1)
            declaration += QLatin1Char('[') + QString::number(data.multiplicity) + QLatin1Char(']');
        localDeclarations_.append(declaration + QLatin1Char(';'));
    }
}

QString DataModelHelper::inputGetter(int i) const
{
    return nameAt(inputGetters_, i);
}

QString DataModelHelper::outputSetter(int i) const
{
    return nameAt(outputSetters_, i);
}

QString DataModelHelper::outputGetter(int i) const
{
    return nameAt(outputGetters_, i);
}

QString DataModelHelper::localName(int i) const
{
    return nameAt(localNames_, i);
}

QString DataModelHelper::localDeclarations(int indent) const
{
    const QString tabs(indent, QLatin1Char('\t'));
    if (localDeclarations_.isEmpty())
        return tabs + QStringLiteral("char dummy;");
    // The separator carries the tabs for every line after the first, and the last line gets no
    // line end, which is left to the caller.
    return tabs + localDeclarations_.join(QLatin1Char('\n') + tabs);
}

// The two modes use different arguments: owner counts only without aliases, instanceParameter only
// with them. For input 0 without aliases, owner "m" and record "r" give the body "m.r.in_0"; with
// aliases and instance "k" the body starts with "r[k]." instead. A null model gives an empty text.
QString DataModelHelper::accessMacros(const DataModel *dataModel, const QString &inputRecord,
                                      const QString &outputRecord, const QString &instanceParameter,
                                      const QString &owner, bool defined, bool useAliases) const
{
    if (!dataModel)
        return QString();

    const bool useInstance = useAliases && !instanceParameter.isEmpty();
    QString inputExpr = inputRecord;
    QString outputExpr = outputRecord;
    if (!useAliases) {
        inputExpr.prepend(owner + QLatin1Char('.'));
        outputExpr.prepend(owner + QLatin1Char('.'));
    } else if (useInstance) {
        const QString subscript = QLatin1Char('[') + instanceParameter + QLatin1Char(']');
        inputExpr += subscript;
        outputExpr += subscript;
    }

    // The alias names a member only where the records are declared by alias;
    // a blank alias is unnamed there too.
    auto memberName = [useAliases](const AttributeData &data, bool input, int i) {
        return useAliases ? inOutMemberName(data, input, i)
                          : (input ? QStringLiteral("in_") : QStringLiteral("out_")) + QString::number(i);
    };
    // The order is fixed as instance, index, value, for example "k, index, expr" for the setter of
    // an array output. With none of them the macro still gets empty brackets, so it is used like a
    // call in every case.
    auto parameters = [&](bool array, const QString &last) {
        QStringList list;
        if (useInstance)
            list << instanceParameter;
        if (array)
            list << QStringLiteral("index");
        if (!last.isEmpty())
            list << last;
        return list.join(QStringLiteral(", "));
    };
    // The backslash must stand directly before the line end to continue the macro, and the blank
    // line after the body closes it.
    auto define = [](const QString &name, const QString &params, const QString &body) {
        return QStringLiteral("#define ") + name + QLatin1Char('(') + params + QStringLiteral(") \\\n\t") + body +
               QStringLiteral("\n\n");
    };
    // The macro's own name is part of the identifier, so the target compiler's message tells which
    // access was used.
    auto undefined = [](const char *kind, const QString &name) {
        return QStringLiteral("WARNING_Orvane_") + QLatin1String(kind) + QStringLiteral("_Macro__") + name +
               QStringLiteral("__Not_Defined");
    };

    QString text;
    const AttributeList &inputs = dataModel->inputs_;
    for (int i = 0; i < inputs.size(); ++i) {
        const AttributeData &data = inputs.at(i);
        const bool array = data.multiplicity > 1;
        const QString getter = inputGetter(i);
        // The subscript hangs on the same flag as the index parameter, so "index" in a body is
        // always a parameter of its macro.
        const QString member = inputExpr + QLatin1Char('.') + memberName(data, true, i) +
                               (array ? QStringLiteral("[index]") : QString());
        text += define(getter, parameters(array, QString()), defined ? member : undefined("Input", getter));
    }

    const AttributeList &outputs = dataModel->outputs_;
    for (int j = 0; j < outputs.size(); ++j) {
        const AttributeData &data = outputs.at(j);
        const bool array = data.multiplicity > 1;
        const QString setter = outputSetter(j);
        const QString getter = outputGetter(j);
        const QString member = outputExpr + QLatin1Char('.') + memberName(data, false, j) +
                               (array ? QStringLiteral("[index]") : QString());
        text += define(setter, parameters(array, QStringLiteral("expr")),
                       defined ? member + QStringLiteral(" = expr") : undefined("Output", setter));
        text += define(getter, parameters(array, QString()), defined ? member : undefined("Output", getter));
    }
    return text;
}

QString accessMacrosFor(const DataModel *dataModel, const QString &owner, const QString &inputRecord,
                        const QString &outputRecord)
{
    // The helper lives only for this call; its names come from the same model that is passed on,
    // as accessMacros requires.
    const DataModelHelper helper(dataModel);
    return helper.accessMacros(dataModel, inputRecord, outputRecord, QString(), owner, true, false);
}

QString superStateLocalDeclarations(const SuperStateData *superState, const QString &code, int indent)
{
    if (!superState || !superState->localDataModel())
        return QString();
    const QString tabs(indent, QLatin1Char('\t'));
    const AttributeList &variables = superState->localDataModel()->variables;
    QString text;
    for (int k = 0; k < variables.size(); ++k) {
        const AttributeData &data = variables.at(k);
        const QString alias = fromModelText(data.alias);
        // The substring test leans towards declaring too much: a variable "n" is declared even if
        // code holds only "count".
        if (code.contains(alias))
            text += tabs + targetTypeName(data.type) + QLatin1Char(' ') + alias + QStringLiteral(";\n");
    }
    return text;
}

// Appends to statements without clearing it, so several texts can be gathered in one list.
void splitStatements(const QString &text, QStringList &statements)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        QString statement = line.trimmed();
        // Works on whole lines: "a = 1; b = 2" stays one entry and gains only the final ";", while
        // a line ending in "}" is left as it is.
        if (!statement.isEmpty() && !statement.endsWith(QLatin1Char(';')) && !statement.endsWith(QLatin1Char('}')) &&
            !statement.endsWith(QLatin1String("*/")))
            statement += QLatin1Char(';');
        // Blank lines are added as empty strings, so each input line gives exactly one entry, and
        // an empty text gives one empty entry.
        statements.append(statement);
    }
}
