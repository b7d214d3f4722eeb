#include "link/ConsoleView.h"

#include <QScrollBar>

ConsoleView::ConsoleView(QWidget *parent) : QPlainTextEdit(parent)
{
}

void ConsoleView::resizeEvent(QResizeEvent *event)
{
    // The scroll bar still counts the lines of the old size here.
    QScrollBar *bar = verticalScrollBar();
    const bool atEnd = bar->value() == bar->maximum();
    QPlainTextEdit::resizeEvent(event);
    if (atEnd)
        bar->setValue(bar->maximum());
}
