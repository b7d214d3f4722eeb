#include "link/Console.h"

#include "ui_Console.h"

#include "Ports/InputPort.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTimer>

namespace {

// How long a new line waits at least before it is shown.
const int ShowDelayMs = 100;

// Where the view's top line starts: a cursor there moves with the text when
// older lines are dropped, and to the first line when its own is dropped.
// The scroll bar of a plain text view counts lines, wrapped ones included:
// its value is the line at the top.
QTextCursor topLineStart(QPlainTextEdit *view)
{
    const int line = view->verticalScrollBar()->value();
    const QTextBlock block = view->document()->findBlockByLineNumber(line);
    if (!block.isValid())
        return QTextCursor(view->document());
    QTextCursor cursor(block);
    const QTextLine start = block.layout()->lineAt(line - block.firstLineNumber());
    if (start.isValid())
        cursor.setPosition(block.position() + start.textStart());
    return cursor;
}

// The number of the line that holds the cursor.
int lineNumber(const QTextCursor &cursor)
{
    const QTextBlock block = cursor.block();
    const QTextLine line = block.layout()->lineForTextPosition(cursor.positionInBlock());
    return block.firstLineNumber() + (line.isValid() ? line.lineNumber() : 0);
}

} // namespace

Console::Console(QWidget *parent)
    : QWidget(parent), ui_(new Ui::Console), showTimer_(new QTimer(this))
{
    ui_->setupUi(this);
    // A plain text view drops its first lines and lays out only the new
    // ones: a line costs the same whether the console is full or not.
    ui_->textEdit->setMaximumBlockCount(MaximumLines);
    showTimer_->setSingleShot(true);
    showTimer_->setInterval(ShowDelayMs);
    connect(showTimer_, &QTimer::timeout, this, &Console::showWaitingLines);
}

Console::~Console()
{
    delete ui_;
}

QString Console::text() const
{
    return ui_->textEdit->toPlainText();
}

void Console::reportError(QString msg)
{
    appendLine(msg);
}

void Console::printValue(int value)
{
    printPortLine(QString::number(value));
}

void Console::printValue(bool value)
{
    printPortLine(value ? QStringLiteral("1") : QStringLiteral("0"));
}

void Console::printValue(qreal value)
{
    // As printf's "%g": six significant digits, the shorter notation.
    printPortLine(QString::asprintf("%g", value));
}

void Console::printValue(QString value)
{
    printPortLine(value);
}

void Console::printPortLine(const QString &value)
{
    const InputPort *port = qobject_cast<const InputPort *>(sender());
    if (!port)
        return;
    appendLine(QStringLiteral("Port: %1 value: %2").arg(port->name(), value));
}

void Console::appendLine(const QString &line)
{
    waiting_.append(line);
    if (waiting_.size() > MaximumLines)
        waiting_.removeFirst();
    if (!showTimer_->isActive())
        showTimer_->start();
}

void Console::showWaitingLines()
{
    showTimer_->stop();
    if (waiting_.isEmpty())
        return;
    QElapsedTimer clock;
    clock.start();
    // As a log view: at its end the view follows the newest line, scrolled
    // up it keeps the line at its top.
    QPlainTextEdit *view = ui_->textEdit;
    QScrollBar *bar = view->verticalScrollBar();
    const bool atEnd = bar->value() == bar->maximum();
    const QTextCursor top = topLineStart(view);
    // One edit for them all: the view lays out and paints once. Plain text:
    // simulation strings are not markup.
    const QString lines = waiting_.join(QLatin1Char('\n'));
    const bool replacesAll = waiting_.size() == MaximumLines;
    if (replacesAll) {
        // Cheaper than dropping each old line.
        view->setPlainText(lines);
    } else {
        QTextCursor cursor(view->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(hasLines_ ? QLatin1Char('\n') + lines : lines);
    }
    bar->setValue(atEnd ? bar->maximum() : replacesAll ? 0 : lineNumber(top));
    hasLines_ = true;
    waiting_.clear();
    // Under a flood of lines the view takes at most about a tenth of the time.
    showTimer_->setInterval(qMax(qint64(ShowDelayMs), clock.elapsed() * 9));
}
