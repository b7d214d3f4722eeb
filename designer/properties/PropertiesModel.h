#ifndef DESIGNER_PROPERTIES_PROPERTIESMODEL_H
#define DESIGNER_PROPERTIES_PROPERTIESMODEL_H

#include <QAbstractTableModel>
#include <QList>
#include <QMetaProperty>

class GUI;
class QUndoStack;
class TypedObject;

// The properties of one panel object, one row each (name, value). Every
// edit is a property command on the undo stack; the table refreshes on
// every change signal of the object and every move of the undo stack,
// whatever caused them.
class PropertiesModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    PropertiesModel(GUI *gui, TypedObject *object, QUndoStack *undoStack, QObject *parent = nullptr);

    TypedObject *object() const { return object_; }
    QMetaProperty property(int row) const { return properties_.value(row); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Whether the row is a port's name, which the table takes whole, when
    // its editor closes: a name typed halfway may be another port's.
    bool isPortName(int row) const;
    // Why the row does not take the value, given or typed into its cell: a
    // text that is no number of the property's kind, a real that is not
    // finite, a port name that another port of the direction has. Empty
    // when it is taken.
    QString refusal(int row, const QVariant &value) const;

signals:
    // At every value the table takes: which limit a number was brought to,
    // which other values of the object the edit moved and which elements a
    // frame's new size moved or made smaller, empty when none was.
    void limitNote(const QString &note);
    // An edit that the model does not take, and why (refusal).
    void refused(const QString &reason);

private slots:
    void updateData();

private:
    GUI *gui_;
    TypedObject *object_;
    QUndoStack *undoStack_;
    QList<QMetaProperty> properties_;
};

#endif
