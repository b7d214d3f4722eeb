#ifndef ORV_TESTS_SINGLEREADFIFO_H
#define ORV_TESTS_SINGLEREADFIFO_H

#include <QByteArray>
#include <QString>

#include <thread>

namespace OrvTest {

// A named pipe that gives a text (at most the 64 KiB that a pipe holds) to
// the first open for reading, and tells whether it was opened for reading
// again. It is held open for writing until the first reader opens it, so that
// this open does not wait, and again once that reader closed it, with a byte
// in it: a later open completes at once, its read or close is seen (the watch
// may merge its open with the holder's own), and it then reads the end.
class SingleReadFifo
{
public:
    SingleReadFifo(const QString &path, const QByteArray &text);
    ~SingleReadFifo();
    SingleReadFifo(const SingleReadFifo &) = delete;
    SingleReadFifo &operator=(const SingleReadFifo &) = delete;

    // False when the pipe or its watch could not be made.
    bool isValid() const { return watcher_.joinable(); }
    // Ends the watch; whether the pipe was opened for reading again before
    // this call.
    bool openedAgain();

private:
    enum State { Serving, Reading, Holding, OpenedAgain };

    void watch();
    void takeEvents();
    void note(unsigned mask);
    void hold();
    void closeWriter();

    QByteArray path_;
    int writer_ = -1;
    int events_ = -1;
    int stop_[2] = {-1, -1};
    State state_ = Serving;
    std::thread watcher_;
};

} // namespace OrvTest

#endif
