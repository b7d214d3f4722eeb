#ifndef DESIGNER_EDITORS_PROMPTS_H
#define DESIGNER_EDITORS_PROMPTS_H

#include <QColor>
#include <QFont>
#include <QMessageBox>
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

// The designer's message boxes, file, colour and font dialogs and its own
// modal dialogs, in one place that tests replace: no modal box ever blocks a
// test. A box's text of many lines shows its first lines and its last, with
// the whole text in the box's details, so that the box and its buttons stay
// on the screen.
class Prompts
{
public:
    virtual ~Prompts() = default;

    // A box with one OK button.
    virtual void message(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text);
    // A question with the buttons in order; the index of the answer, or
    // escapeButton when the box is closed with Escape.
    virtual int choose(QWidget *parent, const QString &title, const QString &text, const QStringList &buttons,
                       int defaultButton, int escapeButton);
    // Empty when cancelled.
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter);
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &file, const QString &filter);
    // Invalid when cancelled.
    virtual QColor color(QWidget *parent, const QColor &initial, const QString &title);
    // False when cancelled.
    virtual bool font(QWidget *parent, const QFont &initial, QFont *chosen);
    // Runs a dialog modally; its result.
    virtual int exec(QDialog *dialog);

    // The prompts in use; the real dialogs unless a test installed others.
    static Prompts *current();
    // Null goes back to the real dialogs. Not owned.
    static void install(Prompts *prompts);
};

#endif
