#include "SingleReadFifo.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace OrvTest {

SingleReadFifo::SingleReadFifo(const QString &path, const QByteArray &text) : path_(QFile::encodeName(path))
{
    if (::mkfifo(path_.constData(), 0600) != 0 || ::pipe2(stop_, O_CLOEXEC) != 0)
        return;
    // Linux opens a pipe for reading and writing at once without a partner;
    // the text waits in the pipe for its reader. The watch begins after this
    // open: every open that it sees is another's.
    writer_ = ::open(path_.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (writer_ < 0 || ::write(writer_, text.constData(), size_t(text.size())) != text.size())
        return;
    events_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (events_ < 0 || ::inotify_add_watch(events_, path_.constData(), IN_OPEN | IN_ACCESS | IN_CLOSE_NOWRITE) < 0)
        return;
    watcher_ = std::thread(&SingleReadFifo::watch, this);
}

SingleReadFifo::~SingleReadFifo()
{
    openedAgain();
    for (int fd : {writer_, events_, stop_[0], stop_[1]}) {
        if (fd >= 0)
            ::close(fd);
    }
}

bool SingleReadFifo::openedAgain()
{
    if (watcher_.joinable()) {
        const char stop = 0;
        while (::write(stop_[1], &stop, 1) < 0 && errno == EINTR) {
        }
        watcher_.join();
    }
    return state_ == OpenedAgain;
}

// The events of the opens made before the stop are queued already: they are
// taken before the watch ends.
void SingleReadFifo::watch()
{
    for (;;) {
        pollfd fds[2] = {{stop_[0], POLLIN, 0}, {events_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR)
            return;
        takeEvents();
        if (fds[0].revents != 0)
            return;
    }
}

void SingleReadFifo::takeEvents()
{
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t size = ::read(events_, buffer, sizeof buffer);
        if (size < 0 && errno == EINTR)
            continue;
        if (size <= 0)
            return;
        for (ssize_t at = 0; at < size;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            note(event->mask);
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
}

void SingleReadFifo::note(unsigned mask)
{
    if (state_ == Holding && (mask & (IN_ACCESS | IN_CLOSE_NOWRITE))) {
        state_ = OpenedAgain;
        closeWriter();
    } else if ((mask & IN_OPEN) && state_ == Serving) {
        // The first reader reads the text, then the end.
        state_ = Reading;
        closeWriter();
    } else if ((mask & IN_OPEN) && state_ == Reading) {
        state_ = OpenedAgain;
    } else if ((mask & IN_CLOSE_NOWRITE) && state_ == Reading) {
        hold();
    }
}

void SingleReadFifo::hold()
{
    state_ = Holding;
    writer_ = ::open(path_.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (writer_ >= 0)
        (void)::write(writer_, "\n", 1);
}

void SingleReadFifo::closeWriter()
{
    if (writer_ >= 0)
        ::close(writer_);
    writer_ = -1;
}

} // namespace OrvTest
