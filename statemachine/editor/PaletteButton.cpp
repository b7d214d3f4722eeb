#include "editor/PaletteButton.h"

#include <QDrag>
#include <QMimeData>

PaletteButton::PaletteButton(const QIcon &icon, const QString &text, EditorItemId itemId, QWidget *parent)
    : QPushButton(icon, text, parent),
      itemId_(itemId)
{
    // Flat and left-aligned, tinted blue under the mouse. Qt 5 draws its
    // own frame, filled black, under a transparent button that names no
    // border: the sheet says there is none.
    setStyleSheet(QStringLiteral("QPushButton{    padding: 0px;    padding-left: 1px;    text-align: left;"
                                 "    background: transparent;    border: none; }"
                                 "QPushButton:hover{    padding: 0px;    padding-left: 1px;    text-align: left;"
                                 "    background: rgba(0,0,255,40);    border: none; }"));
}

void PaletteButton::mousePressEvent(QMouseEvent *)
{
    // The drop target reads the kind from the source; the result is the
    // target's business.
    auto *drag = new QDrag(this);
    drag->setMimeData(new QMimeData);
    drag->exec(Qt::MoveAction);
}
