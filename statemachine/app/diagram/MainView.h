#ifndef ORV_APP_DIAGRAM_MAINVIEW_H
#define ORV_APP_DIAGRAM_MAINVIEW_H

#include <QGraphicsView>
#include <QMetaType>
#include <QPointF>

// What the system diagram's view asks its window to do.
enum ViewCommand {
    ViewCommand_AddStateMachine = 0, // add a state machine at the given scene point
};
Q_DECLARE_METATYPE(ViewCommand)

// The canvas of the system diagram: it accepts every drag, and a "State
// machine" dropped from the palette becomes a request to its window.
class MainView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit MainView(QWidget *parent = nullptr);

    // The drop of a drag from source at a view point: a "State machine" from
    // the palette is asked of the window; true when it was.
    bool dropItem(const QObject *source, const QPoint &viewPoint);

signals:
    void SI_View(ViewCommand command, QPointF pos);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

#endif
