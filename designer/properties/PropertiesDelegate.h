#ifndef DESIGNER_PROPERTIES_PROPERTIESDELEGATE_H
#define DESIGNER_PROPERTIES_PROPERTIESDELEGATE_H

#include <QStyledItemDelegate>

// The value column of the property table: an editor by the property's type
// that commits every change at once (a port's name only when the editor
// closes), and the short text of each value.
class PropertiesDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit PropertiesDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    QString displayText(const QVariant &value, const QLocale &locale) const override;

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
