/*
 * Answers the designer's prompts from lists and values that a test sets beforehand, without
 * showing anything. Messages, questions and dialogs are recorded as they come, while file, colour
 * and font prompts are only answered.
 */
#include "ScriptedPrompts.h"

#include <QDialog>

namespace LxTest {

void ScriptedPrompts::message(QWidget *, QMessageBox::Icon, const QString &title, const QString &text)
{
    boxes << title;
    messages << title + QStringLiteral(": ") + text;
}

int ScriptedPrompts::choose(QWidget *, const QString &title, const QString &text, const QStringList &, int, int)
{
    boxes << title;
    questions << title + QStringLiteral(": ") + text;
    // With answers 1 and 2 and answer 0, four questions get 1, 2, 0 and 0.
    return answers.isEmpty() ? answer : answers.takeFirst();
}

QString ScriptedPrompts::openFileName(QWidget *, const QString &, const QString &, const QString &)
{
    return opened.isEmpty() ? QString() : opened.takeFirst();
}

QString ScriptedPrompts::saveFileName(QWidget *, const QString &, const QString &, const QString &)
{
    return saved.isEmpty() ? QString() : saved.takeFirst();
}

QColor ScriptedPrompts::color(QWidget *, const QColor &, const QString &)
{
    return colour;
}

bool ScriptedPrompts::font(QWidget *, const QFont &, QFont *chosen)
{
    *chosen = chosenFont;
    return fontAccepted;
}

int ScriptedPrompts::exec(QDialog *dialog)
{
    // The dialog is not run: only its class name is noted, and the result comes back at once.
    dialogs << QString::fromLatin1(dialog->metaObject()->className());
    return dialogResult;
}

} // namespace LxTest
