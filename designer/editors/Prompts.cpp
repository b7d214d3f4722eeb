#include "editors/Prompts.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QPushButton>

namespace {

Prompts *installed = nullptr;

} // namespace

Prompts *Prompts::current()
{
    static Prompts real;
    return installed ? installed : &real;
}

void Prompts::install(Prompts *prompts)
{
    installed = prompts;
}

void Prompts::message(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

int Prompts::choose(QWidget *parent, const QString &title, const QString &text, const QStringList &buttons,
                    int defaultButton, int escapeButton)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QList<QAbstractButton *> added;
    for (const QString &button : buttons)
        added << box.addButton(button, QMessageBox::ActionRole);
    box.setDefaultButton(qobject_cast<QPushButton *>(added.value(defaultButton)));
    box.setEscapeButton(added.value(escapeButton));
    box.exec();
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
    bool ok = false;
    *chosen = QFontDialog::getFont(&ok, initial, parent);
    return ok;
}

int Prompts::exec(QDialog *dialog)
{
    return dialog->exec();
}
