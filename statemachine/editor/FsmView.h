#ifndef ORV_EDITOR_FSMVIEW_H
#define ORV_EDITOR_FSMVIEW_H

#include "GraphicItems/EditorCommon.h"

#include <QGraphicsView>
#include <QPointF>

class FsmManager;
class History;
class SelectionDrag;

// The canvas on which one state machine is edited: shows the scene of its
// editing model, zooms, selects with a rubber band, drags the selection (one
// "Move items" command per drag), takes items dropped from the palette and
// opens the canvas menu on a right click on empty canvas or on the frame of
// the opened super state.
class FsmView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit FsmView(QWidget *parent = nullptr);
    ~FsmView() override;

    void setHistory(History *history);
    // Shows the manager's scene and drags its selection.
    void setFsmManager(FsmManager *manager);

    // Zoom relative to the last reset or fit.
    void setZoom(double factor);
    double zoomFactor() const { return zoomFactor_; }

    // A drop at a point of the view: a palette button as source emits
    // SI_AddItem with its kind and the scene point; anything else, or a drop
    // while the diagram is locked, is ignored. Answers whether it was taken.
    bool dropItem(const QObject *source, const QPoint &viewPoint);

public slots:
    void SL_ZoomIn();
    void SL_ZoomOut();
    void SL_ZoomEqual();
    void SL_ZoomFit();

signals:
    void SI_AddItem(EditorItemId itemId, QPointF pos);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    // No context menu events: the right-button release opens the menus.
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Whether the right-button release at a view point is on empty canvas
    // or on the opened super state's frame.
    bool opensCanvasMenu(const QPoint &viewPoint) const;

    double zoomFactor_ = 1.0;
    FsmManager *manager_ = nullptr;
    History *history_ = nullptr;
    SelectionDrag *selectionDrag_ = nullptr;
};

#endif
