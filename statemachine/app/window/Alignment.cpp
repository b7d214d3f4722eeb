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
// bounded by the scene, or the page's edge.
double edgeTarget(Command command, const std::vector<Item> &items, const Frame &frame)
{
    switch (command) {
    case Alignment::Left: {
        if (frame.page)
            return frame.area.left();
        double t = frame.sceneSize.width();
        for (const Item &item : items)
            t = std::min(t, item.centre.x() - item.halfWidth);
        return t;
    }
    case Alignment::Right: {
        if (frame.page)
            return frame.area.right();
        double t = 0.0;
        for (const Item &item : items)
            t = std::max(t, item.centre.x() + item.halfWidth);
        return t;
    }
    case Alignment::Top: {
        if (frame.page)
            return frame.area.top();
        double t = frame.sceneSize.height();
        for (const Item &item : items)
            t = std::min(t, item.centre.y() - item.halfHeight);
        return t;
    }
    default: {
        if (frame.page)
            return frame.area.bottom();
        double t = 0.0;
        for (const Item &item : items)
            t = std::max(t, item.centre.y() + item.halfHeight);
        return t;
    }
    }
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
