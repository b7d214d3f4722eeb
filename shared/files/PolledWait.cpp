/*
 * Paces a caller's retry loop: after each failed try, goOn() either sleeps and lets it try again
 * or ends the wait with a reason, timed from construction.
 */
#include "files/PolledWait.h"

#include "files/StopRequest.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

namespace {

// Another run holds what a writer waits for only for a moment: a second is
// long.
const qint64 NoticeMs = 1000;
const unsigned long PollMs = 20;

} // namespace

PolledWait::PolledWait(qint64 boundMs, std::function<QString()> notice)
    : boundMs_(boundMs), notice_(std::move(notice))
{
    waited_.start();
}

bool PolledWait::goOn(QString *reason)
{
    // Comes before the bound, so a stop request wins when both apply.
    if (StopRequest::isRequested()) {
        stopped_ = true;
        StopRequest::noteWorkCut();
        *reason = QStringLiteral("the program was asked to end");
        return false;
    }
    // A bound of 0 gives up on the first call, before any sleep.
    if (waited_.elapsed() >= boundMs_) {
        *reason = QStringLiteral("it was still taken after %1 seconds").arg(boundMs_ / 1000);
        return false;
    }
    if (!said_ && waited_.elapsed() >= NoticeMs) {
        said_ = true;
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(notice_()));
        std::fflush(stderr);
    }
    QThread::msleep(PollMs);
    return true;
}
