// The node type of each state, the enumeration of state ids, the creation of
// the nodes and the spelling of the calls into the runtime base.

#include "Common/CodeGenerator/SimulationCodeGenerator.h"

#include "Common/CodeGenerator/ModelText.h"
#include "Common/CodeGenerator/SimulationGeneratorContext.h"
#include "Common/DataStructures/HsmHelper.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"

#include <QSet>
#include <QTextStream>

#include <algorithm>

namespace {

// States that get a node: every listed state but junctions.
bool hasNode(const StateData *state)
{
    return state->type() != StateData::Junction;
}

} // namespace

QString SimulationCodeGenerator::stateIdName(const QString &name) const
{
    return context_->stateIdEnum_ + QLatin1Char('_') + name;
}

QString SimulationCodeGenerator::nodeTypeName(const QString &name) const
{
    return QStringLiteral("State_") + name;
}

QString SimulationCodeGenerator::stateReference(const StateData *state, bool inClass) const
{
    const QString prefix = inClass ? QString() : QStringLiteral("%1.").arg(context_->instanceName_);
    // The machine itself is the runtime's top node; a state that merely
    // carries the machine's name is not.
    if (state == machine_)
        return QStringLiteral("%1top()").arg(prefix);
    return QStringLiteral("%1%2(%3)").arg(prefix, context_->stateFn_.name,
                                         stateIdName(fromModelText(state->name())));
}

QString SimulationCodeGenerator::entryActionCall(const StateData *state) const
{
    return QStringLiteral("%1.%2(%3)").arg(context_->instanceName_, QStringLiteral("doEntryAction"),
                                          stateReference(state, false));
}

QString SimulationCodeGenerator::initActionCall(const StateData *state) const
{
    return QStringLiteral("%1.%2(%3)").arg(context_->instanceName_, QStringLiteral("doInitAction"),
                                          stateReference(state, false));
}

QString SimulationCodeGenerator::exitStatesCall(const StateData *state, bool all) const
{
    const QString function = all ? QStringLiteral("exitAllStates") : QStringLiteral("exitAllStatesButThis");
    return QStringLiteral("%1.%2(%3)").arg(context_->instanceName_, function, stateReference(state, false));
}

QString SimulationCodeGenerator::stateEntryCall(const StateData *state) const
{
    return QStringLiteral("%1(%2)").arg(context_->stateEntryFn_.name, stateReference(state, true));
}

QString SimulationCodeGenerator::stateInitCall(const QString &text) const
{
    return QStringLiteral("%1(%2)").arg(context_->stateInitFn_.name, text);
}

QString SimulationCodeGenerator::insertCall(const QString &parent, const QString &child, bool inClass) const
{
    const QString prefix = inClass ? QString() : QStringLiteral("%1.").arg(context_->instanceName_);
    return QStringLiteral("%1insert(%2, %3)").arg(prefix, parent, child);
}

int SimulationCodeGenerator::nodeTableSlots() const
{
    // The editor numbers states from 1 upward; only a document written by
    // other means can hold ids that would make the table large. A helper of
    // its own leaves the generator's cached analysis to the run.
    HsmHelper helper(machine_);
    qint64 tableSize = 0;
    qint64 nodes = 0;
    for (const StateData *state : helper.analysis()->states) {
        if (!hasNode(state))
            continue;
        ++nodes;
        tableSize = std::max(tableSize, qint64(state->id().rawValue()) + 1);
    }
    return tableSize <= 4 * nodes + 1024 ? static_cast<int>(tableSize) : -1;
}

void SimulationCodeGenerator::writeStateNodes(QTextStream &out)
{
    SimulationGeneratorContext &c = *context_;
    QSet<QString> names;
    QString enumerators;
    QString structures;
    for (const StateData *state : c.hsmHelper_.analysis()->states) {
        if (!hasNode(state))
            continue;
        const QString name = fromModelText(state->name());
        names.insert(name);
        enumerators += QStringLiteral("\t\t%1 = %2,\n").arg(stateIdName(name)).arg(state->id().rawValue());
        structures += QStringLiteral("\tstruct %1:public %2 {\n").arg(nodeTypeName(name), c.nodeBaseType_);
        structures += QStringLiteral("\t\t") + c.executeFn_.signature(false) + QLatin1Char('\n');
        structures += QStringLiteral("\t};//%1\n\n").arg(nodeTypeName(name));
    }

    // The top state's enumerator must not collide with a state's.
    const QString base = c.topStateName_;
    QString candidate = base;
    for (int counter = 1; names.contains(candidate); ++counter)
        candidate = QStringLiteral("%1_%2").arg(base).arg(counter);
    c.topStateName_ = candidate;

    out << QStringLiteral("\tenum %1 {\n").arg(c.stateIdEnum_) << enumerators;
    out << "\t\t" << stateIdName(c.topStateName_) << " = -1\n";
    out << QStringLiteral("\t}; //%1\n\n").arg(c.stateIdEnum_) << structures;
}

void SimulationCodeGenerator::writeBuildStates(QTextStream &out)
{
    SimulationGeneratorContext &c = *context_;
    const QString &states = c.statesMember_.name;
    out << c.buildStatesFn_.signature(true) << "\n{\n";
    if (c.stateSlots_ >= 0)
        out << "\t" << states << ".assign(" << c.stateSlots_ << ", 0);\n";
    else
        out << "\t" << states << ".clear();\n";
    out << "\t" << c.nodeBaseType_ << "* node = 0;\n\n";
    for (const StateData *state : c.hsmHelper_.analysis()->states) {
        if (!hasNode(state))
            continue;
        const QString name = fromModelText(state->name());
        out << "\tnode = new " << nodeTypeName(name) << ";\n";
        out << "\tnode->id = " << stateIdName(name) << ";\n";
        out << "\t" << states << "[node->id] = node;\n\n";
    }
    out << "}\n";
}
