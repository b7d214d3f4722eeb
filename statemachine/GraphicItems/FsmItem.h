#ifndef ORV_GRAPHICITEMS_FSMITEM_H
#define ORV_GRAPHICITEMS_FSMITEM_H

#include <QGraphicsItem>

// Base of every canvas item of the editor: the error mark (the check found a
// fault here) and the current mark (simulation, highlight) set from outside.
class FsmItem : public QGraphicsItem
{
public:
    explicit FsmItem(QGraphicsItem *parent = nullptr) : QGraphicsItem(parent) {}

    void setError(bool error)
    {
        prepareGeometryChange();
        error_ = error;
    }
    void setCurrent(bool current)
    {
        prepareGeometryChange();
        current_ = current;
    }
    bool isError() const { return error_; }
    bool isCurrent() const { return current_; }

protected:
    bool error_ = false;
    bool current_ = false;
};

#endif
