#ifndef DESIGNER_LINK_CONSOLEVIEW_H
#define DESIGNER_LINK_CONSOLEVIEW_H

#include <QPlainTextEdit>

// The text view of the debug console. At its end it stays at its end when
// it changes its size, also when that changes how its lines wrap: a plain
// text view keeps its top line, which would leave a log view on old lines.
// Scrolled up, it keeps its top line.
class ConsoleView : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit ConsoleView(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;
};

#endif
