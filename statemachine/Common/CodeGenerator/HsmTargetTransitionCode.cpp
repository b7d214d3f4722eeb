/*
 * Builds the C text for taking transitions, running initial transitions and entering states in the
 * generated machine. stateTransitionCode orders a state's outgoing transitions and sends each one
 * to transitionCode or, when it leads to a junction, to junctionCode, which calls transitionCode
 * once per branch. The pieces join into a single if / else-if chain that returns 1 from the branch
 * taken and 0 when none is enabled. Incomplete model data or text that cannot be translated ends
 * the generation with an ErrorException carrying the id of the element concerned.
 */
#include "Common/CodeGenerator/HsmTargetGenerator.h"

#include "Common/CodeGenerator/DataModelHelper.h"
#include "Common/CodeGenerator/ErrorException.h"
#include "Common/CodeGenerator/HsmTargetGeneratorContext.h"
#include "Common/CodeGenerator/ModelText.h"
#include "Common/CodeGenerator/TargetCodeWarnings.h"
#include "Common/CodeGenerator/TransitionOrder.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"

#include <vector>

namespace {

const char *const MissingSource = "Incomplete transition (source state is missing)";
const char *const MissingDestination = "Incomplete transition (destination state is missing)";

QString tabs(int depth)
{
    // A negative depth gives no tabs.
    return QString(qMax(depth, 0), QLatin1Char('\t'));
}

QString name(const StateData *state)
{
    return fromModelText(state->name());
}

void checkEnds(const TransitionData *transition)
{
    if (!transition->source())
        throw ErrorException(MissingSource, transition->id());
    if (!transition->destination())
        throw ErrorException(MissingDestination, transition->id());
}

} // namespace

// Each call in the loop leaves its if block open, because the next piece starts with "} else if".
// Only this method writes the last closing brace and the "return 0;" after it, so transitionCode
// must not close its own block.
QString HsmTargetGenerator::stateTransitionCode(const StateData *state, int depth) const
{
    // All transitions are checked before ordering, so the loop below can read the destination's
    // type without a null test.
    for (const TransitionData *transition : state->outgoing())
        checkEnds(transition);
    const std::vector<const TransitionData *> ordered = transitionsInOrder(state);
    // Without transitions there is no if to close, so even the "return 0;" is left out and the
    // caller gets an empty string.
    if (ordered.empty())
        return QString();

    QString code;
    bool first = true;
    for (const TransitionData *transition : ordered) {
        if (transition->destination()->type() == StateData::Junction)
            code += junctionCode(transition, first, depth);
        else
            code += transitionCode(transition, first, depth, nullptr, QString());
        first = false;
    }
    code += tabs(depth) + QLatin1String("}\n");
    code += tabs(depth) + QLatin1String("return 0;\n");
    return code;
}

// Produces one branch of the chain: the condition, then the exit, insert, action and entry lines,
// then "return 1;". How source and target are nested decides which calls appear and in which
// order. Branches of a junction come here with the override and both prefixes set, while direct
// transitions pass a null override and an empty action prefix.
QString HsmTargetGenerator::transitionCode(const TransitionData *transition, bool first, int depth,
                                           const StateData *sourceOverride, const QString &actionPrefix,
                                           const QString &guardPrefix) const
{
    // For a junction branch the state being left is the one before the junction, so the override
    // must also drive the parent comparisons below. The junction itself is never exited.
    const StateData *source = sourceOverride ? sourceOverride : transition->source();
    if (!source)
        throw ErrorException(MissingSource, transition->id());
    const StateData *target = transition->destination();
    if (!target)
        throw ErrorException(MissingDestination, transition->id());
    const SuperStateData *sourceParent = source->parent();
    if (!sourceParent)
        throw ErrorException("State without parent", source->id());
    const SuperStateData *targetParent = target->parent();
    if (!targetParent)
        throw ErrorException("State without parent", target->id());

    // Translated as written: trimming first would leave the backslash of a
    // line join at the end alone.
    std::string message;
    // translate rewrites its argument in place, so it gets a copy and the model keeps the original
    // text.
    std::string guard = transition->guard();
    if (!translate(guard, false, message))
        throw ErrorException(translationError(targetCodeOwner(transition), "guard", message), transition->id());
    // A transition out of a junction also needs the guard into it.
    QString condition = fromModelText(guard);
    // With prefix "a" and own guard "b" the result is "(a) && (b)"; with only one of them present,
    // that one stands alone. The parentheses keep an || inside either guard from regrouping. The
    // two-argument arg() fills both places at once, so a "%2" inside the prefix is not replaced.
    if (!guardPrefix.isEmpty())
        condition = condition.isEmpty() ? guardPrefix : QStringLiteral("(%1) && (%2)").arg(guardPrefix, condition);
    // An unguarded transition becomes "if (1)", which keeps the shape of the chain. Branches
    // written after it can then not be reached.
    if (condition.isEmpty())
        condition = QStringLiteral("1");

    std::string translated = transition->action();
    if (!translate(translated, true, message))
        throw ErrorException(translationError(targetCodeOwner(transition), "action", message), transition->id());
    // The incoming action runs before the branch's own. The newline between them keeps a line
    // comment at the end of the prefix from swallowing the code that follows. The prefix is
    // already translated and must not go through translate again.
    QString actionCode = indentCode(toModelText(actionPrefix) + '\n' + translated, depth + 1);
    // Remembered before the placeholder is filled in, since the optimized paths below depend on
    // whether there was real action code.
    const bool emptyAction = actionCode.isEmpty();
    if (emptyAction)
        actionCode = QStringLiteral("%1%2/* NOP */").arg(tabs(depth), tabs(1)) + QLatin1Char('\n');

    const HsmTargetGeneratorContext &c = *context_;
    const bool multi = indexed();
    const QString line = tabs(depth + 1);
    QString code = tabs(depth) + (first ? QString() : QStringLiteral("} else "));
    code += QStringLiteral("if (%1) {\n").arg(condition);

    bool parentIsPointer = false;
    // Source and target are siblings. A self-transition also lands here, as both parents are the
    // same, so the state is exited and entered again.
    if (sourceParent == targetParent) {
        const QString parent = parentDesignation(sourceParent, parentIsPointer);
        // With no action to run between insert and entry, a single combined call can stand for the
        // three separate ones.
        if (c.optimized && emptyAction) {
            code += line + exitAndEnterCall(parent, parentIsPointer, name(target), multi, true) + QLatin1Char('\n');
        } else {
            if (sourceParent != c.topState)
                code += superStateLocalDeclarations(sourceParent, actionCode, depth + 1);
            // The target is inserted into the parent before the action runs and is entered after
            // it. The inner-target case below keeps the same order.
            code += line + exitCall(name(source), true, multi) + QLatin1Char('\n');
            code += line + insertCall(parent, parentIsPointer, name(target), multi) + QLatin1Char('\n');
            code += actionCode;
            code += line + stateEntryCall(name(target), multi) + QLatin1Char('\n');
        }
    } else if (source == targetParent) {
        // The source directly contains the target. The source is not entered again: the target is
        // inserted into it and only the target's entry is called, so the exit call gets false
        // where the sibling case passes true.
        const SuperStateData *superSource = asSuperState(source);
        const QString parent = parentDesignation(source, parentIsPointer);
        if (c.optimized && emptyAction) {
            code += line + exitAndEnterCall(parent, parentIsPointer, name(target), multi, false) + QLatin1Char('\n');
        } else {
            code += superStateLocalDeclarations(superSource, actionCode, depth + 1);
            code += line + exitCall(name(source), false, multi) + QLatin1Char('\n');
            code += line + insertCall(parent, parentIsPointer, name(target), multi) + QLatin1Char('\n');
            code += actionCode;
            code += line + stateEntryCall(name(target), multi) + QLatin1Char('\n');
        }
    } else if (target == sourceParent) {
        // The target directly contains the source. It is not entered again either; its init runs
        // and its initial child is inserted and entered, after the transition's action. There is
        // no combined call here, even with an empty action.
        const SuperStateData *superTarget = sourceParent;
        code += superStateLocalDeclarations(superTarget, actionCode, depth + 1);
        code += line + exitCall(name(source), true, multi) + QLatin1Char('\n');
        code += actionCode;
        const TransitionData *initial = superTarget->initialTransition();
        if (!initial)
            throw ErrorException("Initial state is missig", target->id());
        if (!initial->destination())
            throw ErrorException(MissingDestination, target->id());
        const QString parent = parentDesignation(superTarget, parentIsPointer);
        code += line + stateInitCall(name(target), false, multi) + QLatin1Char('\n');
        code += line + insertCall(parent, parentIsPointer, name(initial->destination()), multi) + QLatin1Char('\n');
        code += line + stateEntryCall(name(initial->destination()), multi) + QLatin1Char('\n');
    } else {
        // Source and target must be siblings or direct parent and child. A transition from a state
        // in P to a state in Q, where P and Q are different super states and neither end is the
        // other's parent, is rejected.
        throw ErrorException("Illegal transition", transition->id());
    }
    code += line + QLatin1String("return 1;\n");
    return code;
}

// Flattens a junction into one chain branch per outgoing transition, so no junction appears in the
// generated calls. For an incoming guard g and branch guards b1 and b2 the conditions are "(g) &&
// (b1)" and "(g) && (b2)", and the incoming action is copied into both.
QString HsmTargetGenerator::junctionCode(const TransitionData *transition, bool first, int depth) const
{
    const StateData *junction = transition->destination();
    if (!junction || junction->type() != StateData::Junction)
        throw ErrorException("Expected junction state as a destination for this transition", transition->id());

    for (const TransitionData *outgoing : junction->outgoing())
        checkEnds(outgoing);

    std::string message;
    std::string guard = transition->guard();
    if (!translate(guard, false, message))
        throw ErrorException(translationError(targetCodeOwner(transition), "guard", message), transition->id());
    // Translated on its own, so that nothing at its end runs into a branch's
    // action.
    std::string action = transition->action();
    if (!translate(action, true, message))
        throw ErrorException(translationError(targetCodeOwner(transition), "action", message), transition->id());

    // Every branch carries the guard into the junction, so that when no branch
    // is enabled the state's later transitions are still tried.
    QString code;
    // Only the very first branch of the whole chain may start with a plain "if", so the flag is
    // dropped after one branch.
    for (const TransitionData *outgoing : transitionsInOrder(junction)) {
        code +=
            transitionCode(outgoing, first, depth, transition->source(), fromModelText(action), fromModelText(guard));
        first = false;
    }
    return code;
}

// For a nested super state only the action is returned, because stateEntryCode and the outward
// case of transitionCode write the insert and entry calls after the init call themselves. The top
// state gets the full sequence here: insert, action, entry.
QString HsmTargetGenerator::initialTransitionCode(const SuperStateData *superState, int depth) const
{
    const TransitionData *initial = superState->initialTransition();
    if (!initial)
        throw ErrorException("Initial state is missing", superState->id());

    std::string action = initial->action();
    std::string message;
    if (!translate(action, true, message))
        throw ErrorException(translationError(targetCodeOwner(initial), "action", message), initial->id());
    const QString actionCode = indentCode(action, 2);

    if (superState != context_->topState)
        return actionCode;

    const StateData *target = initial->destination();
    if (!target)
        throw ErrorException(MissingDestination, initial->id());
    const QString pointer = context_->field(StateStructureParameterNameField);
    QString code = tabs(depth) + insertCall(pointer, true, name(target), indexed()) + QLatin1Char('\n');
    code += actionCode;
    code += tabs(depth) + stateEntryCall(name(target), indexed()) + QLatin1Char('\n');
    return code;
}

// Writes the state's own entry action first and then whatever activates its children. A state that
// is neither an OR nor an AND super state gets just the action.
QString HsmTargetGenerator::stateEntryCode(const StateData *state, int depth) const
{
    std::string action = state->entryAction();
    std::string message;
    if (!translate(action, true, message))
        throw ErrorException(translationError(targetCodeOwner(state), "entry action", message), state->id());
    QString code = indentCode(action, depth);

    const QString pointer = context_->field(StateStructureParameterNameField);
    const bool multi = indexed();
    const SuperStateData *superState = asSuperState(state);
    // An OR state activates one child: its init is called, then the destination of the initial
    // transition is inserted and entered.
    if (state->type() == StateData::SuperOr) {
        code += tabs(depth) + stateInitCall(pointer, true, multi) + QLatin1Char('\n');
        const TransitionData *initial = superState->initialTransition();
        if (!initial)
            throw ErrorException("Initial state is missig", state->id());
        if (!initial->destination())
            throw ErrorException(MissingDestination, state->id());
        const QString target = name(initial->destination());
        code += tabs(depth) + insertCall(pointer, true, target, multi) + QLatin1Char('\n');
        code += tabs(depth) + stateEntryCall(target, multi) + QLatin1Char('\n');
    } else if (state->type() == StateData::SuperAnd) {
        // All regions are inserted before the first one is entered, so an entry action already
        // finds its sibling regions in place. For R1 and R2 the order is insert R1, insert R2,
        // enter R1, enter R2.
        const std::vector<const StateData *> regions = regionsInOrder(superState);
        for (const StateData *region : regions)
            code += tabs(depth) + insertCall(pointer, true, name(region), multi) + QLatin1Char('\n');
        for (const StateData *region : regions)
            code += tabs(depth) + stateEntryCall(name(region), multi) + QLatin1Char('\n');
    }
    return code;
}
