#ifndef DESIGNER_EDITORS_GEOMETRYEDITOR_H
#define DESIGNER_EDITORS_GEOMETRYEDITOR_H

#include <QLineEdit>
#include <QRect>

// Edits a rectangle as "left, top, width, height"; the table takes the value
// when the editing ends.
class GeometryEditor : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QRect geometryProperty READ geometryProperty WRITE setGeometryProperty USER true)

public:
    explicit GeometryEditor(QWidget *parent);

    QRect geometryProperty() const { return geometry_; }
    void setGeometryProperty(const QRect &rect);

private slots:
    void updateGeometry(const QString &text);

private:
    QRect geometry_;
};

#endif
