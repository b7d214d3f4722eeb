/*
 * Fills the template fields for tracing active states in the generated C: an array with one mark
 * per state, the statements that set and clear the marks, a function that hands out the array and
 * one that prints the active states. Without the debug option, or with no states, it sets none of
 * these fields. The function names carry the machine index, which keeps those of several machines
 * apart.
 */
#include "Common/CodeGenerator/HsmTargetGenerator.h"

#include "Common/CodeGenerator/HsmTargetGeneratorContext.h"
#include "Common/DataStructures/StateData.h"

#include <algorithm>
#include <set>

void HsmTargetGenerator::writeDebugSupport()
{
    HsmTargetGeneratorContext &c = *context_;
    const std::vector<const StateData *> &listed = c.hsmHelper.analysis()->states;
    if (!c.debug || listed.empty())
        return;

    // The array is indexed by the enumerator values: the model ids, or with
    // the optimized numbering one slot per numbered state.
    QStringList values;
    if (c.optimized) {
        const int count = static_cast<int>(numberedStates().size());
        // C has no arrays of length zero, so nothing is written when no state is numbered.
        if (count == 0)
            return;
        for (int k = 0; k < count; ++k)
            values.append(QStringLiteral("0"));
    } else {
        // Model ids may have gaps, which get -1 while real states start at 0. Ids 2 and 4 give
        // {-1, -1, 0, -1, 0}, length 5, so that the largest id is still a valid index.
        std::set<int> ids;
        int largest = listed.front()->id().value();
        for (const StateData *state : listed) {
            ids.insert(state->id().value());
            largest = std::max(largest, state->id().value());
        }
        for (int k = 0; k <= largest; ++k)
            values.append(ids.count(k) ? QStringLiteral("0") : QStringLiteral("-1"));
    }
    const QString length = QString::number(values.size());
    const QString n = QString::number(c.machineIndex);
    const QString pointer = c.field(StateStructureParameterNameField);

    c.setField(DbgCurrentStatesArrayField,
               QStringLiteral("static int dbg_states_array[%1] = {%2};").arg(length, values.join(QLatin1String(", "))));
    c.setField(DbgCurrentStatesFunctionDefinitionField,
               QStringLiteral("void dbg_get_current_states_%1(int **states, int* size)\n"
                              "{\n"
                              "\tif (states) \n"
                              "\t\t*states = dbg_states_array;\n"
                              "\t*size = %2;\n"
                              "}")
                   .arg(n, length));
    // Entry and exit write only to slots of real states, so a -1 in a gap stays.
    c.setField(DbgEntryStateField, QStringLiteral("\tdbg_states_array[%1->id] = 1;").arg(pointer));
    c.setField(DbgExitStateField, QStringLiteral("\tdbg_states_array[%1->id] = 0;").arg(pointer));

    QString printer = QStringLiteral("#define PRINT_STATE(state_id) \\\n"
                                     "\tif (dbg_states_array[state_id]) printf(#state_id\"\\n\");\n"
                                     "\n"
                                     "void dbg_print_current_states_%1()\n"
                                     "{\n"
                                     "\tprintf(\"\\n***** CURRENT STATE *****\\n\");\n")
                          .arg(n);
    // The macro's test takes any nonzero slot as active, a -1 too, so only names of real states
    // may be listed. c.stateIdNames has to be filled before this point.
    for (const QString &name : c.stateIdNames)
        printer += QStringLiteral("\tPRINT_STATE(%1)\n").arg(name);
    printer += QLatin1String("\tprintf(\"*************************\\n\");\n"
                             "\tfflush(stdout);\n"
                             "}");
    c.setField(DbgPrintCurrentStatesFunctionDefinitionField, printer);
}
