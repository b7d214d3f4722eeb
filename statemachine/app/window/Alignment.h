#ifndef ORV_APP_WINDOW_ALIGNMENT_H
#define ORV_APP_WINDOW_ALIGNMENT_H

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <vector>

// Where the alignment commands of the editor window put the selected states.
namespace Alignment {

enum Command { Left, Right, Top, Bottom, CenterHorizontally, CenterVertically };

// One state taking part: the centre of its item and the half width and half
// height of the item's bounding rectangle (the state grown by the border).
struct Item
{
    QPointF centre;
    double halfWidth;
    double halfHeight;
};

// What the targets depend on besides the items.
struct Frame
{
    bool page = false;  // align to area, not to the selection itself
    QRectF area;        // the page: an OR super state's frame or the visible canvas
    QSizeF sceneSize;   // bounds the edge commands in selection mode
    QSizeF viewSize;    // keeps a centred selection inside the canvas
};

bool movesAlongX(Command command);

// The coordinate on the moving axis that every item's centre takes.
std::vector<double> targets(Command command, const std::vector<Item> &items, const Frame &frame);

} // namespace Alignment

#endif
