#ifndef DESIGNER_LINK_CONSOLE_H
#define DESIGNER_LINK_CONSOLE_H

#include <QString>
#include <QWidget>

namespace Ui {
class Console;
}

// The debug console of a played panel: one line per value that an input
// port receives and per error of the simulation link, as plain text. Keeps
// the latest MaximumLines lines.
class Console : public QWidget
{
    Q_OBJECT

public:
    static const int MaximumLines = 10000;

    explicit Console(QWidget *parent = nullptr);
    ~Console() override;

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

    Ui::Console *ui_;
    bool hasLines_ = false;
};

#endif
