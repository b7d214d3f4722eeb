/*
 * Passes each request to the matching Qt dialog, run modally, and returns the user's answer.
 * Callers reach the dialogs through current(), which prefers an installed object over the built-in
 * one. Both kinds of message box get their text through setShortenedText(), which bounds its
 * number of lines.
 */
#include "editors/Prompts.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QPushButton>

namespace {

// Only borrowed: the installed object must outlive its use, or be replaced by null before it goes.
Prompts *installed = nullptr;

// The lines of text that a box shows with its buttons on a screen 1000
// pixels high, also when each line wraps once.
const int ShownLines = 12;

// A text too long for the screen shows its first lines and its last, which
// may ask the box's question, and the whole of it in the box's details, which
// scroll.
void setShortenedText(QMessageBox *box, const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() <= ShownLines) {
        box->setText(text);
        return;
    }
    const int hidden = lines.size() - ShownLines;
    QStringList shown = lines.mid(0, ShownLines - 1);
    const QString more = hidden == 1 ? QCoreApplication::translate("Prompts", "... 1 more line in the details ...")
                                     : QCoreApplication::translate("Prompts", "... %1 more lines in the details ...")
                                           .arg(hidden);
    shown << more << lines.last();
    box->setText(shown.join(QLatin1Char('\n')));
    box->setDetailedText(text);
}

} // namespace

Prompts *Prompts::current()
{
    // Built on the first call, even when other prompts are installed.
    static Prompts real;
    return installed ? installed : &real;
}

void Prompts::install(Prompts *prompts)
{
    installed = prompts;
}

void Prompts::message(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    QMessageBox box(icon, title, QString(), QMessageBox::Ok, parent);
    setShortenedText(&box, text);
    box.exec();
}

int Prompts::choose(QWidget *parent, const QString &title, const QString &text, const QStringList &buttons,
                    int defaultButton, int escapeButton)
{
    QMessageBox box(QMessageBox::Question, title, QString(), QMessageBox::NoButton, parent);
    setShortenedText(&box, text);
    QList<QAbstractButton *> added;
    for (const QString &button : buttons)
        added << box.addButton(button, QMessageBox::ActionRole);
    // value() gives null for an index outside the list, so -1 sets no default button here and no
    // escape button below.
    box.setDefaultButton(qobject_cast<QPushButton *>(added.value(defaultButton)));
    box.setEscapeButton(added.value(escapeButton));
    box.exec();
    // The position in added is the answer, since the buttons were added in the caller's order. A
    // clicked button that is not in the list, or none, gives -1 and counts as escape.
    const int answer = added.indexOf(box.clickedButton());
    return answer < 0 ? escapeButton : answer;
}

QString Prompts::openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString Prompts::saveFileName(QWidget *parent, const QString &caption, const QString &file, const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, file, filter);
}

QColor Prompts::color(QWidget *parent, const QColor &initial, const QString &title)
{
    return QColorDialog::getColor(initial, parent, title, QColorDialog::ShowAlphaChannel);
}

bool Prompts::font(QWidget *parent, const QFont &initial, QFont *chosen)
{
    // On cancel getFont() returns the initial font, so *chosen is written either way and only the
    // result tells the two apart.
    bool ok = false;
    *chosen = QFontDialog::getFont(&ok, initial, parent);
    return ok;
}

int Prompts::exec(QDialog *dialog)
{
    return dialog->exec();
}
