/*
 * Asks the user through Qt's message box and file dialogs, or through a replacement function where
 * one is installed. Each prompt looks at its replacement anew on every call, so installing or
 * clearing one takes effect from the next prompt on. The replacements are shared by the whole
 * program and stay until they are set again.
 */
#include "prompts/Prompts.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// Made on first use, so it can be set or read even while other static objects are still being
// built. It starts empty, which means the real box is shown.
Prompts::MessageFunction &messageFunction()
{
    static Prompts::MessageFunction function;
    return function;
}

Prompts::OpenFileFunction &openFileFunction()
{
    static Prompts::OpenFileFunction function;
    return function;
}

Prompts::SaveFileFunction &saveFileFunction()
{
    static Prompts::SaveFileFunction function;
    return function;
}

Prompts::FolderFunction &folderFunction()
{
    static Prompts::FolderFunction function;
    return function;
}

} // namespace

namespace Prompts {

QMessageBox::StandardButton message(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                    const QString &text, QMessageBox::StandardButtons buttons)
{
    if (messageFunction())
        return messageFunction()(parent, icon, title, text, buttons);
    QMessageBox box(icon, title, text, buttons, parent);
    // Texts carry names from documents: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString openFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)
{
    if (openFileFunction())
        return openFileFunction()(parent, caption, folder, filter);
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString saveFileName(QWidget *parent, const QString &caption, const QString &proposed, const QString &filter)
{
    if (saveFileFunction())
        return saveFileFunction()(parent, caption, proposed, filter);
    return QFileDialog::getSaveFileName(parent, caption, proposed, filter);
}

// Goes through saveFileName and message, so installed replacements answer both of its questions.
// With suffix "xml", "plan" becomes "plan.xml", while "plan.txt" is returned as given.
QString saveFileNameWithSuffix(QWidget *parent, const QString &caption, const QString &proposed,
                               const QString &suffix)
{
    QString path = saveFileName(parent, caption, proposed, QStringLiteral("*.") + suffix);
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    path += QLatin1Char('.') + suffix;
    // Only the lengthened name is checked here, because the file dialog has never seen it.
    if (!QFileInfo::exists(path))
        return path;
    const QString question = QCoreApplication::translate("Prompts", "%1 already exists.\nDo you want to replace it?")
                                 .arg(QFileInfo(path).fileName());
    // Any answer but Yes, Escape included, ends like a cancel, so callers need to test only for an
    // empty path.
    if (message(parent, QMessageBox::Warning, caption, question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return QString();
    return path;
}

QString folderName(QWidget *parent, const QString &caption, const QString &folder)
{
    if (folderFunction())
        return folderFunction()(parent, caption, folder);
    return QFileDialog::getExistingDirectory(parent, caption, folder);
}

void setMessageFunction(MessageFunction function)
{
    messageFunction() = std::move(function);
}

void setOpenFileFunction(OpenFileFunction function)
{
    openFileFunction() = std::move(function);
}

void setSaveFileFunction(SaveFileFunction function)
{
    saveFileFunction() = std::move(function);
}

void setFolderFunction(FolderFunction function)
{
    folderFunction() = std::move(function);
}

} // namespace Prompts
