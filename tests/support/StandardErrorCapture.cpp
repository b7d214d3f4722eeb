/*
 * Points descriptor 2 at a temporary file and keeps a duplicate of the old target, which marks the
 * capture as valid and lets the destructor put stderr back.
 */
#include "StandardErrorCapture.h"

#include <unistd.h>

#include <cstdio>

namespace OrvTest {

StandardErrorCapture::StandardErrorCapture()
{
    if (!file_.open())
        return;
    // Text still buffered belongs to the old stderr, so it goes out before the switch.
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    if (saved_ >= 0 && dup2(file_.handle(), STDERR_FILENO) < 0) {
        close(saved_);
        saved_ = -1;
    }
}

StandardErrorCapture::~StandardErrorCapture()
{
    if (!isValid())
        return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
}

QByteArray StandardErrorCapture::text()
{
    std::fflush(stderr);
    QFile written(file_.fileName());
    return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
}

} // namespace OrvTest
