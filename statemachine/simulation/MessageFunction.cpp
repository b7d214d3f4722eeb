/*
 * Runs a modal message box and returns the button that closed it, converted from exec()'s plain
 * int.
 */
#include "simulation/MessageFunction.h"

QMessageBox::StandardButton showMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                           const QString &text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
