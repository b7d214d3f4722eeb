#ifndef ORV_TESTS_CHANNELCASES_H
#define ORV_TESTS_CHANNELCASES_H

#include <QByteArray>
#include <QString>
#include <QVector>

namespace OrvTest {

// A channel that no local socket can ever have, with the reason that both
// programs give when they refuse it at start-up.
struct ImpossibleChannel
{
    QByteArray row;
    QString channel;
    QString reason;
};

// A channel that a simulation side may still serve: both programs wait for it.
struct WaitedChannel
{
    QByteArray row;
    QString channel;
    QString socketPath; // the path the programs name and connect to
    QString servedPath; // where a side listens: socketPath leads there
};

// The impossible channels: too long for a socket address, named as a folder,
// or a folder, file, device, named pipe, loop of symbolic links or a path
// through a file on disk, by an absolute name and by one in the temp folder.
// The fixtures go into a new folder of folder, which must lie in the temp
// folder. False when one cannot be made.
bool impossibleChannels(const QString &folder, QVector<ImpossibleChannel> *channels);

// The impossible channels as the rows of a QtTest table with the columns
// "channel" and "reason"; fails the test when a fixture cannot be made.
void addImpossibleChannelRows(const QString &folder);

// The waited channels: a path not there yet (absolute and in the temp
// folder), a socket file that no side serves any more, a symbolic link to a
// path not there yet. The fixtures go into a new folder of folder, which must
// lie in the temp folder. False when one cannot be made.
bool waitedChannels(const QString &folder, QVector<WaitedChannel> *channels);

} // namespace OrvTest

#endif
