/*
 * Makes the fixtures and expected messages for channel names that must be refused and for those
 * worth waiting for. Each list starts with a new numbered folder, then puts files, links, pipes or
 * sockets there and appends rows that pair a channel with its expected reason or paths. A channel
 * without a leading slash is taken relative to the temp folder, so such rows expect the full path
 * there. The small helpers at the top build the refusal texts.
 */
#include "ChannelCases.h"

#include "NonRegularFiles.h"
#include "StaleSocket.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

namespace OrvTest {

namespace {

// A local socket address holds a path of up to 107 bytes.
const int MaxSocketPathBytes = 107;

QString tooLong(const QString &path)
{
    // The size is counted in encoded bytes, not characters, as the socket address limit is.
    return QStringLiteral("its socket path \"%1\" holds %2 bytes, at most 107 fit a local socket address")
        .arg(path)
        .arg(QFile::encodeName(path).size());
}

QString noSocket(const QString &path, const char *kind)
{
    return QStringLiteral("its socket path \"%1\" is %2, not a socket").arg(path, QLatin1String(kind));
}

// part is the plain file on the way, not the direct parent: for plain.txt/sub/channel it is
// plain.txt.
QString through(const QString &path, const QString &part)
{
    return QStringLiteral("its socket path \"%1\" leads through \"%2\", which is not a folder").arg(path, part);
}

QString loop(const QString &path)
{
    return QStringLiteral("its socket path \"%1\" leads through a loop of symbolic links").arg(path);
}

// A new folder in folder for one call's fixtures: a test's data function
// runs once per selection of its rows.
QString newRoot(const QString &folder, const char *name)
{
    // One counter serves both kinds of folder, so a number is not used twice in a process. When
    // mkdir fails the result is empty, which callers check before they make any fixture.
    static int calls = 0;
    const QString root = QStringLiteral("%1/%2-%3").arg(folder, QLatin1String(name)).arg(++calls);
    return QDir().mkdir(root) ? root : QString();
}

// folder's name relative to the temp folder; empty when it lies elsewhere.
QString inTempFolder(const QString &folder)
{
    // A path outside the temp folder comes out with leading "..", which cannot serve as a channel
    // name here.
    const QString relative = QDir(QDir::tempPath()).relativeFilePath(folder);
    return relative.startsWith(QLatin1String("..")) ? QString() : relative;
}

} // namespace

bool impossibleChannels(const QString &folder, QVector<ImpossibleChannel> *channels)
{
    const QString root = newRoot(folder, "impossible");
    const QString relativeRoot = inTempFolder(root);
    const QString file = root + QStringLiteral("/plain.txt");
    const QString self = root + QStringLiteral("/loop");
    const QString fifo = root + QStringLiteral("/fifo");
    // A device node of the fixture's own: a fault must not reach the system's.
    const QString device = root + QStringLiteral("/null");
    // The order matters: an empty root stops the chain before anything is written. The link's
    // target "loop" is relative, so it resolves beside the link, to the link itself.
    if (root.isEmpty() || relativeRoot.isEmpty() || !writeFile(file, "text") ||
        !QFile::link(QStringLiteral("loop"), self) || ::mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0)
        return false;

    const QString temp = QDir::tempPath() + QLatin1Char('/');
    // Bytes left for the name after the temp path. With "/tmp/" that is 107 - 5 = 102, so 103
    // letters c give 108 bytes, one too many. The last name has 52 characters of 2 bytes each in
    // UTF-8: 109 bytes with the path, though just 57 characters.
    const int room = MaxSocketPathBytes - QFile::encodeName(temp).size();
    for (const QString &channel : {QString(300, 'c'), QString(room + 1, 'c'),
                                   QString(room / 2 + 1, QChar(0xe9))}) // the limit is in bytes
        channels->append({"channel of " + QByteArray::number(channel.size()) + " characters", channel,
                          tooLong(temp + channel)});
    // The slash and 107 letters make 108 bytes, one over the limit.
    const QString absolute = "/" + QString(MaxSocketPathBytes, 'a');
    channels->append({"absolute channel too long", absolute, tooLong(absolute)});
    // Refused for their spelling, so no fixture is made for them, and the reason quotes the
    // channel itself instead of a socket path.
    for (const char *channel : {"sim/", ".", "..", "/tmp/sim/.", "sim/.."})
        channels->append({QByteArray("channel ") + channel, QLatin1String(channel),
                          QStringLiteral("\"%1\" names a folder, not a socket").arg(QLatin1String(channel))});

    const ImpossibleChannel onDisk[] = {
        {"temp folder, absolute", QDir::tempPath(), noSocket(QDir::tempPath(), "a folder")},
        {"system folder", "/usr", noSocket("/usr", "a folder")},
        {"folder in the temp folder", relativeRoot, noSocket(root, "a folder")},
        {"plain file, absolute", file, noSocket(file, "a file")},
        {"plain file in the temp folder", relativeRoot + "/plain.txt", noSocket(file, "a file")},
        {"named pipe", fifo, noSocket(fifo, "a named pipe")},
        {"below a plain file", file + "/channel", through(file + "/channel", file)},
        {"below a plain file in the temp folder", relativeRoot + "/plain.txt/sub/channel",
         through(file + "/sub/channel", file)},
        {"symbolic link to itself", self, loop(self)},
        {"below a symbolic link to itself", self + "/x", loop(self + "/x")}};
    for (const ImpossibleChannel &channel : onDisk)
        channels->append(channel);
    // Only root makes a device node.
    if (NonRegular::make(QStringLiteral("character device"), device))
        channels->append({"device", device, noSocket(device, "a device")});
    return true;
}

void addImpossibleChannelRows(const QString &folder)
{
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("reason");
    QVector<ImpossibleChannel> channels;
    // On failure QVERIFY leaves this function before a row is added.
    QVERIFY(impossibleChannels(folder, &channels));
    for (const ImpossibleChannel &channel : channels)
        QTest::newRow(channel.row) << channel.channel << channel.reason;
}

bool waitedChannels(const QString &folder, QVector<WaitedChannel> *channels)
{
    const QString root = newRoot(folder, "waited");
    const QString relativeRoot = inTempFolder(root);
    const QString stale = root + QStringLiteral("/stale");
    const QString link = root + QStringLiteral("/link");
    const QString target = root + QStringLiteral("/target");
    // The link's target is not created, so the link dangles until a side listens there.
    if (root.isEmpty() || relativeRoot.isEmpty() || !leaveStaleSocket(stale) || !QFile::link(target, link))
        return false;
    // Just names: nothing is made at these two paths, as their absence is the case under test.
    const QString later = root + QStringLiteral("/later");
    const QString laterInTemp = root + QStringLiteral("/later-in-temp");
    channels->append({"not there yet", later, later, later});
    channels->append({"not there yet, in the temp folder", relativeRoot + "/later-in-temp", laterInTemp,
                      laterInTemp});
    // Left by a finished simulation side.
    channels->append({"stale socket", stale, stale, stale});
    // The one row whose two paths differ: the programs name the link, while the side listens at
    // its target.
    channels->append({"symbolic link to a path not there yet", link, link, target});
    return true;
}

} // namespace OrvTest
