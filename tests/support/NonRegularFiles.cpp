/*
 * Makes sockets, pipes, device nodes and folders at given paths, and describes what stands at a
 * path so that two moments can be compared. The kind is a plain string: the names that kinds()
 * lists are the ones make() tests for, so a new kind has to be added to both. identity() describes
 * one path, and entries() uses it for whatever in a folder tree is not a regular file.
 */
#include "NonRegularFiles.h"

#include "TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace OrvTest {

namespace NonRegular {

namespace {

bool makeSocket(const QByteArray &name)
{
    sockaddr_un address = {};
    // The name must leave room for the ending zero, which the zeroed address supplies: where
    // sun_path has 108 bytes, a name of 107 passes and one of 108 is refused.
    if (name.size() >= int(sizeof(address.sun_path)))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    // The socket file stays after the socket is closed.
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

} // namespace

QStringList kinds()
{
    return {QStringLiteral("character device"), QStringLiteral("named pipe"), QStringLiteral("socket"),
            QStringLiteral("folder")};
}

QStringList kindsHere()
{
    QStringList here = kinds();
    if (::geteuid() != 0)
        here.removeOne(QStringLiteral("character device"));
    return here;
}

bool make(const QString &kind, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    if (kind == QLatin1String("character device"))
        return ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    if (kind == QLatin1String("named pipe"))
        return ::mkfifo(name.constData(), 0600) == 0;
    if (kind == QLatin1String("socket"))
        return makeSocket(name);
    if (kind == QLatin1String("folder"))
        return QDir().mkdir(path);
    return false;
}

bool makeZeroDevice(const QString &path)
{
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0444, makedev(1, 5)) == 0;
}

QString identity(const QString &path)
{
    struct stat status;
    // stat follows links, so a link whose target is gone counts as "nothing" too.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("nothing");
    return QStringLiteral("%1:%2 mode %3 device %4")
        .arg(status.st_dev)
        .arg(status.st_ino)
        .arg(status.st_mode, 0, 8)
        .arg(status.st_rdev);
}

QMap<QString, QByteArray> entries(const QString &folder)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        // The + 1 drops the slash, so folder must come without one at its end: "/t/a" and
        // "/t/a/b/c" give "b/c". isFile() follows links, hence the second test: a link is listed
        // by its target's identity and not by the target's bytes.
        entries.insert(path.mid(folder.size() + 1),
                       info.isFile() && !info.isSymLink() ? readFile(path) : identity(path).toUtf8());
    }
    return entries;
}

} // namespace NonRegular

} // namespace OrvTest
