/*
 * Fills the fields for the state enumeration, the state functions and the state records. The
 * writers walk numberedStates() and take each state's body from one cache; whether that body is
 * empty decides if the state gets a function of its own or shares the empty one, which keeps
 * prototypes, definitions and records in agreement. The names and signatures come from fields that
 * fillTemplateFields sets, so it has to run first. Building a body also notes the helpers it
 * calls, so this must happen before the source template is pruned.
 */
#include "Common/CodeGenerator/HsmTargetGenerator.h"

#include "Common/CodeGenerator/HsmTargetGeneratorContext.h"
#include "Common/CodeGenerator/ModelText.h"
#include "Common/DataStructures/TopStateData.h"

#include <set>

QString HsmTargetGenerator::stateIdName(const QString &stateName) const
{
    return context_->field(StateIdNameField) + QLatin1Char('_') + stateName;
}

const QString &HsmTargetGenerator::stateFunctionBody(const StateData *state)
{
    auto &bodies = context_->stateFunctionBodies;
    auto found = bodies.find(state);
    // Map entries do not move when others are added, so the returned reference holds until
    // fillTemplateFields clears the cache.
    if (found == bodies.end())
        found = bodies.emplace(state, stateTransitionCode(state, 1)).first;
    return found->second;
}

void HsmTargetGenerator::writeStateIds()
{
    HsmTargetGeneratorContext &c = *context_;
    c.stateIdNames.clear();
    QString text;
    std::set<QString> names;
    int counter = -1;
    for (const StateData *state : numberedStates()) {
        // Optimized code numbers the states densely from 0 in walking order, otherwise each keeps
        // its own id: ids 4, 7 and 9 stay so in plain code and become 0, 1 and 2 in optimized
        // code.
        counter = c.optimized ? counter + 1 : state->id().value();
        const QString name = fromModelText(state->name());
        names.insert(name);
        const QString enumerator = stateIdName(name);
        text += QStringLiteral("\t%1 = %2,\n").arg(enumerator).arg(counter);
        c.stateIdNames.append(enumerator);
    }

    // The top state's enumerator must not clash with a state's.
    QString topName = fromModelText(c.topState->name());
    // Suffixes pile up until the name is free: with states "M" and "M_1", a machine "M" becomes
    // "M_1" and then "M_1_2".
    for (int k = 1; names.count(topName); ++k)
        topName = topName + QLatin1Char('_') + QString::number(k);
    const QString topEnumerator = stateIdName(topName);
    // Last in the list, so it takes no comma, and the enumeration is valid C even when there are
    // no numbered states.
    text += QStringLiteral("\t%1 = -1").arg(topEnumerator);

    c.setField(StateIdDefinitionField, text);
    c.setField(TopStateIdField, topEnumerator);
}

void HsmTargetGenerator::writeStateFunctionDeclarations()
{
    QString text;
    for (const StateData *state : numberedStates()) {
        if (stateFunctionBody(state).isEmpty())
            continue;
        text += QStringLiteral("static %1 %2(%3);\n")
                    .arg(stateFunctionType(), stateFunctionName(fromModelText(state->name())),
                         context_->field(BlockIdSignatureField));
    }
    context_->setField(StateFunctionsDeclarationField, text);
}

void HsmTargetGenerator::writeStateFunctionDefinitions()
{
    QString text;
    for (const StateData *state : numberedStates()) {
        const QString body = stateFunctionBody(state);
        if (body.isEmpty())
            continue;
        text += QStringLiteral("static %1 %2(%3)\n{\n")
                    .arg(stateFunctionType(), stateFunctionName(fromModelText(state->name())),
                         context_->field(BlockIdSignatureField));
        text += body;
        text += QLatin1String("}\n\n");
    }
    context_->setField(StateFunctionsDefinitionField, text);
}

// Written only for a machine with a state that takes no transition.
void HsmTargetGenerator::writeEmptyStateFunction()
{
    QString text;
    for (const StateData *state : numberedStates()) {
        // One such state is enough, since they all share this function; without one the field
        // stays empty and no uncalled static function is written.
        if (stateFunctionBody(state).isEmpty()) {
            text = QStringLiteral("static %1 %2(%3) { return 0; } \n\n")
                       .arg(stateFunctionType(), context_->emptyStateFunctionName,
                            context_->field(BlockIdSignatureField));
            break;
        }
    }
    context_->setField(StateFunctionEmptyDefinitionField, text);
}

void HsmTargetGenerator::writeStateStructures()
{
    const HsmTargetGeneratorContext &c = *context_;
    QString text;
    for (const StateData *state : numberedStates()) {
        const QString name = fromModelText(state->name());
        const QString function =
            stateFunctionBody(state).isEmpty() ? c.emptyStateFunctionName : stateFunctionName(name);
        // The values are positional, so their order has to follow the members of the state
        // structure. State "Idle" of machine 1 gives "orvane_1_state_id_Idle, state_func_Idle, 0,
        // 0, 0".
        const QString initializer = QStringLiteral("%1, %2, 0, 0, 0").arg(stateIdName(name), function);
        text += QStringLiteral("static %1 %2").arg(c.field(StateStructureNameField), name);
        if (!c.multiInstance()) {
            text += QStringLiteral(" = { %1 };\n").arg(initializer);
            continue;
        }
        // Each instance gets an identical record: two instances give two braced initializers, with
        // a comma after the first only.
        text += QStringLiteral("[%1] = { \n").arg(c.instanceCount);
        for (int j = 0; j < c.instanceCount; ++j) {
            text += QStringLiteral("\t{ %1}").arg(initializer);
            if (j + 1 < c.instanceCount)
                text += QLatin1Char(',');
            text += QLatin1Char('\n');
        }
        text += QLatin1String(" };\n");
    }
    context_->setField(StateStructuresDeclarationField, text);
}
