#include "window/PaletteButton.h"

#include <QDrag>
#include <QMimeData>

namespace {

PaletteButton::DragRunner *dragRunner = nullptr;

} // namespace

PaletteButton::PaletteButton(const QIcon &icon, const QString &text, const Type &type, QWidget *parent)
    : QPushButton(icon, text, parent), type_(type)
{
    // A flat, left-aligned entry that turns translucent blue under the
    // pointer. Qt 5 paints a transparent button with a partial border (the
    // palette's underline) black: the entry sets its whole border itself.
    setStyleSheet(QStringLiteral(
        "QPushButton{    padding: 0px;    padding-left: 1px;    text-align: left;    background: transparent;    "
        "border: none;    border-bottom: 1px inset rgb(128,128,128); }"
        "QPushButton:hover{    padding: 0px;    padding-left: 1px;    text-align: left;    "
        "background: rgba(0,0,255,40);    border: none;    border-bottom: 1px inset rgb(128,128,128); }"));
}

void PaletteButton::setDragRunner(DragRunner *runner)
{
    dragRunner = runner;
}

void PaletteButton::mousePressEvent(QMouseEvent *)
{
    auto *mimeData = new QMimeData;
    mimeData->setText(type_.typeName);
    auto *drag = new QDrag(this);
    drag->setMimeData(mimeData);
    drag->setPixmap(icon().pixmap(16, 16, QIcon::Normal, QIcon::Off));
    if (dragRunner) {
        dragRunner->run(drag, Qt::MoveAction);
        delete drag;
    } else {
        // The drag deletes itself when it ends.
        drag->exec(Qt::MoveAction);
    }
}
