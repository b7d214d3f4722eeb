#ifndef ORV_TESTS_MACHINEBUILDER_H
#define ORV_TESTS_MACHINEBUILDER_H

#include <map>
#include <memory>
#include <string>

class StateData;
class StateMachineData;
class SuperStateData;
class TopStateData;
class TransitionData;

namespace OrvTest {

// Builds machines in code for tests. States are placed by the id of the super
// state whose level receives them (-1 is the top state); every failed step
// ends the test program with the level's errors.
//
// A tree can also be written as text: states separated by blanks, each a kind
// letter and an id, super states followed by their inner states in braces.
// Kinds: r regular, i initial, o OR super state, a AND super state,
// h history, j junction. States are named after their id ("S3").
//   MachineBuilder m("i1 r2 o3{i5 r6 a7{r9 r10}} r4");
class MachineBuilder
{
public:
    explicit MachineBuilder(const std::string &tree = std::string(), const std::string &name = "Machine");
    ~MachineBuilder();
    MachineBuilder(const MachineBuilder &) = delete;
    MachineBuilder &operator=(const MachineBuilder &) = delete;

    TopStateData *top() const { return top_.get(); }
    // Hands the machine over; the builder holds nothing afterwards.
    TopStateData *take();

    StateData *addState(int parentId, int id, int type, const std::string &name = std::string());
    SuperStateData *addOrState(int parentId, int id, const std::string &name = std::string());
    SuperStateData *addAndState(int parentId, int id, const std::string &name = std::string());
    // A transition of the level inside parentId from source to destination
    // (either may be parentId itself), with its priority, guard, action and
    // events.
    TransitionData *addTransition(int parentId, int id, int source, int destination, int priority = -1,
                                  const std::string &guard = std::string(),
                                  const std::string &action = std::string(),
                                  const std::string &events = std::string());
    // Adds the states that tree describes to the level inside parentId.
    void addTree(int parentId, const std::string &tree);

    StateData *state(int id) const;                // -1 gives the top state
    SuperStateData *superState(int id) const;      // -1 gives the top state
    StateMachineData *level(int parentId) const;   // the level inside the super state

private:
    std::unique_ptr<TopStateData> top_;
    std::map<int, StateData *> states_;
};

} // namespace OrvTest

#endif
