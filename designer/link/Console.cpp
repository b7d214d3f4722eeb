#include "link/Console.h"

#include "ui_Console.h"

#include "Ports/InputPort.h"

#include <QTextCursor>

Console::Console(QWidget *parent)
    : QWidget(parent), ui_(new Ui::Console)
{
    ui_->setupUi(this);
    ui_->textEdit->document()->setMaximumBlockCount(MaximumLines);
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
    // Inserted as plain text: simulation strings are not markup.
    QTextCursor cursor(ui_->textEdit->document());
    cursor.movePosition(QTextCursor::End);
    if (hasLines_)
        cursor.insertBlock();
    cursor.insertText(line);
    hasLines_ = true;
}
