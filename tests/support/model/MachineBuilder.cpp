/*
 * Builds a state machine step by step, from single calls or from a text tree. The text parser
 * calls addState() for each state it reads, so both ways share one path: find the level by its
 * super state's id, create the object, hand it to the level and remember it in states_. That map
 * spans all levels, so ids have to be unique in the whole machine. A super state must exist before
 * anything is added inside it, and states before the transitions that connect them.
 */
#include "MachineBuilder.h"

#include "Common/DataStructures/OrvErrorList.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"

#include <QtGlobal>

#include <cctype>

namespace OrvTest {

namespace {

// qFatal() does not return, so code after a require() can rely on the step having succeeded.
void require(bool done, const StateMachineData *level, const char *what)
{
    if (!done)
        qFatal("MachineBuilder: %s failed:\n%s", what, level->errors()->toString().c_str());
}

int stateType(char kind)
{
    switch (kind) {
    case 'r': return StateData::Regular;
    case 'i': return StateData::Initial;
    case 'o': return StateData::SuperOr;
    case 'a': return StateData::SuperAnd;
    case 'h': return StateData::History;
    case 'j': return StateData::Junction;
    default: qFatal("MachineBuilder: unknown state kind '%c'", kind);
    }
}

// Reads the states of one level up to a closing brace or the end.
class TreeParser
{
public:
    TreeParser(MachineBuilder &builder, const std::string &text) : builder_(builder), text_(text) {}

    // Each recursive call reads on from the shared pos_ and stops at a closing brace without
    // consuming it; the caller that saw the opening brace steps over it. For "o3{i5 r6} r4" the
    // outer call adds 3, the inner one adds 5 and 6 to level 3 and stops at the brace, and the
    // outer one continues with 4.
    void parseLevel(int parentId)
    {
        for (skipBlanks(); pos_ < text_.size() && text_[pos_] != '}'; skipBlanks()) {
            const int type = stateType(text_[pos_++]);
            const int id = parseId();
            // The state has to be added before its braces are read, because the inner states look
            // it up by id.
            builder_.addState(parentId, id, type);
            skipBlanks();
            if (pos_ < text_.size() && text_[pos_] == '{') {
                ++pos_;
                parseLevel(id);
                if (pos_ >= text_.size())
                    qFatal("MachineBuilder: missing '}' in \"%s\"", text_.c_str());
                ++pos_;
            }
        }
    }

    bool atEnd() const { return pos_ >= text_.size(); }

private:
    void skipBlanks()
    {
        // The cast matters: isspace() and isdigit() are undefined for negative char values.
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
    }

    int parseId()
    {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
        // Without this check stoi() would throw on an empty string. A minus sign is no digit, so
        // text cannot name the top state's -1.
        if (pos_ == start)
            qFatal("MachineBuilder: missing id at %zu in \"%s\"", start, text_.c_str());
        return std::stoi(text_.substr(start, pos_ - start));
    }

    MachineBuilder &builder_;
    const std::string &text_;
    std::size_t pos_ = 0;
};

} // namespace

MachineBuilder::MachineBuilder(const std::string &tree, const std::string &name)
    : top_(new TopStateData(name))
{
    addTree(-1, tree);
}

// Defined here because unique_ptr needs the complete TopStateData to delete it, and the header
// only declares that class.
MachineBuilder::~MachineBuilder() = default;

TopStateData *MachineBuilder::take()
{
    // The map's pointers do not own their states, which leave with the machine. Later additions
    // end in qFatal(), since even -1 then finds no super state.
    states_.clear();
    return top_.release();
}

StateData *MachineBuilder::addState(int parentId, int id, int type, const std::string &name)
{
    // The object's class follows from the type; the casts in addOrState() and addAndState() depend
    // on this.
    StateData *state = (type == StateData::SuperOr || type == StateData::SuperAnd) ? new SuperStateData
                                                                                    : new StateData;
    state->setId(id);
    state->setType(type);
    state->setName(name.empty() ? "S" + std::to_string(id) : name);
    StateMachineData *target = level(parentId);
    if (!target->addState(state)) {
        // A level that refuses the state has not taken ownership of it.
        delete state;
        require(false, target, "addState");
    }
    states_[id] = state;
    return state;
}

SuperStateData *MachineBuilder::addOrState(int parentId, int id, const std::string &name)
{
    return static_cast<SuperStateData *>(addState(parentId, id, StateData::SuperOr, name));
}

SuperStateData *MachineBuilder::addAndState(int parentId, int id, const std::string &name)
{
    return static_cast<SuperStateData *>(addState(parentId, id, StateData::SuperAnd, name));
}

TransitionData *MachineBuilder::addTransition(int parentId, int id, int source, int destination, int priority,
                                              const std::string &guard, const std::string &action,
                                              const std::string &events)
{
    StateMachineData *target = level(parentId);
    auto *transition = new TransitionData;
    transition->setId(id);
    transition->setPriority(priority);
    transition->setGuard(guard);
    transition->setAction(action);
    transition->setEvents(events);
    if (!target->addTransition(transition)) {
        delete transition;
        require(false, target, "addTransition");
    }
    // Both ends are connected through the transition's id, so the level must already contain the
    // transition.
    require(target->connectSource(id, source), target, "connectSource");
    require(target->connectDestination(id, destination), target, "connectDestination");
    return transition;
}

void MachineBuilder::addTree(int parentId, const std::string &tree)
{
    TreeParser parser(*this, tree);
    parser.parseLevel(parentId);
    // At the outermost level no caller consumes a closing brace, so stopping before the end means
    // there is one too many, as in "r1} r2".
    if (!parser.atEnd())
        qFatal("MachineBuilder: unexpected '}' in \"%s\"", tree.c_str());
}

StateData *MachineBuilder::state(int id) const
{
    if (id == -1)
        return top_.get();
    const auto found = states_.find(id);
    if (found == states_.end())
        qFatal("MachineBuilder: no state %d", id);
    return found->second;
}

SuperStateData *MachineBuilder::superState(int id) const
{
    auto *superState = dynamic_cast<SuperStateData *>(state(id));
    if (!superState)
        qFatal("MachineBuilder: state %d is no super state", id);
    return superState;
}

StateMachineData *MachineBuilder::level(int parentId) const
{
    return superState(parentId)->stateMachine();
}

} // namespace OrvTest
