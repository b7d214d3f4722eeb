#ifndef ORV_EDITOR_LINEPOINTS_H
#define ORV_EDITOR_LINEPOINTS_H

#include <QPointF>

#include <array>
#include <map>

class CompositeCommand;
class FsmManager;

// The points of every line of the actual level, and the places of its
// states, at one moment. A gesture or a relayout that moves lines on the way
// (a resize scales the ends on a border, a wider frame takes the ends on its
// sides along) compares with them afterwards, so that its step records those
// moves exactly and undo gives back every point to the bit.
class LinePoints
{
public:
    explicit LinePoints(FsmManager *manager);

    // Puts every point back where it was.
    void restore() const;
    // The ends on each state that has moved since follow it by the same
    // offset.
    void carryEndsOfMovedStates() const;
    // Whether a point is elsewhere now.
    bool anyMoved() const;
    // Appends to step one composite of the moves of every point that is
    // elsewhere now, not executed (the points are there already), then the
    // moves of the labels that follow their lines; nothing when no point
    // moved.
    void addMoves(CompositeCommand *step) const;
    // The moves of every point that is elsewhere now, as one composite not
    // executed; null when no point moved.
    CompositeCommand *pointMoves() const;

private:
    FsmManager *manager_;
    // Transition id to its start, control and end point.
    std::map<int, std::array<QPointF, 3>> lines_;
    std::map<int, QPointF> states_;
};

#endif
