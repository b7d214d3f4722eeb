/*
 * Drives one socket through a small state machine in which startLoggerAndWait() is the entry for
 * each step. Check tries to connect once; when no server answers, loggerError() moves to Launch
 * and schedules the entry again. Launch starts the program and retries until finishWait() ends the
 * wait. The check and launch steps block in a nested event loop, so socket and timer slots run
 * while they wait. Stop uses no such wait: the socket's signals lead it to its end.
 */
#include "app/logger/LoggerStarter.h"

#include "app/logger/LogMessage.h"

#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QtDebug>

namespace {

// Launch attempts come 500 ms after the step begins, then 100 ms after each refusal.
const int FirstLaunchAttemptMs = 500;
const int RetryMs = 100;
const int FirstStopAttemptMs = 100;

// A stale socket file answers "refused": no logger serves it either.
bool noServer(QLocalSocket::LocalSocketError err)
{
    return err == QLocalSocket::ServerNotFoundError || err == QLocalSocket::ConnectionRefusedError;
}

} // namespace

LoggerStarter::LoggerStarter(const QString &program, const QString &serverName, int mode, int timeLimit,
                             QObject *parent)
    : QObject(parent),
      program_(program),
      serverName_(serverName),
      socket_(new QLocalSocket(this)),
      timeLimit_(timeLimit),
      state_(mode == StopMode ? Stop : Check)
{
    connect(socket_, &QLocalSocket::connected, this, &LoggerStarter::loggerIsAvailable);
    connect(socket_, &QLocalSocket::errorOccurred, this, &LoggerStarter::loggerError);
    limit_.setSingleShot(true);
    connect(&limit_, &QTimer::timeout, this, &LoggerStarter::timeout);
}

void LoggerStarter::notifyDone()
{
    emit done();
}

void LoggerStarter::settle()
{
    settled_ = true;
    notifyDone();
}

void LoggerStarter::startLoggerAndWait()
{
    switch (state_) {
    case Check:
        checkStep();
        break;
    case Launch:
        launchStep();
        break;
    case Stop:
        QTimer::singleShot(FirstStopAttemptMs, this, &LoggerStarter::tryConnect);
        break;
    default:
        notifyDone();
        break;
    }
}

void LoggerStarter::checkStep()
{
    finished_ = false;
    QTimer::singleShot(0, this, &LoggerStarter::tryConnect);
    waitUntilFinished();
    // Both flags were set during the wait: connected_ by finishWait(), a move to Launch by
    // loggerError().
    if (connected_) {
        qDebug("Logger is already ON");
        settle();
    } else if (state_ == Launch) {
        // loggerError has scheduled the launch.
        qDebug("Logger is not alreay ON try to launch");
    } else {
        // Still in Check and not connected: an error other than "no server" came, so nothing is
        // launched.
        qDebug("Logger check failed: %s", qPrintable(socket_->errorString()));
        settle();
    }
}

void LoggerStarter::launchStep()
{
    finished_ = false;
    failed_ = false;
    QTimer::singleShot(FirstLaunchAttemptMs, this, &LoggerStarter::tryConnect);
    // An argument list, never a command line: the server name reaches the
    // program as it is.
    if (QProcess::startDetached(program_, {serverName_}, QDir::currentPath())) {
        // Seconds to milliseconds: a limit of 5 fires after 5000 ms.
        if (timeLimit_ > 0)
            limit_.start(timeLimit_ * 1000);
        waitUntilFinished();
    }
    // The limit must not fire after the wait, where timeout() would reset connected_.
    limit_.stop();
    launchEnded_ = true;
    if (connected_)
        qDebug("Logger is ON");
    else
        qDebug("Logger is OFF");
    settle();
}

void LoggerStarter::tryConnect()
{
    // The first attempt is scheduled before the program starts, so it is still pending when the
    // start fails; it is dropped here.
    if (state_ == Launch && launchEnded_)
        return;
    socket_->connectToServer(serverName_, QIODevice::ReadWrite);
}

void LoggerStarter::loggerIsAvailable()
{
    if (state_ == Check || state_ == Launch)
        finishWait(true);
    else if (state_ == Stop)
        sendStopRequest();
}

void LoggerStarter::loggerError(QLocalSocket::LocalSocketError err)
{
    // Errors after the outcome (the logger went away later) change nothing.
    if (settled_)
        return;
    if (!noServer(err)) {
        // The waiting step reports and ends itself.
        if (wait_) {
            failed_ = true;
            finishWait(false);
        } else {
            // Without a wait, as in Stop, no step is there to settle the outcome.
            settle();
        }
        return;
    }
    switch (state_) {
    case Check:
        state_ = Launch;
        finishWait(false);
        // The zero timer runs the launch from a fresh event instead of inside the socket's error
        // signal.
        QTimer::singleShot(0, this, &LoggerStarter::startLoggerAndWait);
        break;
    case Launch:
        // Each refusal schedules just one new attempt, and none once the launch has its answer.
        if (!launchEnded_ && !failed_)
            QTimer::singleShot(RetryMs, this, &LoggerStarter::tryConnect);
        break;
    default:
        qDebug("Logger is already stopped");
        settle();
        break;
    }
}

void LoggerStarter::timeout()
{
    finishWait(false);
}

void LoggerStarter::sendStopRequest()
{
    // The outcome is known now: the logger's going away is no error.
    settled_ = true;
    const LogMessage request = LogMessage::stopRequest();
    if (request.writeTo(socket_) != qint64(request.length) + 8)
        qDebug("Error while stopping Logger");
    QEventLoop loop;
    // Connected before the disconnect, so that the change of state is not missed.
    connect(socket_, &QLocalSocket::stateChanged, &loop, [&loop](QLocalSocket::LocalSocketState state) {
        if (state == QLocalSocket::UnconnectedState)
            loop.quit();
    });
    socket_->disconnectFromServer();
    // The socket may already be closed here; its signal would then be past and exec() would not
    // return.
    if (socket_->state() != QLocalSocket::UnconnectedState)
        loop.exec();
    qDebug("Logger is OFF");
    notifyDone();
}

void LoggerStarter::waitUntilFinished()
{
    if (finished_)
        return;
    QEventLoop loop;
    wait_ = &loop;
    loop.exec();
    wait_ = nullptr;
}

void LoggerStarter::finishWait(bool connected)
{
    finished_ = true;
    connected_ = connected;
    // Without a running loop only the outcome is recorded, and waitUntilFinished() then returns at
    // once.
    if (wait_)
        wait_->quit();
}
