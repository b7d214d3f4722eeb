#ifndef DESIGNER_PROPERTIES_PROPERTIESDELEGATE_H
#define DESIGNER_PROPERTIES_PROPERTIESDELEGATE_H

#include <QStyledItemDelegate>

// The value column of the property table: an editor by the property's type,
// and the short text of each value. What is chosen in an editor (from a
// drop-down, a dialog, a button, or a number's step) is taken at once; what
// is typed only when the editor closes, so that undo and redo, which close
// it first without taking it, undo and redo the edits before it. An editor whose
// text its cell cannot take is not closed but by Escape: Return, Tab and a
// click elsewhere in the window stop with the message that says why.
class PropertiesDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit PropertiesDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    QString displayText(const QVariant &value, const QLocale &locale) const override;

    // Why the cell of an open editor does not take what it holds (a text
    // typed that is no number of its kind, a real that is not finite, a
    // port name of another port); empty when it takes it.
    QString refusal(QWidget *editor) const;
    // Whether the editing may end, taking the editor's value: when the cell
    // does not take it, the message says why, the editor keeps it and the
    // focus, and the answer is false. Escape still drops it.
    bool mayEnd(QWidget *editor) const;

protected:
    // A focus change ends no editing that mayEnd refuses.
    bool eventFilter(QObject *object, QEvent *event) override;

signals:
    // Whether a cell editor holds typing that the table takes only when it
    // closes: Save and Exit take it first.
    void editPending(bool pending);

private slots:
    void updateData();
    void typed();
    void editorGone();

private:
    QWidget *editorFor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const;
};

#endif
