#ifndef DESIGNER_WINDOW_ELEMENTSTREEWIDGET_H
#define DESIGNER_WINDOW_ELEMENTSTREEWIDGET_H

#include <QList>
#include <QMap>
#include <QWidget>

class Element;
class Frame;
class ListToolbar;
class QTreeWidgetItem;
class TypedObject;
class Ui_ElementsTreeWidget;

// The frame as the one top-level row and its elements as children, in the
// frame's order, following the frame's signals. Several elements may be
// selected; the frame row never together with elements, and it is selected
// whenever nothing else is. It never changes the panel: its toolbar holds
// the window's undoable actions.
class ElementsTreeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ElementsTreeWidget(QWidget *parent = nullptr);
    ~ElementsTreeWidget() override;

    ListToolbar *toolbar() const;
    // Once per panel: fills the tree and follows the frame from then on.
    void setFrame(Frame *frame);
    // One object (the frame or an element); a row already selected keeps
    // the selection as it is.
    void setSelection(TypedObject *object);
    // Exactly these objects; emits only when that cannot be shown.
    void setSelection(const QList<TypedObject *> &objects);
    QList<TypedObject *> selectedObjects() const;

signals:
    // The selected rows may have changed: read selectedObjects().
    void selectionChanged();

private slots:
    void updateName(const QString &name);
    void updateSelection();
    void addElement(Element *element);
    void deleteElement(Element *element);
    void moveElementUp(Element *element);
    void moveElementDown(Element *element);

private:
    QTreeWidgetItem *newRow(TypedObject *object) const;
    void moveRow(Element *element, int step);

    Ui_ElementsTreeWidget *ui_;
    Frame *frame_ = nullptr;
    QTreeWidgetItem *frameItem_ = nullptr;
    QMap<TypedObject *, QTreeWidgetItem *> objectItems_;
};

#endif
