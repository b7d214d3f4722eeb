#ifndef ORV_APP_DIAGRAM_MAINWINDOW_H
#define ORV_APP_DIAGRAM_MAINWINDOW_H

#include "app/diagram/MainView.h"

#include <QGraphicsScene>
#include <QMainWindow>
#include <QMap>

class GraphicStateMachine;
class Ui_MainWindow;

// The system diagram: the machine as one block with its data ports, beside
// the "Diagrams" palette. The window holds the machine's editor window,
// hidden until the block is double-clicked. Closing the editor closes this
// window; closing this window asks the visible editor first and deletes the
// machine with its editor.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    // Deletes the machines still held, so that their editors write their
    // settings also when the program is ended from outside.
    ~MainWindow() override;

    Ui_MainWindow *form() const { return ui_; }
    QGraphicsScene *scene() { return &scene_; }
    const QMap<int, GraphicStateMachine *> &machines() const { return machines_; }

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void SL_BringOnTop();
    void SL_View(ViewCommand command, QPointF pos);

private:
    void createPalette();
    void createConnections();
    int firstFreeId() const;

    Ui_MainWindow *ui_;
    QGraphicsScene scene_;
    QMap<int, GraphicStateMachine *> machines_;
};

#endif
