/*
 * Composes the single C statements by which generated code enters, initializes, inserts and exits
 * states. A named state is written as the address of its structure, with the block id as index on
 * request, while the top state is passed as a ready pointer expression. The names and block id
 * arguments come from the field table, which must be filled before. The exit statements also
 * record the helpers they call in the context, and the source writer later keeps only those.
 */
#include "Common/CodeGenerator/HsmTargetGenerator.h"

#include "Common/CodeGenerator/HsmTargetGeneratorContext.h"
#include "Common/CodeGenerator/ModelText.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"

#include <vector>

QString HsmTargetGenerator::stateFunctionName(const QString &stateName) const
{
    return context_->stateFunctionPrefix + stateName;
}

namespace {

// State structures are arrays only when there are several instances, so indexed has to match that
// form or the generated address is wrong.
QString blockIndex(const HsmTargetGeneratorContext &c, bool indexed)
{
    return indexed ? QStringLiteral("[%1]").arg(c.blockIdName) : QString();
}

// The field naming the template's helper that exits the current state with
// its active subtree, or only the subtree below it.
int exitHelperField(bool includingState)
{
    return includingState ? ExitAllStatesFunctionNameField : ExitAllStatesButThisFunctionNameField;
}

} // namespace

QString HsmTargetGenerator::topStateAccess() const
{
    // Gives "&top_state" for one instance and "&instances[blockId].top_state" for several.
    return QStringLiteral("&%1%2").arg(context_->instanceAccess, context_->field(TopStateParameterNameField));
}

QString HsmTargetGenerator::parentDesignation(const StateData *parent, bool &isPointer) const
{
    // The top state has no structure of its own; a state that happens to
    // carry the machine's name is still an ordinary state.
    isPointer = parent == context_->topState;
    return isPointer ? topStateAccess() : fromModelText(parent->name());
}

QString HsmTargetGenerator::stateEntryCall(const QString &stateName, bool indexed) const
{
    const HsmTargetGeneratorContext &c = *context_;
    // The field brings its own comma: the result is "state_entry(&Idle);" or, with several
    // instances, "state_entry(blockId, &Idle[blockId]);".
    return QStringLiteral("state_entry(%1&%2%3);")
        .arg(c.field(BlockIdCallCommaField), stateName, blockIndex(c, indexed));
}

QString HsmTargetGenerator::stateInitCall(const QString &state, bool isPointer, bool indexed) const
{
    const HsmTargetGeneratorContext &c = *context_;
    // A pointer expression already carries its address operator and instance index, so indexed is
    // ignored here.
    if (isPointer)
        return QStringLiteral("state_init(%1%2);").arg(c.field(BlockIdCallCommaField), state);
    return QStringLiteral("state_init(%1&%2%3);").arg(c.field(BlockIdCallCommaField), state, blockIndex(c, indexed));
}

QString HsmTargetGenerator::insertArguments(const QString &parent, bool parentIsPointer, const QString &child,
                                            bool indexed) const
{
    const HsmTargetGeneratorContext &c = *context_;
    // Only the parent can be a pointer expression; the child is named and gets the index, as in
    // "&instances[blockId].top_state, &Idle[blockId]".
    const QString parentPart =
        parentIsPointer ? parent : QStringLiteral("&%1%2").arg(parent, blockIndex(c, indexed));
    return QStringLiteral("%1, &%2%3").arg(parentPart, child, blockIndex(c, indexed));
}

QString HsmTargetGenerator::insertCall(const QString &parent, bool parentIsPointer, const QString &child,
                                       bool indexed) const
{
    return QStringLiteral("insert(%1);").arg(insertArguments(parent, parentIsPointer, child, indexed));
}

const QString &HsmTargetGenerator::calledHelper(int field) const
{
    // Possible in a const method because the context is held by pointer. Calling this just to read
    // the name would keep a helper that nothing calls.
    context_->calledHelpers.insert(field);
    return context_->field(field);
}

QString HsmTargetGenerator::exitCall(const QString &stateName, bool includingState, bool indexed) const
{
    const HsmTargetGeneratorContext &c = *context_;
    const QString &function = calledHelper(exitHelperField(includingState));
    // The optimized helper takes no state, so stateName is dropped and the block id is the last
    // argument, written without a comma: "exit_all_states(blockId);" or "exit_all_states();".
    if (c.optimized)
        return QStringLiteral("%1(%2);").arg(function, c.field(BlockIdCallField));
    return QStringLiteral("%1(%2&%3%4);")
        .arg(function, c.field(BlockIdCallCommaField), stateName, blockIndex(c, indexed));
}

QString HsmTargetGenerator::exitAndEnterCall(const QString &parent, bool parentIsPointer, const QString &child,
                                             bool indexed, bool includingSource) const
{
    const HsmTargetGeneratorContext &c = *context_;
    const QString &function =
        calledHelper(includingSource ? ExitAllEntryFunctionNameField : ExitAllButThisEntryFunctionNameField);
    // The combined helper calls the exit helper of its kind.
    calledHelper(exitHelperField(includingSource));
    // The state being left is not an argument; includingSource shows only in the helper chosen.
    // With one instance and a source included, entering "Idle" below the top state gives
    // "exit_all_entry(&top_state, &Idle);".
    return QStringLiteral("%1(%2%3);")
        .arg(function, c.field(BlockIdCallCommaField), insertArguments(parent, parentIsPointer, child, indexed));
}
