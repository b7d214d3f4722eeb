#ifndef DESIGNER_WINDOW_PALETTEWIDGET_H
#define DESIGNER_WINDOW_PALETTEWIDGET_H

#include "Common/Type.h"

#include <QList>
#include <QWidget>

class Ui_PaletteWidget;

// A titled, collapsible group of palette buttons, one per element type,
// ordered by display name; the title button shows and hides the buttons.
class PaletteWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PaletteWidget(const QString &title, QWidget *parent = nullptr);
    ~PaletteWidget() override;

    // Appends one button per display name (of several types with one
    // display name, the last in the list).
    void addTypes(const QList<Type> &types);

public slots:
    void toggleVisibility();

private:
    Ui_PaletteWidget *ui_;
};

#endif
