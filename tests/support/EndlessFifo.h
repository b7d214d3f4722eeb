#ifndef ORV_TESTS_ENDLESSFIFO_H
#define ORV_TESTS_ENDLESSFIFO_H

#include <QString>

#include <thread>

namespace OrvTest {

// A named pipe that gives zero bytes without end while the object lives: a
// thread keeps it full. The object holds the pipe open for reading and
// writing, so that neither the thread nor a reader ever waits in open(), and
// its end wakes the thread at once: the end of a test never waits for a
// reader.
class EndlessFifo
{
public:
    explicit EndlessFifo(const QString &path);
    ~EndlessFifo();
    EndlessFifo(const EndlessFifo &) = delete;
    EndlessFifo &operator=(const EndlessFifo &) = delete;

    // False when the pipe could not be made.
    bool isValid() const { return writer_.joinable(); }

private:
    void feed();

    int fifo_ = -1;
    int stop_[2] = {-1, -1};
    std::thread writer_;
};

} // namespace OrvTest

#endif
