#include "EndlessFifo.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace OrvTest {

EndlessFifo::EndlessFifo(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    if (::mkfifo(name.constData(), 0600) != 0 || ::pipe2(stop_, O_CLOEXEC) != 0)
        return;
    // Linux opens a pipe for reading and writing at once without a partner.
    fifo_ = ::open(name.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fifo_ >= 0)
        writer_ = std::thread(&EndlessFifo::feed, this);
}

EndlessFifo::~EndlessFifo()
{
    if (writer_.joinable()) {
        const char stop = 0;
        while (::write(stop_[1], &stop, 1) < 0 && errno == EINTR) {
        }
        writer_.join();
    }
    for (int fd : {fifo_, stop_[0], stop_[1]}) {
        if (fd >= 0)
            ::close(fd);
    }
}

// Writes while the pipe has room, sleeps in poll() while it is full, and
// returns as soon as the stop pipe becomes readable.
void EndlessFifo::feed()
{
    static const char zeros[1 << 16] = {};
    for (;;) {
        pollfd fds[2] = {{stop_[0], POLLIN, 0}, {fifo_, POLLOUT, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR)
            return;
        if (fds[0].revents != 0)
            return;
        if (fds[1].revents & POLLOUT)
            (void)::write(fifo_, zeros, sizeof zeros);
    }
}

} // namespace OrvTest
