#ifndef LXGUI_GUI_FRAME_H
#define LXGUI_GUI_FRAME_H

#include "Common/Coord2D.h"
#include "Common/TypedObject.h"

#include <QList>

class Element;
class GUI;
class QFrame;

// The panel's window and the container of its elements. The element list is
// also the stacking order: the first element at the bottom, the last on top.
// The window position is kept in the user settings under the frame's name.
class Frame : public TypedObject
{
    Q_OBJECT
    Q_PROPERTY(Coord2D size READ size WRITE setSize NOTIFY sizeChanged STORED true DESIGNABLE true SCRIPTABLE true)
    Q_PROPERTY(bool fullScreen READ isFullScreen WRITE setFullScreen NOTIFY fullScreenChanged STORED true DESIGNABLE true SCRIPTABLE true)

public:
    explicit Frame(GUI *gui);
    ~Frame() override;

    QString type() const override;

    Coord2D size() const;
    // Fixes the window at that size and emits sizeChanged on every call.
    void setSize(const Coord2D &size);

    bool isFullScreen() const { return fullScreen_; }
    // Takes effect at the next show().
    void setFullScreen(bool value);

    QList<Element *> elements() const { return elements_; }
    void addElement(Element *element);
    // Schedules the deletion of the element.
    void removeElement(Element *element);
    // Up is towards the bottom of the stacking order, down towards the top.
    bool moveUp(Element *element);
    bool moveDown(Element *element);

    QFrame *qFrame() const { return qFrame_; }
    GUI *gui() const;

    // Hides the window, then keeps its position, where show() puts it in a
    // later run.
    void hideAndSavePosition();

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void sizeChanged(const Coord2D &size);
    void fullScreenChanged(bool value);
    void elementRemoved(Element *element);
    void elementAdded(Element *element);
    void elementMovedUp(Element *element, Element *other);
    void elementMovedDown(Element *element, Element *other);

public slots:
    void show();

private:
    QString positionKey() const;

    QList<Element *> elements_;
    QFrame *qFrame_;
    bool fullScreen_ = false;
};

#endif
