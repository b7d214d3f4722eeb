/*
 * Holds what one generator shares between its emitters: the constructor derives file and
 * identifier names from the machine index, and the field accessors let one emitter publish text
 * that others and the templates read.
 */
#include "Common/CodeGenerator/HsmTargetGeneratorContext.h"

#include "Common/DataStructures/TopStateData.h"

HsmTargetGeneratorContext::HsmTargetGeneratorContext(TopStateData *topState, int machineIndex, int instanceCount,
                                                     const QString &documentPath)
    : topState(topState),
      hsmHelper(topState),
      dataModelHelper(topState->dataModel()),
      machineIndex(machineIndex),
      instanceCount(instanceCount),
      namePrefix(QStringLiteral("orvane")),
      utilsFileName(QStringLiteral("orvane_%1_utils.h").arg(machineIndex)),
      inOutFileName(QStringLiteral("orvane_%1_inout.h").arg(machineIndex)),
      stateFunctionPrefix(QStringLiteral("state_func_")),
      emptyStateFunctionName(QStringLiteral("state_empty_func")),
      blockIdName(QStringLiteral("blockId")),
      blockIdType(QStringLiteral("int")),
      documentPath(documentPath)
{
}

const QString &HsmTargetGeneratorContext::field(int index) const
{
    // Static, so that the reference returned for an unregistered index stays valid after the call.
    static const QString none;
    const auto it = fields.find(index);
    return it == fields.end() ? none : it->second.value;
}

void HsmTargetGeneratorContext::setField(int index, const QString &value)
{
    // Replaces the value alone; the marker is the one fillTemplateFields registered.
    fields[index].value = value;
}
