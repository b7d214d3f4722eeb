#ifndef ORV_PROMPTS_PROMPTS_H
#define ORV_PROMPTS_PROMPTS_H

#include <QMessageBox>
#include <QString>

#include <functional>

// The one place through which the dialogs ask the user something outside
// their own form: message boxes and file choices. Tests (and runs without a
// display) install answers in place of the modal boxes.
namespace Prompts {

using MessageFunction =
    std::function<QMessageBox::StandardButton(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                              const QString &text, QMessageBox::StandardButtons buttons)>;
using FileFunction = std::function<QString(QWidget *parent, const QString &caption, const QString &folder,
                                           const QString &filter)>;
using OpenFileFunction = FileFunction;
using SaveFileFunction = FileFunction;
using FolderFunction = std::function<QString(QWidget *parent, const QString &caption, const QString &folder)>;

// Shows a message box; answers the button that closed it (Escape or closing
// the window gives the escape button's answer, as QMessageBox does).
QMessageBox::StandardButton message(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                    const QString &text, QMessageBox::StandardButtons buttons);

// Asks for an existing file to open; empty when the user cancelled.
QString openFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filter);

// Asks for the name of a file to write, proposing proposed (a name or a
// path); empty when the user cancelled.
QString saveFileName(QWidget *parent, const QString &caption, const QString &proposed, const QString &filter);

// Asks for the name of a file of the type suffix (without its dot) to write.
// A name given without a suffix gets this one; when the file of that name
// exists, the user is asked whether to replace it, since the file dialog
// asked about the name given only. Empty when the user cancelled or kept the
// file.
QString saveFileNameWithSuffix(QWidget *parent, const QString &caption, const QString &proposed,
                               const QString &suffix);

// Asks for an existing folder, starting in folder; empty when the user
// cancelled.
QString folderName(QWidget *parent, const QString &caption, const QString &folder);

// Replace the real boxes; an empty function brings them back.
void setMessageFunction(MessageFunction function);
void setOpenFileFunction(OpenFileFunction function);
void setSaveFileFunction(SaveFileFunction function);
void setFolderFunction(FolderFunction function);

} // namespace Prompts

#endif
