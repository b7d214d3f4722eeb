#ifndef ORV_TESTS_TRANSITIONMACHINE_H
#define ORV_TESTS_TRANSITIONMACHINE_H

#include <QPointF>

#include <map>
#include <string>

class FsmManager;

namespace OrvTest {

class EditorFixture;

// A top level for the transition tests, every end on a state's outline:
//   initial 1 -> regular 2 (transition 5, labels shown)
//   regular 2 (150, 150) -> regular 3 (450, 150)   transition 1, priority 1
//   regular 2            -> regular 4 (450, 400)   transition 2, priority 2
//   regular 2            -> junction 5 (150, 400)  transition 3, priority 3
//   junction 5           -> junction 6 (300, 520)  transition 4, priority 1
//   regular 3            -> regular 4              transition 6, priority 1
// Regular states are 144 x 80, junctions have radius 10. The OR super
// state 7 at (750, 150) holds regular state 8. Transitions 1 and 5 show
// their labels, placed away from their lines.
bool loadTransitionMachine(EditorFixture &editor);

// Transition id to priority, for the transitions of the actual level.
std::map<int, int> priorities(const FsmManager &manager);
// The same as text: "1:1 2:2 3:3".
std::string priorityText(const FsmManager &manager);

} // namespace OrvTest

#endif
