#include "window/PaletteButton.h"

#include <QDrag>
#include <QMimeData>

namespace {

PaletteButton::DragRunner *dragRunner = nullptr;

} // namespace

PaletteButton::PaletteButton(const QIcon &icon, const QString &text, const Type &type, QWidget *parent)
    : QPushButton(icon, text, parent), type_(type)
{
    setStyleSheet(QStringLiteral("QPushButton{    padding: 0px;    padding-left: 1px;    text-align: left;    "
                                 "background: transparent; }QPushButton:hover{    padding: 0px;    padding-left: "
                                 "1px;    text-align: left;    background: rgb(0,0,255,40); }"));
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
