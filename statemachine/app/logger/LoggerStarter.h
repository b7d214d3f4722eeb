#ifndef ORV_APP_LOGGER_LOGGERSTARTER_H
#define ORV_APP_LOGGER_LOGGERSTARTER_H

#include <QLocalSocket>
#include <QObject>
#include <QString>
#include <QTimer>

class QEventLoop;

// Makes sure the outside logger runs, or asks a running one to stop. To
// start, it connects to the logger's local server; when no one answers it
// starts the logger program detached, with the server name as its only
// argument, and tries to connect until the logger answers or the time limit
// has passed. To stop, it sends the stop record to a running logger. Either
// way done() follows once the outcome is settled; the debug output says
// which.
class LoggerStarter : public QObject
{
    Q_OBJECT
public:
    enum Mode { StartMode = 0, StopMode = 1 };
    enum State { Check = 0, Launch = 1, Stop = 2 };

    // timeLimit: seconds that the launch waits for the logger; 0 or less
    // waits without limit.
    LoggerStarter(const QString &program, const QString &serverName, int mode, int timeLimit,
                  QObject *parent = nullptr);

    void notifyDone();
    // A connection to the logger was made.
    bool isConnected() const { return connected_; }
    int state() const { return state_; }

signals:
    void done();

public slots:
    void startLoggerAndWait();

private slots:
    void tryConnect();
    void loggerIsAvailable();
    void loggerError(QLocalSocket::LocalSocketError err);
    void timeout();

private:
    void checkStep();
    void launchStep();
    void sendStopRequest();
    // Serves events until the current wait is over.
    void waitUntilFinished();
    void finishWait(bool connected);
    // The outcome is known: done() once.
    void settle();

    QString program_;
    QString serverName_;
    bool connected_ = false;
    bool finished_ = false;
    QLocalSocket *socket_;
    int timeLimit_;
    int state_;
    // The launch has given its answer: no further connection attempts.
    bool launchEnded_ = false;
    // A socket error other than "no server" ended the current wait.
    bool failed_ = false;
    bool settled_ = false;
    QEventLoop *wait_ = nullptr;
    QTimer limit_;
};

#endif
