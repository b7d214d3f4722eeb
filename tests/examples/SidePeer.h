#ifndef ORV_TESTS_SIDEPEER_H
#define ORV_TESTS_SIDEPEER_H

#include <QByteArray>
#include <QString>

// A program's end of an example side's link, played with plain socket calls:
// what it does not take stays unread in the kernel, as it does for a
// program that ends (a QLocalSocket would read it into its buffer).
class SidePeer
{
public:
    SidePeer() = default;
    SidePeer(const SidePeer &) = delete;
    SidePeer &operator=(const SidePeer &) = delete;
    ~SidePeer();

    bool connectTo(const QString &path);
    bool send(const QByteArray &bytes);
    // The next size bytes; fewer when the side sent no more within timeoutMs.
    QByteArray take(int size, int timeoutMs);
    // Whether bytes of the side wait within timeoutMs; reads none of them.
    bool awaitUnread(int timeoutMs);
    void close();

private:
    int socket_ = -1;
};

#endif
