#ifndef ORV_EDITOR_PALETTEBUTTON_H
#define ORV_EDITOR_PALETTEBUTTON_H

#include "GraphicItems/EditorCommon.h"

#include <QPushButton>

// One entry of the palette: pressing it, with any mouse button, drags the
// kind of element it creates. A canvas recognises the drag by its source
// being a palette button and reads the kind from it; the drag carries no
// data of its own. The button is never shown pressed and never clicked.
class PaletteButton : public QPushButton
{
    Q_OBJECT
public:
    PaletteButton(const QIcon &icon, const QString &text, EditorItemId itemId, QWidget *parent = nullptr);

    EditorItemId itemId() const { return itemId_; }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    const EditorItemId itemId_;
};

#endif
