/*
 * Builds the bodies of the generated init, entry, exit and while switches, with one case per state
 * that has code to run. Each body is stored in a template field of the context, so these methods
 * must run before the templates are expanded. Exit and while share writeSwitch(), and with entry
 * they share appendActionCase(); the init switch is put together separately because of its top
 * state case.
 */
#include "Common/CodeGenerator/HsmTargetGenerator.h"

#include "Common/CodeGenerator/DataModelHelper.h"
#include "Common/CodeGenerator/ErrorException.h"
#include "Common/CodeGenerator/HsmTargetGeneratorContext.h"
#include "Common/CodeGenerator/ModelText.h"
#include "Common/CodeGenerator/TargetCodeWarnings.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"

namespace {

} // namespace

QString HsmTargetGenerator::switchCase(const QString &label, const QString &declarations, const QString &code) const
{
    // Code must end with a line feed, or the closing brace lands on its last line. The braces give
    // the declarations a scope of their own. Declarations and code are appended rather than passed
    // to arg(), so a "%1" inside them is not replaced.
    return QStringLiteral("\tcase %1:{\n").arg(label) + declarations + QLatin1String("\t\t") + code +
           QLatin1String("\t\t}break;");
}

void HsmTargetGenerator::appendActionCase(QString &text, const StateData *state, const QString &code) const
{
    // A state without code gets no case at all. Line feeds go only between cases, so the text
    // neither starts nor ends with one.
    if (code.isEmpty())
        return;
    const SuperStateData *superState = asSuperState(state);
    if (!text.isEmpty())
        text += QLatin1Char('\n');
    text += switchCase(stateIdName(fromModelText(state->name())),
                       superState ? superStateLocalDeclarations(superState, code, 2) : QString(), code);
}

void HsmTargetGenerator::writeInitSwitch()
{
    HsmTargetGeneratorContext &c = *context_;
    // The top state's case always exists and takes its code without the two
    // tabs that other cases put in front.
    QString text = QStringLiteral("\tcase %1:{\n").arg(c.field(TopStateIdField)) + initialTransitionCode(c.topState, 2) +
           QLatin1String("\t\t}break;");
    for (const StateData *state : numberedStates()) {
        if (state->type() != StateData::SuperOr)
            continue;
        const SuperStateData *superState = asSuperState(state);
        const QString code = initialTransitionCode(superState, 2);
        // Code made of blanks alone counts as none here, where appendActionCase() would still
        // write a case.
        if (code.trimmed().isEmpty())
            continue;
        text += QLatin1Char('\n') + switchCase(stateIdName(fromModelText(state->name())),
                                               superStateLocalDeclarations(superState, code, 2), code);
    }
    c.setField(StateInitSwitchBodyField, text);
}

void HsmTargetGenerator::writeEntrySwitch()
{
    QString text;
    for (const StateData *state : numberedStates()) {
        appendActionCase(text, state, stateEntryCode(state, 2));
    }
    context_->setField(StateEntrySwitchBodyField, text);
}

void HsmTargetGenerator::writeExitSwitch()
{
    writeSwitch(StateExitSwitchBodyField, true);
}

void HsmTargetGenerator::writeWhileSwitch()
{
    writeSwitch(StateWhileSwitchBodyField, false);
}

void HsmTargetGenerator::writeSwitch(int field, bool exitActions)
{
    QString text;
    for (const StateData *state : numberedStates()) {
        // A copy, since translate() rewrites its text in place and the model must keep the action
        // as the user wrote it.
        std::string action = exitActions ? state->exitAction() : state->whileAction();
        std::string message;
        if (!translate(action, true, message)) {
            // The state's id goes along so that the error can be located; generate() catches the
            // exception and the run ends.
            throw ErrorException(
                translationError(targetCodeOwner(state), exitActions ? "exit action" : "while action", message),
                state->id());
        }
        appendActionCase(text, state, indentCode(action, 2));
    }
    context_->setField(field, text);
}
