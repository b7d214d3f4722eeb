#ifndef ORV_COMMON_COMMON_H
#define ORV_COMMON_COMMON_H

// Identifiers and priorities of the machine model. Small value classes rather
// than plain ints so that a state id cannot be passed where a transition id is
// expected, and so that a negative value is caught where it is read.

#include "Common/Assert.h"

// An identifier over one int; -1 means none. The tag only tells state ids and
// transition ids apart.
template <typename Tag>
class Identifier
{
public:
    constexpr Identifier(int id = -1) : id_(id) {}

    // The id itself; reading one that names nothing is an internal error.
    int value() const
    {
        ORV_ASSERT(id_ >= 0);
        return id_;
    }

    // The number as stored, -1 included (for messages about the top level).
    constexpr int rawValue() const { return id_; }
    constexpr bool isValid() const { return id_ >= 0; }

    friend constexpr bool operator==(const Identifier &a, const Identifier &b) { return a.id_ == b.id_; }
    friend constexpr bool operator!=(const Identifier &a, const Identifier &b) { return a.id_ != b.id_; }
    friend constexpr bool operator<(const Identifier &a, const Identifier &b) { return a.id_ < b.id_; }

private:
    int id_;
};

struct StateIdTag;
struct TransitionIdTag;
using StateId = Identifier<StateIdTag>;
using TransitionId = Identifier<TransitionIdTag>;

// The top state carries the invalid state id, so it also names the top level.
inline constexpr StateId InvalidStateId{-1};
inline constexpr TransitionId InvalidTransitionId{-1};

// A 1-based order; Invalid (-1) means no priority. Derived is the concrete
// priority class, so that the operators keep its type.
template <typename Derived>
class Priority
{
public:
    static constexpr int Invalid = -1;

    int value() const
    {
        ORV_ASSERT(priority_ >= -1);
        return priority_;
    }

    constexpr bool isValid() const { return priority_ != Invalid; }

    Derived &operator++()
    {
        ORV_ASSERT(priority_+1 >= 0);
        ++priority_;
        return static_cast<Derived &>(*this);
    }

    Derived &operator--()
    {
        ORV_ASSERT(priority_-1 >= 0);
        --priority_;
        return static_cast<Derived &>(*this);
    }

    friend constexpr bool operator==(const Derived &a, const Derived &b) { return a.priority_ == b.priority_; }
    friend constexpr bool operator!=(const Derived &a, const Derived &b) { return a.priority_ != b.priority_; }
    friend constexpr bool operator<(const Derived &a, const Derived &b) { return a.priority_ < b.priority_; }

protected:
    constexpr explicit Priority(int priority) : priority_(priority) {}

    int priority_;
};

// Order of a concurrent region inside its AND super state.
class StatePriority : public Priority<StatePriority>
{
public:
    constexpr StatePriority(int priority = Invalid) : Priority(priority) {}
};

// Order of a transition among the outgoing transitions of its source.
class TransitionPriority : public Priority<TransitionPriority>
{
public:
    TransitionPriority(int priority = Invalid) : Priority(priority) { ORV_ASSERT(priority_ >= -1); }

    TransitionPriority &operator+=(int i)
    {
        ORV_ASSERT(priority_+i >= 0);
        priority_ += i;
        return *this;
    }
};

#endif
