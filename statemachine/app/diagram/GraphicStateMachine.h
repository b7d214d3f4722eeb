#ifndef ORV_APP_DIAGRAM_GRAPHICSTATEMACHINE_H
#define ORV_APP_DIAGRAM_GRAPHICSTATEMACHINE_H

#include <QObject>
#include <QPointF>

#include <vector>

class DataItem;
class DataModel;
class FsmEditor;
class QGraphicsScene;
class StateMachineItem;

// One machine of the system diagram: its editor window and its block with
// one port per input, output and event of the data model that the editor
// last reported. Owns both: deleting it removes the block from the scene
// and deletes the editor window.
class GraphicStateMachine : public QObject
{
    Q_OBJECT
public:
    // The block is centred on position; the ports follow the editor's first
    // report of its data model.
    GraphicStateMachine(QPointF position, FsmEditor *editor, QGraphicsScene *scene, QObject *parent = nullptr);
    ~GraphicStateMachine() override;

    // True when the editor is hidden; else the editor's question whether
    // its unsaved changes may be given up.
    bool canClose();
    void showEditor();
    void deleteDataItems();

    FsmEditor *editor() const { return editor_; }
    StateMachineItem *block() const { return block_; }
    const std::vector<DataItem *> &ports() const { return ports_; }

private slots:
    void SL_DataModel(const DataModel *dataModel);

private:
    FsmEditor *editor_;
    QGraphicsScene *scene_;
    StateMachineItem *block_;
    std::vector<DataItem *> ports_;
};

#endif
