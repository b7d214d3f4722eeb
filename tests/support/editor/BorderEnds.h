#ifndef ORV_TESTS_BORDERENDS_H
#define ORV_TESTS_BORDERENDS_H

#include <QByteArrayList>
#include <QPointF>

#include <vector>

class GraphicState;
class GraphicTransition;

namespace OrvTest {

// The transition ends on the border band of a state (within the band's width
// of its outline, inside or out), taken before a resize. After the resize
// each must lie within the band of a border it was on, at the same relative
// place along a border it was alone on, and none at the state's centre.
class BorderEnds
{
public:
    explicit BorderEnds(const GraphicState *state);

    // One line for each end that broke the rule; empty when all held.
    QByteArrayList faults() const;
    int count() const { return int(ends_.size()); }

private:
    struct End
    {
        const GraphicTransition *transition;
        bool start;
        int sides; // Side bits
        QPointF point;
        double along; // relative place along its side, when on one alone
    };

    QPointF pointOf(const End &end) const;

    const GraphicState *state_;
    std::vector<End> ends_;
};

} // namespace OrvTest

#endif
