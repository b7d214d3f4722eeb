#include "editor/PaletteButton.h"

#include <QDrag>
#include <QMimeData>

PaletteButton::PaletteButton(const QIcon &icon, const QString &text, EditorItemId itemId, QWidget *parent)
    : QPushButton(icon, text, parent)
    , itemId_(itemId)
{
    // Flat and left-aligned, tinted blue under the mouse.
    setStyleSheet(QStringLiteral("QPushButton{    padding: 0px;    padding-left: 1px;    text-align: left;"
                                 "    background: transparent; }"
                                 "QPushButton:hover{    padding: 0px;    padding-left: 1px;    text-align: left;"
                                 "    background: rgba(0,0,255,40); }"));
}

void PaletteButton::mousePressEvent(QMouseEvent *)
{
    // The drop target reads the kind from the source; the result is the
    // target's business.
    auto *drag = new QDrag(this);
    drag->setMimeData(new QMimeData);
    drag->exec(Qt::MoveAction);
}
