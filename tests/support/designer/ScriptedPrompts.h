#ifndef LX_TESTS_SCRIPTEDPROMPTS_H
#define LX_TESTS_SCRIPTEDPROMPTS_H

#include "editors/Prompts.h"

#include <QList>

namespace LxTest {

// The designer's boxes and dialogs answered as a test says, each recorded;
// installed while the object lives.
class ScriptedPrompts : public Prompts
{
public:
    ScriptedPrompts() { install(this); }
    ~ScriptedPrompts() override { install(nullptr); }

    void message(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text) override;
    int choose(QWidget *parent, const QString &title, const QString &text, const QStringList &buttons,
               int defaultButton, int escapeButton) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &file, const QString &filter) override;
    QColor color(QWidget *parent, const QColor &initial, const QString &title) override;
    bool font(QWidget *parent, const QFont &initial, QFont *chosen) override;
    int exec(QDialog *dialog) override;

    // The title of every box and question, in order.
    QStringList boxes;
    // "<title>: <text>" of every message box, and of every question.
    QStringList messages;
    QStringList questions;
    // Answers to questions in turn; then answer for every further one.
    QList<int> answers;
    int answer = 0;
    // File dialogs' answers in turn; empty (cancel) when none is left.
    QStringList opened;
    QStringList saved;
    QColor colour;
    QFont chosenFont;
    bool fontAccepted = false;
    // The class names of the dialogs run, and what each returns.
    QStringList dialogs;
    int dialogResult = 0;
};

} // namespace LxTest

#endif
