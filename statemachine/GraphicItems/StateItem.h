#ifndef ORV_GRAPHICITEMS_STATEITEM_H
#define ORV_GRAPHICITEMS_STATEITEM_H

#include "GraphicItems/FsmItem.h"

#include <QFont>
#include <QPen>
#include <QString>

class GraphicState;
class QGraphicsSceneMouseEvent;
class QPainter;
class StateData;

// Base of the items that draw a state: a copy of the state's geometry and
// texts, the reports to the owning graphic state, and the drawing rules
// shared by every state item.
class StateItem : public FsmItem
{
public:
    StateItem(GraphicState *graphicState, QGraphicsItem *parent = nullptr);

    // Reports a gesture to the graphic state (with an empty value).
    void sendItemEvent(int event);

    // Where a transition end at a scene point attaches to the state.
    virtual QPointF adjustPosition(QPointF scenePoint);
    // Whether a transition end of kind (a TransitionItemKind) may attach.
    virtual bool isPositionValid(QPointF scenePoint, int kind) const;
    // Whether a dragged transition end of kind over the scene point
    // highlights this item as the state that would take it.
    virtual bool isDropTarget(QPointF scenePoint, int kind) const;
    // Builds the text shown under the name from the actions.
    virtual void updateActionText();
    // A drag that leaves the state's border draws a new transition: it
    // starts where the button went down, whatever the first step's length.
    void beginTransitionAtPress(const QGraphicsSceneMouseEvent *event);

    GraphicState *graphicState() const { return graphicState_; }
    double width() const { return width_; }
    double height() const { return height_; }
    double radius() const { return radius_; }
    const QString &name() const { return name_; }
    const QString &actionText() const { return actionText_; }

protected:
    // The colour role among four consecutive ones from base: normal,
    // selected, current, error.
    int colorRole(int base) const;
    // Solid cosmetic pen (square cap, bevel join) and solid brush of a role.
    void setRoleColors(QPainter *painter, int role, double penWidth) const;
    // Name, separator and action text over the rectangle (x0, y0, w, h).
    void drawTextBlock(QPainter *painter, double x0, double y0, double w, double h) const;
    // "En: ", "Ex: " and "Wh: " lines of the non-empty actions; with
    // firstLinesOnly each action shows its first line and "..." for more.
    QString composeActionText(bool firstLinesOnly) const;
    // Where an end at scene point s attaches to a rounded rectangle whose
    // top-left corner lies at the scene point origin: the nearest side, or
    // the middle of a rounded corner.
    static QPointF attachToOutline(const QPointF &s, const QPointF &origin, double w, double h, double r);
    // A super state's icon (an image resource path), whole, into rect.
    static void drawIcon(QPainter *painter, const QRectF &rect, const char *path);
    // The name, the actions and the font of a state's record.
    void copyTexts(const StateData *data);

    GraphicState *graphicState_;
    double width_ = 0.0;
    double height_ = 0.0;
    double radius_ = 0.0;
    QFont font_;
    QString name_;
    QString entryAction_;
    QString exitAction_;
    QString whileAction_;
    QString actionText_;
};

#endif
