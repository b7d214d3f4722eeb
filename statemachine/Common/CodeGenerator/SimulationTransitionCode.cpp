// The execute body of each state node (its outgoing transitions in priority
// order) and the bodies of the init and entry cases.

#include "Common/CodeGenerator/SimulationCodeGenerator.h"

#include "Common/CodeGenerator/DataModelHelper.h"
#include "Common/CodeGenerator/ModelText.h"
#include "Common/CodeGenerator/SimulationErrorException.h"
#include "Common/CodeGenerator/SimulationGeneratorContext.h"
#include "Common/CodeGenerator/TransitionOrder.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"

#include <QTextStream>


namespace {

const char MissingSource[] = "Incomplete transition (source state is missing)";
const char MissingDestination[] = "Incomplete transition (destination state is missing)";
const char MissingInitialState[] = "Initial state is missig";

using ErrorException = SimulationCodeGenerator::ErrorException;

void requireEnds(const TransitionData *transition)
{
    if (!transition->source())
        throw ErrorException(MissingSource, transition->id());
    if (!transition->destination())
        throw ErrorException(MissingDestination, transition->id());
}

} // namespace

QString SimulationCodeGenerator::translateTransitionText(const std::string &text, const TransitionData *transition,
                                                         bool statement) const
{
    return translateCode(fromModelText(text), false, statement, nullptr, transition, statement ? "action" : "guard");
}

QString SimulationCodeGenerator::translateEventList(const TransitionData *transition) const
{
    const SimulationGeneratorContext &c = *context_;
    std::string events = transition->events();
    try {
        translateEvents(events, c.checkEventMacro_, QStringLiteral("%1.%2").arg(c.instanceName_, c.eventsInMember_.name),
                        c.eventInPrefix_, machine_->dataModel()->inputEvents_);
    } catch (ErrorException &error) {
        error.locateIn(nullptr, transition, "events");
        throw;
    }
    return fromModelText(events).trimmed();
}

void SimulationCodeGenerator::writeLocalDeclarations(QTextStream &out, const StateData *state,
                                                     const QString &code) const
{
    if (const SuperStateData *superState = asSuperState(state))
        out << superStateLocalDeclarations(superState, code, 3);
}

void SimulationCodeGenerator::writeExecuteDefinitions(QTextStream &out)
{
    SimulationGeneratorContext &c = *context_;
    for (const StateData *state : c.hsmHelper_.analysis()->states) {
        if (state->type() == StateData::Junction)
            continue;
        c.executeFn_.setOwner(nodeTypeName(fromModelText(state->name())));
        out << "\t" << c.executeFn_.signature(true) << "\n";
        out << "\t{\n";
        writeStateTransitions(out, state);
        out << "\t}\n\n";
    }
}

void SimulationCodeGenerator::writeStateTransitions(QTextStream &out, const StateData *state)
{
    for (const TransitionData *transition : state->outgoing())
        requireEnds(transition);
    const std::vector<const TransitionData *> ordered = transitionsInOrder(state);

    int count = 0;
    for (const TransitionData *transition : ordered) {
        if (transition->destination()->type() == StateData::Junction)
            writeJunctionTransition(out, transition, count == 0);
        else
            writeTransition(out, transition, count == 0, nullptr, QString(), QString(), QString(),
                            InvalidTransitionId);
        ++count;
    }
    if (!ordered.empty())
        out << "\t\t}\n";
    out << "\t\treturn Unhandled;\n";
}

void SimulationCodeGenerator::writeJunctionTransition(QTextStream &out, const TransitionData *transition, bool first)
{
    const StateData *junction = transition->destination();
    if (!junction || junction->type() != StateData::Junction)
        throw ErrorException("Expected junction state as a destination for this transition", transition->id());

    const QString actionBefore = translateTransitionText(transition->action(), transition, true);
    const QString guardBefore = translateTransitionText(transition->guard(), transition, false);
    const QString eventsBefore = translateEventList(transition);

    for (const TransitionData *next : junction->outgoing())
        requireEnds(next);
    bool firstBranch = first;
    for (const TransitionData *next : transitionsInOrder(junction)) {
        writeTransition(out, next, firstBranch, transition->source(), guardBefore, actionBefore, eventsBefore,
                        transition->id());
        firstBranch = false;
    }
}

void SimulationCodeGenerator::writeTransition(QTextStream &out, const TransitionData *transition, bool first,
                                              const StateData *source, const QString &guardBefore,
                                              const QString &actionBefore, const QString &eventsBefore,
                                              const TransitionId &transitionBefore)
{
    const SimulationGeneratorContext &c = *context_;
    const StateData *from = source ? source : transition->source();
    if (!from)
        throw ErrorException(MissingSource, transition->id());
    const StateData *to = transition->destination();
    if (!to)
        throw ErrorException(MissingDestination, transition->id());
    if (!from->parent())
        throw ErrorException("State without parent", from->id());
    if (!to->parent())
        throw ErrorException("State without parent", to->id());

    out << "\t\t";
    if (!first)
        out << "} else ";

    QString events = translateEventList(transition);
    QString guard = translateTransitionText(transition->guard(), transition, false);
    // The junction's incoming action ends on its own line: a line comment at
    // its end takes in nothing of this one.
    QString action = translateTransitionText(transition->action(), transition, true);
    if (!actionBefore.isEmpty())
        action = action.isEmpty() ? actionBefore : actionBefore + QLatin1Char('\n') + action;
    if (action.isEmpty())
        action = QStringLiteral("/* NOP */");
    if (!guardBefore.isEmpty())
        guard = guard.isEmpty() ? guardBefore : QStringLiteral("(%1) && (%2)").arg(guardBefore, guard);
    events = events.trimmed();
    if (!eventsBefore.isEmpty())
        events = events.isEmpty() ? eventsBefore : QStringLiteral("(%1) && (%2)").arg(eventsBefore, events);
    if (guard.isEmpty())
        guard = QStringLiteral("true");

    if (events.isEmpty())
        out << "if (" << guard << ") { \n";
    else
        out << "if (" << " (" << guard << ") " << "&& (" << events << ") ) { \n";

    const QString record = QStringLiteral("\t\t\t%1.insertTransition(%2);\n");
    if (transitionBefore.isValid())
        out << record.arg(c.instanceName_).arg(transitionBefore.rawValue());
    out << record.arg(c.instanceName_).arg(transition->id().rawValue());

    if (from->parent() == to->parent()) {
        const SuperStateData *parent = from->parent();
        if (parent != machine_)
            writeLocalDeclarations(out, parent, action);
        out << "\t\t\t" << exitStatesCall(from, true) << ";\n";
        out << "\t\t\t" << insertCall(stateReference(parent, false), stateReference(to, false), false) << ";\n";
        out << "\t\t\t" << action << "\n";
        out << "\t\t\t" << entryActionCall(to) << ";\n";
    } else if (to->parent() == from) {
        writeLocalDeclarations(out, from, action);
        out << "\t\t\t" << exitStatesCall(from, false) << ";\n";
        out << "\t\t\t" << insertCall(stateReference(from, false), stateReference(to, false), false) << ";\n";
        out << "\t\t\t" << action << "\n";
        out << "\t\t\t" << entryActionCall(to) << ";\n";
    } else if (from->parent() == to) {
        const SuperStateData *parent = from->parent();
        writeLocalDeclarations(out, parent, action);
        out << "\t\t\t" << exitStatesCall(from, true) << ";\n";
        out << "\t\t\t" << action << "\n";
        const TransitionData *initial = parent->initialTransition();
        if (!initial)
            throw ErrorException(MissingInitialState, parent->id());
        if (parent == machine_) {
            // The top's init case enters the initial target itself.
            out << "\t\t\t" << initActionCall(parent) << ";\n";
        } else {
            if (!initial->destination())
                throw ErrorException(MissingDestination, initial->id());
            out << "\t\t\t" << initActionCall(parent) << ";\n";
            out << "\t\t\t"
                << insertCall(stateReference(parent, false), stateReference(initial->destination(), false), false)
                << ";\n";
            out << "\t\t\t" << entryActionCall(initial->destination()) << ";\n";
        }
    } else {
        throw ErrorException("Illegal transition", transition->id());
    }
    out << "\t\t\treturn Handled;\n";
}

void SimulationCodeGenerator::writeInitCase(QTextStream &out, const SuperStateData *superState)
{
    const SimulationGeneratorContext &c = *context_;
    const TransitionData *initial = superState->initialTransition();
    if (!initial)
        throw ErrorException("Initial state is missing", superState->id());
    out << QStringLiteral("\t\t\t%1.insertTransition(%2);\n").arg(c.instanceName_).arg(initial->id().rawValue());

    QString action = translateCode(fromModelText(initial->action()), true, true, nullptr, initial, "action");
    if (action.isEmpty())
        action = QStringLiteral("/* Do Nothing */");
    if (superState != machine_) {
        out << "\t\t\t" << action << "\n";
        return;
    }

    const StateData *target = initial->destination();
    if (!target)
        throw ErrorException(MissingDestination, initial->id());
    out << "\t\t\t" << insertCall(c.stateInitFn_.params[0].name, stateReference(target, true), true) << ";\n";
    out << superStateLocalDeclarations(superState, action, 3) << "\n";
    out << "\t\t\t" << action << "\n";
    out << "\t\t\t" << stateEntryCall(target) << ";\n";
}

void SimulationCodeGenerator::writeEntryCase(QTextStream &out, const StateData *state)
{
    const SimulationGeneratorContext &c = *context_;
    QString action = translateCode(fromModelText(state->entryAction()), true, true, state, nullptr, "entry action");
    if (action.isEmpty())
        action = QStringLiteral("/* NOP */");
    writeLocalDeclarations(out, state, action);
    out << "\t\t\t" << action << "\n";

    const SuperStateData *superState = asSuperState(state);
    if (!superState)
        return;
    const QString node = c.stateEntryFn_.params[0].name;
    if (state->type() == StateData::SuperOr) {
        out << "\t\t\t" << stateInitCall(node) << ";\n";
        const TransitionData *initial = superState->initialTransition();
        if (!initial)
            throw ErrorException(MissingInitialState, state->id());
        if (!initial->destination())
            throw ErrorException(MissingDestination, state->id());
        out << "\t\t\t" << insertCall(node, stateReference(initial->destination(), true), true) << ";\n";
        out << "\t\t\t" << stateEntryCall(initial->destination()) << ";\n";
        return;
    }

    // All regions are linked before the first is entered.
    const std::vector<const StateData *> regions = regionsInOrder(superState);
    for (const StateData *region : regions)
        out << "\t\t\t" << insertCall(node, stateReference(region, true), true) << ";\n";
    for (const StateData *region : regions)
        out << "\t\t\t" << stateEntryCall(region) << ";\n";
}
