#ifndef ORV_SIMULATION_MESSAGEFUNCTION_H
#define ORV_SIMULATION_MESSAGEFUNCTION_H

#include <QMessageBox>
#include <QString>

#include <functional>

// How the simulation's windows show a message box: the window that owns them
// passes its message seam, tests pass their answers. Answers the button that
// closed the box.
using MessageFunction =
    std::function<QMessageBox::StandardButton(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                              const QString &text, QMessageBox::StandardButtons buttons)>;

// A real modal box: what a window shows when it was given no function.
QMessageBox::StandardButton showMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                           const QString &text, QMessageBox::StandardButtons buttons);

#endif
