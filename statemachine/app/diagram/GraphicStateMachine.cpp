/*
 * Ties an editor window to its block in the scene: each data model the editor reports replaces the
 * whole set of ports, which are children of the block and so move with it. The scene must outlive
 * this object, because the destructor deletes the block itself, and a scene destroyed earlier
 * would already have deleted it.
 */
#include "app/diagram/GraphicStateMachine.h"

#include "app/diagram/DataItem.h"
#include "app/diagram/StateMachineItem.h"
#include "app/window/FsmEditor.h"

#include "Common/DataModel.h"
#include "Common/EditorPreferences.h"

#include <QGraphicsScene>

namespace {

// Space between neighbouring ports.
const int PortGap = 3;

} // namespace

GraphicStateMachine::GraphicStateMachine(QPointF position, FsmEditor *editor, QGraphicsScene *scene,
                                         QObject *parent)
    : QObject(parent),
      editor_(editor),
      scene_(scene),
      block_(new StateMachineItem(this))
{
    scene_->addItem(block_);
    block_->setPos(position);
    connect(editor_, &FsmEditor::SI_FsmEditor, this, &GraphicStateMachine::SL_DataModel);
}

GraphicStateMachine::~GraphicStateMachine()
{
    // The ports are the block's children and go with it.
    delete block_;
    delete editor_;
}

bool GraphicStateMachine::canClose()
{
    // The order matters: maybeSave is not called for a hidden editor, so that one closes without a
    // question.
    return editor_->isHidden() || editor_->maybeSave();
}

void GraphicStateMachine::showEditor()
{
    editor_->show();
    editor_->raise();
}

void GraphicStateMachine::deleteDataItems()
{
    // Deleting an item also takes it out of its parent and the scene. The list is cleared
    // afterwards so that the next report does not delete the same ports again.
    for (DataItem *port : ports_)
        delete port;
    ports_.clear();
}

void GraphicStateMachine::SL_DataModel(const DataModel *dataModel)
{
    deleteDataItems();
    // A null model leaves the block without ports.
    if (!dataModel)
        return;
    const int size = EditorPreferences::instance()->machineBlockSize_;
    const int height = EditorPreferences::instance()->portArrowWidth_;
    const int pitch = height + PortGap;
    const int side = size / 2;
    // Each run of ports is centred on the middle of its side; the local
    // variables have no port.
    const struct
    {
        const AttributeList &list;
        bool vertical; // on the left or right side, else on the top or bottom
        int edge;
        int direction;
        double rotation;
    } runs[] = {
        {dataModel->inputs_, true, -side, DataItem::In, 0},
        {dataModel->outputs_, true, side, DataItem::Out, 0},
        {dataModel->inputEvents_, false, -side, DataItem::In, 90},
        {dataModel->outputEvents_, false, side, DataItem::Out, 90},
    };
    for (const auto &run : runs) {
        const int count = run.list.size();
        // The centre of the first port. With a height of 10 and a gap of 3, three ports give 5 +
        // (3 - 9 - 30) / 2 = -13, so they stand at -13, 0 and 13; a single port stands at 0.
        const int first = height / 2 + (PortGap - PortGap * count - count * height) / 2;
        for (int i = 0; i < count; ++i) {
            const int along = first + i * pitch;
            auto *port = new DataItem(i, QString::fromLatin1(run.list.at(i).alias.c_str()), this, run.direction,
                                      run.rotation, block_);
            // Positions are relative to the block's centre, since the block is the port's parent.
            port->setPos(run.vertical ? QPointF(run.edge, along) : QPointF(along, run.edge));
            ports_.push_back(port);
        }
    }
}
