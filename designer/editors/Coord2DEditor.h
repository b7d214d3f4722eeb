#ifndef DESIGNER_EDITORS_COORD2DEDITOR_H
#define DESIGNER_EDITORS_COORD2DEDITOR_H

#include "Common/Coord2D.h"

#include <QLineEdit>

// Edits a position or a size as "x, y"; the table takes the value when the
// editing ends.
class Coord2DEditor : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(Coord2D pointProperty READ pointProperty WRITE setPointProperty USER true)

public:
    explicit Coord2DEditor(QWidget *parent);

    Coord2D pointProperty() const { return point_; }
    void setPointProperty(const Coord2D &point);

    static QString pointText(const Coord2D &point);

private slots:
    void updatePoint(const QString &text);

private:
    Coord2D point_;
};

#endif
