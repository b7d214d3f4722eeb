/*
 * Prepares the field table for a run: it registers the marker of each field and sets the values
 * that follow from the machine index, the instance count, the data model and the run's options. It
 * also discards the bodies and helper notes of the previous run, so it has to come before the
 * emitters, and after the options are set. Later values are composed from fields set earlier,
 * which makes the order of the assignments matter. The fields for states, switches and debug
 * support stay empty here, for their own writers to fill.
 */
#include "Common/CodeGenerator/HsmTargetGenerator.h"

#include "Common/CodeGenerator/HsmTargetGeneratorContext.h"
#include "Common/CodeGenerator/ModelText.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/OrvTypes.h"

namespace {

// Pairs a field index with the name that stands between "/+" and "-/" in the templates.
struct FieldName
{
    int index;
    const char *name;
};

// The names have to match the template markers letter for letter. The marker lines around optional
// helpers use them too, so a renamed entry makes keepCalledHelpers throw when a helper is marked
// with the old name.
const FieldName FieldNames[] = {
    {BlockIdSignatureField, "block_id_signature"},
    {BlockIdSignatureCommaField, "block_id_signature_comma"},
    {BlockIdCallField, "block_id_call"},
    {BlockIdCallCommaField, "block_id_call_comma"},
    {BlockIdBracketsAccessField, "block_id_brackets_access"},
    {DispatchFunctionNameField, "dispatch_function_name"},
    {HsmInstancesField, "hsm_instances"},
    {InitFunctionNameField, "init_function_name"},
    {LocVarDefinitionField, "loc_var_definition"},
    {LocVarParameterNameField, "loc_var_parameter_name"},
    {LocVarStructureNameField, "loc_var_structure_name"},
    {MaxTreeDepthField, "max_tree_depth"},
    {DepthCheckCodeEnableField, "depth_check_code_enable"},
    {StateEntrySwitchBodyField, "state_entry_switch_body"},
    {StateExitSwitchBodyField, "state_exit_switch_body"},
    {StateFunctionPointerNameField, "state_function_pointer_name"},
    {StateFunctionPointerTypeField, "state_function_pointer_type"},
    {StateFunctionsDeclarationField, "state_functions_declaration"},
    {StateFunctionsDefinitionField, "state_functions_definition"},
    {StateFunctionEmptyDefinitionField, "state_function_empty_definition"},
    {StateIdDefinitionField, "state_id_definition"},
    {StateIdNameField, "state_id_name"},
    {StateInitSwitchBodyField, "state_init_switch_body"},
    {StateMachineStructureInstanceNameField, "state_machine_structure_instance_name"},
    {StateMachineInstanceDeclarationField, "state_machine_instance_declaration"},
    {StateMachineStructureDeclarationField, "state_machine_structure_declaration"},
    {StateMachineStructureNameField, "state_machine_structure_name"},
    {StateStructureNameField, "state_structure_name"},
    {StateStructuresDeclarationField, "state_structures_declaration"},
    {StateStructureParameterNameField, "state_structure_parameter_name"},
    {StateWhileSwitchBodyField, "state_while_switch_body"},
    {TopStateIdField, "top_state_id"},
    {TopStateParameterNameField, "top_state_parameter_name"},
    {CurrentStateParameterNameField, "current_state_parameter_name"},
    {ExitAllEntryFunctionNameField, "exit_all_entry_function_name"},
    {ExitAllButThisEntryFunctionNameField, "exit_all_but_this_entry_function_name"},
    {DbgCurrentStatesFunctionDefinitionField, "dbg_current_states_function_definition"},
    {DbgPrintCurrentStatesFunctionDefinitionField, "dbg_print_current_states_function_definition"},
    {DbgCurrentStatesArrayField, "dbg_current_states_array"},
    {DbgEntryStateField, "dbg_entry_state"},
    {DbgExitStateField, "dbg_exit_state"},
    {ExitAllStatesFunctionNameField, "exit_all_states_function_name"},
    {ExitAllStatesButThisFunctionNameField, "exit_all_states_but_this_function_name"},
};

} // namespace

void HsmTargetGenerator::fillTemplateFields()
{
    HsmTargetGeneratorContext &c = *context_;
    // Type names may have changed since construction (a types file loaded).
    c.dataModelHelper.buildNames(c.topState->dataModel());

    // These three go together: cached bodies contain text that depends on the options, such as the
    // shorter exit calls of optimized code, and the helper notes belong to those bodies. Keeping
    // either would mix two runs.
    c.fields.clear();
    c.stateFunctionBodies.clear();
    c.calledHelpers.clear();
    // Each field starts with an empty value, so one that no emitter sets still has a marker and a
    // defined value. Index HsmInstancesField, for example, gets the marker "/+hsm_instances-/".
    for (const FieldName &name : FieldNames)
        c.fields[name.index] = TemplateField{QStringLiteral("/+%1-/").arg(QLatin1String(name.name)), QString()};

    const QString n = QString::number(c.machineIndex);
    const QString &prefix = c.namePrefix;
    const bool multi = c.multiInstance();

    // The whole parameter list of a function without other parameters: "int blockId", or "void"
    // for one instance, as empty parentheses would not give a full prototype in older C.
    c.setField(BlockIdSignatureField, multi ? QStringLiteral("%1 %2").arg(c.blockIdType, c.blockIdName)
                                            : QStringLiteral("void"));
    // For functions with further parameters. It is built from the field above, which must be set
    // already, and is empty for one instance because "void, " would not compile.
    c.setField(BlockIdSignatureCommaField,
               multi ? QStringLiteral("%1, ").arg(c.field(BlockIdSignatureField)) : QString());
    // The call forms mirror the signatures: "blockId" alone, "blockId, " before further arguments,
    // and nothing in either place for one instance.
    c.setField(BlockIdCallField, multi ? c.blockIdName : QString());
    c.setField(BlockIdCallCommaField, multi ? QStringLiteral("%1, ").arg(c.blockIdName) : QString());
    // The dot is part of the value, so that for one instance both the index and the member access
    // vanish and a plain variable name remains.
    c.setField(BlockIdBracketsAccessField, multi ? QStringLiteral("[%1].").arg(c.blockIdName) : QString());
    c.setField(DispatchFunctionNameField, QStringLiteral("orvane_step_%1").arg(n));
    // The array size in the instance declaration below, such as "[3]" for three instances.
    c.setField(HsmInstancesField, multi ? QStringLiteral("[%1]").arg(c.instanceCount) : QString());
    c.setField(InitFunctionNameField, QStringLiteral("orvane_init_%1").arg(n));
    // Relies on the names rebuilt at the top of this method.
    c.setField(LocVarDefinitionField, c.dataModelHelper.localDeclarations(1));
    c.setField(LocVarParameterNameField, QStringLiteral("loc_var"));
    c.setField(LocVarStructureNameField, QStringLiteral("%1_%2_loc_var").arg(prefix, n));
    c.setField(MaxTreeDepthField, QString::number(c.hsmHelper.maxTreeSize()));
    // The value brings its own define, so the assert header is included unless that line is taken
    // out of the generated text.
    c.setField(DepthCheckCodeEnableField, QStringLiteral("#define DEPTH_CHECK_CODE_ENABLE\n"
                                                         "#ifdef DEPTH_CHECK_CODE_ENABLE\n"
                                                         "#include <assert.h>\n"
                                                         "#endif\n"));
    c.setField(StateFunctionPointerNameField, QStringLiteral("%1_%2_func_ptr").arg(prefix, n));
    c.setField(StateFunctionPointerTypeField, fromModelText(OrvTypes::typeName(3, OrvTypes::Target)));
    c.setField(StateIdNameField, QStringLiteral("%1_%2_state_id").arg(prefix, n));
    // Empty for one instance, where no enclosing structure exists and the members are separate
    // variables.
    c.setField(StateMachineStructureInstanceNameField, multi ? QStringLiteral("instances") : QString());
    c.setField(StateMachineStructureNameField, QStringLiteral("%1_%2_hsm").arg(prefix, n));
    c.setField(StateStructureNameField, QStringLiteral("%1_%2_state").arg(prefix, n));
    c.setField(StateStructureParameterNameField, QStringLiteral("state"));
    c.setField(TopStateParameterNameField, QStringLiteral("top_state"));
    c.setField(CurrentStateParameterNameField, QStringLiteral("cur_state"));
    // The emitters take the helper names from these four fields when they write calls, and the
    // template's helper markers refer to the same fields, so a name changed here changes for both.
    c.setField(ExitAllEntryFunctionNameField, QStringLiteral("exit_all_entry"));
    c.setField(ExitAllButThisEntryFunctionNameField, QStringLiteral("exit_all_but_this_entry"));
    c.setField(ExitAllStatesFunctionNameField, QStringLiteral("exit_all_states"));
    c.setField(ExitAllStatesButThisFunctionNameField, QStringLiteral("exit_all_states_but_this"));

    // The prefix of everything an instance owns: "instances[blockId]." or nothing. It reads the
    // instance name field, so it has to follow that assignment.
    c.instanceAccess = multi ? QStringLiteral("%1[%2].").arg(c.field(StateMachineStructureInstanceNameField),
                                                             c.blockIdName)
                             : QString();
    // Leads to a local variable of the machine: "instances[blockId].loc_var." or just "loc_var.".
    c.localAccess = QStringLiteral("%1%2.").arg(c.instanceAccess, c.field(LocVarParameterNameField));

    // The current-state pointer of the optimized code; static so that two
    // machines can share one program.
    const QString stateType = c.field(StateStructureNameField);
    // For machine 1 this is "orvane_1_state* cur_state;". It becomes a structure member with
    // several instances and a static variable with one, and plain code has neither.
    const QString currentState =
        c.optimized ? QStringLiteral("%1* %2;").arg(stateType, c.field(CurrentStateParameterNameField)) : QString();
    // With several instances the top state, the local variables and the optional current-state
    // pointer are gathered in one structure, and the instances form a static array of it: "static
    // orvane_1_hsm instances[3];".
    if (multi) {
        c.setField(StateMachineInstanceDeclarationField,
                   QStringLiteral("static %1 %2%3;")
                       .arg(c.field(StateMachineStructureNameField), c.field(StateMachineStructureInstanceNameField),
                            c.field(HsmInstancesField)));
        // The leading line break and tab belong to the optional member, so plain code gets no
        // blank line in the structure.
        c.setField(StateMachineStructureDeclarationField,
                   QStringLiteral("typedef struct %1_ {\n\t%2 %3;\n\t%4 %5;%6\n}%7;")
                       .arg(c.field(StateMachineStructureNameField), stateType, c.field(TopStateParameterNameField),
                            c.field(LocVarStructureNameField), c.field(LocVarParameterNameField),
                            c.optimized ? QStringLiteral("\n\t%1").arg(currentState) : QString(),
                            c.field(StateMachineStructureNameField)));
    } else {
        // One instance needs no structure, so its declaration field keeps the empty value and the
        // parts become separate statics: "static orvane_1_state top_state;" and "static
        // orvane_1_loc_var loc_var;", followed by the current-state pointer in optimized code.
        c.setField(StateMachineInstanceDeclarationField,
                   QStringLiteral("static %1 %2;\nstatic %3 %4;%5")
                       .arg(stateType, c.field(TopStateParameterNameField), c.field(LocVarStructureNameField),
                            c.field(LocVarParameterNameField),
                            c.optimized ? QStringLiteral("\nstatic %1").arg(currentState) : QString()));
    }
}
