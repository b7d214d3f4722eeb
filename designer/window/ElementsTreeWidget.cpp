/*
 * Mirrors a frame and its elements as rows of a tree and reports which of them are selected.
 * setFrame builds the rows and connects to the frame, whose signals then add, delete, move or
 * rename one row at a time. objectItems_ ties each object to its row and has to change together
 * with the tree. A selection made in the tree passes through updateSelection and leaves as
 * selectionChanged, while setSelection blocks that signal so that its caller is not called back.
 */
#include "window/ElementsTreeWidget.h"

#include "types/Resources.h"

#include "Elements/Element.h"
#include "GUI/Frame.h"

#include "ui_ElementsTreeWidget.h"

ElementsTreeWidget::ElementsTreeWidget(QWidget *parent) : QWidget(parent), ui_(new Ui_ElementsTreeWidget)
{
    ui_->setupUi(this);
    connect(ui_->treeWidget, &QTreeWidget::itemSelectionChanged, this, &ElementsTreeWidget::updateSelection);
}

ElementsTreeWidget::~ElementsTreeWidget()
{
    delete ui_;
}

ListToolbar *ElementsTreeWidget::toolbar() const
{
    return ui_->toolbar;
}

QTreeWidgetItem *ElementsTreeWidget::newRow(TypedObject *object) const
{
    auto *item = new QTreeWidgetItem;
    item->setText(0, Resources::instance()->label(object));
    item->setIcon(0, Resources::instance()->icon(object->type()));
    return item;
}

void ElementsTreeWidget::setFrame(Frame *frame)
{
    // The pointers to the rows are dropped before clear deletes the rows themselves.
    objectItems_.clear();
    frameItem_ = nullptr;
    ui_->treeWidget->clear();
    frame_ = frame;
    if (!frame)
        return;
    frameItem_ = newRow(frame);
    ui_->treeWidget->addTopLevelItem(frameItem_);
    // Must precede the loop: addElement finds its parent row through this map and does nothing
    // without it.
    objectItems_.insert(frame, frameItem_);
    for (Element *element : frame->elements())
        addElement(element);
    connect(frame, &TypedObject::nameChanged, this, &ElementsTreeWidget::updateName);
    connect(frame, &Frame::elementAdded, this, &ElementsTreeWidget::addElement);
    connect(frame, &Frame::elementRemoved, this, &ElementsTreeWidget::deleteElement);
    connect(frame, &Frame::elementMovedUp, this, &ElementsTreeWidget::moveElementUp);
    connect(frame, &Frame::elementMovedDown, this, &ElementsTreeWidget::moveElementDown);
    ui_->treeWidget->expandAll();
    ui_->treeWidget->setCurrentItem(frameItem_);
}

void ElementsTreeWidget::addElement(Element *element)
{
    QTreeWidgetItem *parent = objectItems_.value(frame_);
    if (!parent)
        return;
    QTreeWidgetItem *item = newRow(element);
    parent->addChild(item);
    objectItems_.insert(element, item);
    connect(element, &TypedObject::nameChanged, this, &ElementsTreeWidget::updateName);
}

void ElementsTreeWidget::deleteElement(Element *element)
{
    // The entry leaves the map before the row is deleted; an element without a row gives null,
    // which delete ignores.
    delete objectItems_.take(element);
}

void ElementsTreeWidget::moveElementUp(Element *element)
{
    moveRow(element, -1);
}

void ElementsTreeWidget::moveElementDown(Element *element)
{
    moveRow(element, +1);
}

void ElementsTreeWidget::moveRow(Element *element, int step)
{
    QTreeWidgetItem *item = objectItems_.value(element);
    if (!item || !frameItem_)
        return;
    const bool selected = item->isSelected();
    const int index = frameItem_->indexOfChild(item);
    // The target index counts without the moved row. Moving C down in A, B, C, D takes it from
    // index 2, leaves A, B, D and inserts it at 3, after D. The frame must signal only moves that
    // stay within its list, since insertChild ignores an index out of range.
    frameItem_->takeChild(index);
    frameItem_->insertChild(index + step, item);
    // Taking the row out dropped its selection; like a click, this leaves
    // it the only selected row.
    if (selected)
        ui_->treeWidget->setCurrentItem(item);
}

void ElementsTreeWidget::updateName(const QString &)
{
    // One slot serves the frame and all elements, so the sender tells whose label to build again.
    auto *object = qobject_cast<TypedObject *>(sender());
    if (QTreeWidgetItem *item = objectItems_.value(object))
        item->setText(0, Resources::instance()->label(object));
}

void ElementsTreeWidget::updateSelection()
{
    const QList<QTreeWidgetItem *> rows = ui_->treeWidget->selectedItems();
    if (frame_ && rows.size() > 1) {
        // The frame row never stays selected together with elements.
        const QString frameLabel = Resources::instance()->label(frame_);
        for (QTreeWidgetItem *row : rows) {
            if (row->text(0) == frameLabel) {
                row->setSelected(false);
                break;
            }
        }
    }
    // Selecting the frame row makes the tree signal again and runs this slot nested, so one click
    // can emit selectionChanged more than once.
    if (ui_->treeWidget->selectedItems().isEmpty() && frameItem_)
        ui_->treeWidget->setCurrentItem(frameItem_);
    emit selectionChanged();
}

void ElementsTreeWidget::setSelection(TypedObject *object)
{
    QTreeWidgetItem *item = objectItems_.value(object);
    if (!item) {
        // Not blocked: updateSelection falls back to the frame row and listeners hear of it.
        ui_->treeWidget->clearSelection();
        return;
    }
    if (item->isSelected())
        return;
    // Blocks this widget's signals, not the tree's: updateSelection still runs and keeps its rules
    // about the frame row.
    const QSignalBlocker blocker(this);
    ui_->treeWidget->clearSelection();
    item->setSelected(true);
}

void ElementsTreeWidget::setSelection(const QList<TypedObject *> &objects)
{
    {
        const QSignalBlocker blocker(this);
        ui_->treeWidget->clearSelection();
        for (TypedObject *object : objects) {
            if (QTreeWidgetItem *item = objectItems_.value(object))
                item->setSelected(true);
        }
    }
    // Outside the blocker's scope on purpose. If one of two objects has no row, 1 differs from 2,
    // the selection is cleared, the frame row takes over and selectionChanged goes out.
    if (ui_->treeWidget->selectedItems().size() != objects.size())
        ui_->treeWidget->clearSelection();
}

QList<TypedObject *> ElementsTreeWidget::selectedObjects() const
{
    QList<TypedObject *> objects;
    // A search by value through the map; a row it does not hold would give a null entry.
    for (QTreeWidgetItem *row : ui_->treeWidget->selectedItems())
        objects << objectItems_.key(row, nullptr);
    return objects;
}
