#ifndef LXGUI_COMMON_COORD2D_H
#define LXGUI_COMMON_COORD2D_H

#include <QMetaType>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QSizeF>

// A position or a size in pixels (for a size, x is the width and y the height).
class Coord2D
{
public:
    Coord2D() = default;
    Coord2D(int x, int y) : x_(x), y_(y) {}
    Coord2D(const QPoint &point) : x_(point.x()), y_(point.y()) {}
    Coord2D(const QSize &size) : x_(size.width()), y_(size.height()) {}
    // Fractions are rounded to the nearest pixel.
    Coord2D(const QPointF &point) : Coord2D(point.toPoint()) {}
    Coord2D(const QSizeF &size) : Coord2D(size.toSize()) {}

    int x() const { return x_; }
    int y() const { return y_; }
    int width() const { return x_; }
    int height() const { return y_; }

    template<typename T> T as() const;
    operator QSize() const { return QSize(x_, y_); }
    operator QPoint() const { return QPoint(x_, y_); }

    bool operator==(const Coord2D &other) const { return x_ == other.x_ && y_ == other.y_; }
    bool operator!=(const Coord2D &other) const { return !(*this == other); }

    // A size that no dimension makes negative.
    bool isValidSize() const { return x_ >= 0 && y_ >= 0; }

    static int MetaType;

private:
    int x_ = 0;
    int y_ = 0;
};

template<> inline QSize Coord2D::as<QSize>() const { return QSize(x_, y_); }
template<> inline QPoint Coord2D::as<QPoint>() const { return QPoint(x_, y_); }

Q_DECLARE_METATYPE(Coord2D)

#endif
