// The generated init and the four hooks of the runtime base, each a switch
// over the id of the node it is given.

#include "Common/CodeGenerator/SimulationCodeGenerator.h"

#include "Common/CodeGenerator/DataModelHelper.h"
#include "Common/CodeGenerator/ModelText.h"
#include "Common/CodeGenerator/SimulationGeneratorContext.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"

#include <QTextStream>

// Writes the generated init, which starts the runtime base with the id of the top state.
void SimulationCodeGenerator::writeInit(QTextStream &out)
{
    const SimulationGeneratorContext &c = *context_;
    out << c.initFn_.signature(true) << "\n{\n";
    // Cleared ahead of the base's init, so that output events set while that runs are not wiped.
    out << "\t" << c.eventsOutMember_.name << " = 0;\n";
    out << "\t" << c.baseClass_ << "::init(static_cast<int>(" << stateIdName(c.topStateName_) << "));\n";
    out << "}\n";
}

void SimulationCodeGenerator::writeStateInit(QTextStream &out)
{
    writeSwitch(out, InitHook);
}

void SimulationCodeGenerator::writeStateEntry(QTextStream &out)
{
    writeSwitch(out, EntryHook);
}

void SimulationCodeGenerator::writeStateExit(QTextStream &out)
{
    writeSwitch(out, ExitHook);
}

void SimulationCodeGenerator::writeStateWhile(QTextStream &out)
{
    writeSwitch(out, WhileHook);
}

// stateInit has the top and every OR super state as cases; the other hooks
// every state with a node. Inline, so that the step and the node code can
// take a small switch in.
void SimulationCodeGenerator::writeSwitch(QTextStream &out, HookKind hook)
{
    SimulationGeneratorContext &c = *context_;
    // Indexed by the hook value, so the order must match the enumerators of HookKind: init, entry,
    // exit, while.
    const FunctionDecl *functions[] = {&c.stateInitFn_, &c.stateEntryFn_, &c.stateExitFn_, &c.stateWhileFn_};
    const FunctionDecl &function = *functions[hook];
    out << "inline " << function.signature(true) << "\n{\n";
    // The generated switch reads the id through the function's first parameter, so each hook must
    // be declared with the node first.
    out << "\tswitch(" << function.params[0].name << "->id) {\n";
    if (hook == InitHook) {
        out << "\t\tcase " << stateIdName(c.topStateName_) << ":{\n";
        writeInitCase(out, machine_);
        out << "\t\t}break;\n";
    }
    for (const StateData *state : c.hsmHelper_.analysis()->states) {
        const int type = state->type();
        // For the init hook everything but OR super states is skipped; for the others only
        // junctions are.
        if (hook == InitHook ? type != StateData::SuperOr : type == StateData::Junction)
            continue;
        out << "\t\tcase " << stateIdName(fromModelText(state->name())) << ":{\n";
        switch (hook) {
        // The cast holds because the filter above lets only OR super states reach this case.
        case InitHook: writeInitCase(out, static_cast<const SuperStateData *>(state)); break;
        case EntryHook: writeEntryCase(out, state); break;
        case ExitHook: writeExitCase(out, state); break;
        case WhileHook: writeWhileCase(out, state); break;
        }
        out << "\t\t}break;\n";
    }
    // A node without a case of its own, such as a plain state given to the init hook, does
    // nothing.
    out << "\t\tdefault: break;\n";
    out << "\t} // end switch\n";
    out << "}\n";
}

void SimulationCodeGenerator::writeWhileCase(QTextStream &out, const StateData *state)
{
    writeStateActionCase(out, state, state->whileAction(), "while action");
}

void SimulationCodeGenerator::writeExitCase(QTextStream &out, const StateData *state)
{
    writeStateActionCase(out, state, state->exitAction(), "exit action");
}

// Shared by the while and exit hooks, which differ only in the action text and in the kind passed
// to the translation.
void SimulationCodeGenerator::writeStateActionCase(QTextStream &out, const StateData *state, const std::string &action,
                                                   const char *kind)
{
    // Translated before anything is written, since the declarations that precede the code are
    // worked out from the translated text.
    QString code = translateCode(fromModelText(action), true, true, state, nullptr, kind);
    if (code.isEmpty())
        code = QStringLiteral("/* NOP */");
    writeLocalDeclarations(out, state, code);
    out << "\t\t\t" << code << "\n";
}
