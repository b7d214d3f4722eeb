/*
 * Builds a fixed machine for the transition tests and reads its priorities back. The states are
 * created from a short text and placed, the transitions are added between them by id and drawn,
 * and the finished machine goes to the editor fixture. priorities() reads the manager's actual
 * level anew at each call, so results from before and after an edit can be compared.
 */
#include "TransitionMachine.h"

#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/TransitionData.h"
#include "editor/FsmManager.h"

#include "EditorFixture.h"
#include "MachineBuilder.h"

#include <vector>

namespace OrvTest {

bool loadTransitionMachine(EditorFixture &editor)
{
    MachineBuilder machine("i1 r2 r3 r4 j5 j6 o7{r8}");
    // The initial state as the editor makes it, at the start of its line.
    machine.state(1)->setName("");
    placeState(machine.state(1), 40, 40, 12, 12, 6);
    placeState(machine.state(2), 150, 150);
    placeState(machine.state(3), 450, 150);
    placeState(machine.state(4), 450, 400);
    placeState(machine.state(5), 150, 400, 20, 20, 10);
    placeState(machine.state(6), 300, 520, 20, 20, 10);
    placeState(machine.state(7), 750, 150);
    placeState(machine.state(8), 200, 200);

    // The line runs from the right border of state 2 (150 + 72 = 222) to the left border of state
    // 3 (450 - 72 = 378).
    TransitionData *first = machine.addTransition(-1, 1, 2, 3, 1, "ready", "start();", "go");
    drawLine(first, QPointF(222, 140), QPointF(378, 140));
    first->hmi().visible = true;
    first->hmi().actionPoint = QPointF(260, 90);
    first->hmi().guardPoint = QPointF(320, 90);
    drawLine(machine.addTransition(-1, 2, 2, 4, 2), QPointF(222, 180), QPointF(378, 380));
    drawLine(machine.addTransition(-1, 3, 2, 5, 3), QPointF(150, 190), QPointF(150, 390));
    // Both ends lie on the junction circles: (156, 408) is (6, 8) from the centre of state 5, a
    // distance of 10.
    drawLine(machine.addTransition(-1, 4, 5, 6, 1), QPointF(156, 408), QPointF(294, 512));
    TransitionData *initial = machine.addTransition(-1, 5, 1, 2, -1, "", "init();");
    drawLine(initial, QPointF(40, 40), QPointF(78, 120));
    initial->hmi().visible = true;
    initial->hmi().actionPoint = QPointF(10, 90);
    initial->hmi().guardPoint = QPointF(10, 110);
    drawLine(machine.addTransition(-1, 6, 3, 4, 1), QPointF(450, 190), QPointF(450, 360));
    // loadMachine() deletes the machine, so it must not be used after this call.
    return editor.loadMachine(machine.take());
}

std::map<int, int> priorities(const FsmManager &manager)
{
    std::vector<const TransitionData *> transitions;
    static_cast<const StateMachineData *>(manager.actualStateMachine())->getTransitions(transitions);
    // The map orders by id, which keeps priorityText() independent of the order in which the level
    // lists its transitions.
    std::map<int, int> result;
    for (const TransitionData *t : transitions)
        result[t->id().value()] = t->priority().value();
    return result;
}

std::string priorityText(const FsmManager &manager)
{
    std::string text;
    for (const auto &entry : priorities(manager)) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(entry.first) + ':' + std::to_string(entry.second);
    }
    return text;
}

} // namespace OrvTest
