#ifndef DESIGNER_LINK_CONSOLE_H
#define DESIGNER_LINK_CONSOLE_H

#include <QString>
#include <QStringList>
#include <QWidget>

class QTimer;

namespace Ui {
class Console;
}

// The debug console of a played panel: one line per value that an input
// port receives and per error of the simulation link, as plain text. Keeps
// the latest MaximumLines lines. New lines are shown together a moment
// later: a link that sends thousands of values a second would otherwise
// spend its time in the text view. At its last line the view follows the
// newest line, also when the window changes its size; scrolled up, it stays
// on the lines shown.
class Console : public QWidget
{
    Q_OBJECT

public:
    static const int MaximumLines = 10000;

    explicit Console(QWidget *parent = nullptr);
    ~Console() override;

    // Every line of the view; those still waiting are not in it yet.
    QString text() const;

public slots:
    void reportError(QString msg);
    // The port line of the InputPort that sent the signal; nothing when the
    // sender is no input port.
    void printValue(int value);
    void printValue(bool value);
    void printValue(qreal value);
    void printValue(QString value);

private:
    void printPortLine(const QString &value);
    void appendLine(const QString &line);
    // Called by the timer that appendLine starts.
    void showWaitingLines();

    Ui::Console *ui_;
    QTimer *showTimer_;
    // At most MaximumLines: older ones would leave the view at once.
    QStringList waiting_;
    bool hasLines_ = false;
};

#endif
