#include "app/window/Alignment.h"

#include <algorithm>

namespace {

using Alignment::Command;
using Alignment::Frame;
using Alignment::Item;

double along(const Item &item, Command command)
{
    return Alignment::movesAlongX(command) ? item.centre.x() : item.centre.y();
}

double halfExtent(const Item &item, Command command)
{
    return Alignment::movesAlongX(command) ? item.halfWidth : item.halfHeight;
}

// The common edge of the edge commands: the extreme edge of the selection,
// bounded by the scene, or the page's edge. Left and top edges lead the
// centre, right and bottom edges trail it.
double edgeTarget(Command command, const std::vector<Item> &items, const Frame &frame)
{
    const bool x = Alignment::movesAlongX(command);
    const bool leading = command == Alignment::Left || command == Alignment::Top;
    if (frame.page) {
        if (leading)
            return x ? frame.area.left() : frame.area.top();
        return x ? frame.area.right() : frame.area.bottom();
    }
    double t = leading ? (x ? frame.sceneSize.width() : frame.sceneSize.height()) : 0.0;
    for (const Item &item : items) {
        const double edge = along(item, command) + (leading ? -1.0 : 1.0) * halfExtent(item, command);
        t = leading ? std::min(t, edge) : std::max(t, edge);
    }
    return t;
}

// The common centre: the page's middle, or the mean of the centres kept so
// that the widest item stays inside the canvas where the canvas allows it.
double centreTarget(Command command, const std::vector<Item> &items, const Frame &frame)
{
    const bool x = Alignment::movesAlongX(command);
    if (frame.page)
        return x ? frame.area.left() + frame.area.width() * 0.5 : frame.area.top() + frame.area.height() * 0.5;
    double widest = 0.0;
    double sum = 0.0;
    for (const Item &item : items) {
        widest = std::max(widest, halfExtent(item, command));
        sum += along(item, command);
    }
    const double mean = items.empty() ? 0.0 : sum / double(items.size());
    const double view = x ? frame.viewSize.width() : frame.viewSize.height();
    if (widest > mean)
        return widest;
    if (mean > view - widest)
        return view - widest;
    return mean;
}

} // namespace

bool Alignment::movesAlongX(Command command)
{
    return command == Left || command == Right || command == CenterHorizontally;
}

std::vector<double> Alignment::targets(Command command, const std::vector<Item> &items, const Frame &frame)
{
    std::vector<double> result;
    if (command == CenterHorizontally || command == CenterVertically) {
        result.assign(items.size(), centreTarget(command, items, frame));
        return result;
    }
    const double edge = edgeTarget(command, items, frame);
    // Left and top edges lie half an extent before the centre, right and
    // bottom edges half an extent after it.
    const double side = command == Left || command == Top ? 1.0 : -1.0;
    for (const Item &item : items)
        result.push_back(edge + side * halfExtent(item, command));
    return result;
}
