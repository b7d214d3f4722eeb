/*
 * Records where transition ends sit on a state's border band and later reports those that strayed.
 * The constructor measures each end relative to the state's centre and keeps the ones on a border;
 * faults() reads the ends again, measures them against the state's present position and size, and
 * compares. Build the object before the resize and call faults() after it. The state and its
 * transitions are held by plain pointer and must outlive the object.
 */
#include "BorderEnds.h"

#include "Common/DataStructures/StateData.h"
#include "GraphicItems/BorderBand.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicObjects/GraphicTransition.h"

#include <cmath>

namespace OrvTest {

namespace {

// Single bits, because a point near a corner lies on two borders at once. sideNames() relies on
// this bit order.
enum Side { Left = 1, Right = 2, Top = 4, Bottom = 8 };

// Rounding of the scene mapping, far below anything a user sees.
const double Hair = 1e-6;

// The point relative to the state's centre and the state's half sizes.
struct Local
{
    Local(const GraphicState *state, const QPointF &scenePoint)
        : p(scenePoint - state->pos()),
          w(state->stateData()->hmi().width / 2),
          h(state->stateData()->hmi().height / 2)
    {
    }

    // The borders whose band holds the point.
    int sides() const
    {
        const double b = borderBandWidth();
        int found = 0;
        // The range test reaches past the corners by the band width, so a corner point gets both
        // its sides. With half sizes 72 and 40 and a band of 5, the point (70, 38) gives Right |
        // Bottom = 10.
        if (std::abs(p.y()) <= h + b) {
            if (std::abs(p.x() + w) <= b)
                found |= Left;
            if (std::abs(w - p.x()) <= b)
                found |= Right;
        }
        if (std::abs(p.x()) <= w + b) {
            if (std::abs(p.y() + h) <= b)
                found |= Top;
            if (std::abs(h - p.y()) <= b)
                found |= Bottom;
        }
        return found;
    }

    // From 0 at the top (left) to 1 at the bottom (right) of the side.
    double along(int side) const
    {
        // Meaningful for a single side bit only: a combination falls through to the horizontal
        // formula. With a half height of 40, y = -10 on the left side gives 30 / 80 = 0.375.
        return side == Left || side == Right ? (p.y() + h) / (2 * h) : (p.x() + w) / (2 * w);
    }

    QPointF p;
    double w;
    double h;
};

QByteArray sideNames(int sides)
{
    QByteArrayList names;
    const char *const all[] = {"left", "right", "top", "bottom"};
    for (int i = 0; i < 4; ++i) {
        if (sides & (1 << i))
            names << all[i];
    }
    return names.join('+');
}

QByteArray pointText(const QPointF &p)
{
    return "(" + QByteArray::number(p.x(), 'g', 10) + ", " + QByteArray::number(p.y(), 'g', 10) + ")";
}

} // namespace

BorderEnds::BorderEnds(const GraphicState *state) : state_(state)
{
    const auto take = [this](const std::vector<GraphicTransition *> &transitions, bool start) {
        for (const GraphicTransition *t : transitions) {
            End end{t, start, 0, QPointF(), 0.0};
            end.point = pointOf(end);
            const Local local(state_, end.point);
            end.sides = local.sides();
            end.along = local.along(end.sides);
            // An end off the band has no place to keep, so faults() never looks at it.
            if (end.sides)
                ends_.push_back(end);
        }
    };
    take(state->outgoingTransitions(), true);
    take(state->incomingTransitions(), false);
}

QPointF BorderEnds::pointOf(const End &end) const
{
    return end.start ? end.transition->startPoint() : end.transition->endPoint();
}

QByteArrayList BorderEnds::faults() const
{
    QByteArrayList found;
    for (const End &end : ends_) {
        const QPointF now = pointOf(end);
        const Local local(state_, now);
        QByteArray fault;
        // The centre is tested first so that it gets its own message rather than the general one.
        // The place along the border counts only for an end that was on one side: x & -x keeps the
        // lowest bit, so 2 passes, while 10 gives 2 and is skipped.
        if (std::abs(local.p.x()) < Hair && std::abs(local.p.y()) < Hair)
            fault = "went to the centre";
        else if (!(local.sides() & end.sides))
            fault = "left the border";
        else if (end.sides == (end.sides & -end.sides) && std::abs(local.along(end.sides) - end.along) > Hair)
            fault = "moved along the border";
        if (fault.isEmpty())
            continue;
        found << QByteArray::fromStdString(state_->stateData()->name()) + ": the "
                     + (end.start ? "start" : "end") + " of transition "
                     + QByteArray::number(end.transition->getId()) + " on the " + sideNames(end.sides)
                     + " border at " + pointText(end.point) + " " + fault + ", it is at " + pointText(now);
    }
    return found;
}

} // namespace OrvTest
