#include "files/BoundedRead.h"
#include "files/GeneratedFiles.h"
#include "files/LandingLocks.h"
#include "files/StopRequest.h"

#include "ChildProcess.h"
#include "NonRegularFiles.h"
#include "StandardErrorCapture.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "WaitFor.h"

#include <QDir>
#include <QLockFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const char LandingLock[] = ".orv-landing.lock";
const char StagingLock[] = ".orv-staging-0123456789abcdef.lock";

// What QLockFile writes into a lock, for a process that is gone.
QByteArray goneProcessLock()
{
    return QByteArray("999999999\nOrvane\n") + QSysInfo::machineHostName().toUtf8() + '\n';
}

// Older than a minute, and than QLockFile's default time for a stale lock.
bool makeOld(const QString &path)
{
    struct timeval old[2] = {{1000, 0}, {1000, 0}};
    return ::utimes(QFile::encodeName(path).constData(), old) == 0;
}

// A write of one in-process run is bounded as a program's: a lock's path
// read by mistake (a named pipe) would hold it for ever.
const int WriteBoundMs = 15000;

// Writes files in a child within the bound; what the child says of it: "1"
// when written, else "0|<failure>|<failed path>|<error string>".
QString writeInChild(GeneratedFiles &files, const std::function<void()> &before = nullptr)
{
    const OrvTest::ChildResult result = OrvTest::runInChild(
        [&files, &before] {
            if (before)
                before();
            if (files.write())
                std::fprintf(stderr, "1");
            else
                std::fprintf(stderr, "0|%d|%s|%s", int(files.failure()), qPrintable(files.failedPath()),
                             qPrintable(files.errorString()));
        },
        WriteBoundMs);
    return result.exited && result.exitCode == 0 ? QString::fromLocal8Bit(result.standardError)
                                                 : QStringLiteral("child failed: ") + result.standardError;
}

// What a run that cannot take the lock of folder says of it.
QString lockHolder(const QLockFile *held)
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (!held || !held->getLockInfo(&pid, &host, &application))
        return QStringLiteral("a file that names no process");
    return QStringLiteral("by %1, process %2").arg(application).arg(pid);
}

QString waitLine(const QString &folder, const QString &holder)
{
    return QStringLiteral("%1: Waiting to put the files in place in \"%2\": its lock \"%3\" is taken (%4)")
        .arg(QCoreApplication::applicationName(), folder, LandingLocks::lockPath(folder), holder);
}

// Leaves free descriptors below the limit of open files, which it lowers.
bool leaveFreeDescriptors(int free)
{
    int limit = 0;
    for (int unused = 0; unused < free; ++limit) {
        if (::fcntl(limit, F_GETFD) == -1 && errno == EBADF)
            ++unused;
    }
    const rlimit lowered = {rlim_t(limit), rlim_t(limit)};
    return setrlimit(RLIMIT_NOFILE, &lowered) == 0;
}

// Every file below folder, relative to it, sorted.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    const QDir root(folder);
    for (const QFileInfo &info : root.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        files << info.fileName() + (info.isDir() ? QStringLiteral("/") : QString());
        if (info.isDir()) {
            for (const QString &inner : filesBelow(info.filePath()))
                files << info.fileName() + QLatin1Char('/') + inner;
        }
    }
    files.sort();
    return files;
}

// The staging folders and the locks that a run makes beside its files.
bool isTemporary(const QString &entry)
{
    static const QRegularExpression temporary(QStringLiteral("(^|/)\\.orv-(staging-|landing\\.lock)"));
    return temporary.match(entry).hasMatch();
}

QStringList temporariesBelow(const QString &folder)
{
    QStringList found = filesBelow(folder);
    found.erase(std::remove_if(found.begin(), found.end(), [](const QString &entry) { return !isTemporary(entry); }),
                found.end());
    return found;
}

// Leaves in folder what a run killed while it wrote its files leaves: its
// staging folder with a file written aside, and the lock of its process,
// which is gone.
bool leaveKilledRun(const QString &folder)
{
    const QStringList before = filesBelow(folder);
    const OrvTest::ChildResult result = OrvTest::runInChild([&folder] {
        GeneratedFiles files;
        files.add(folder + QStringLiteral("/small.h"), "small");
        files.add(folder + QStringLiteral("/large.h"), QByteArray(4096, 'x'));
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit = {1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        files.write();
    });
    const QStringList after = filesBelow(folder);
    return result.signaled && result.signal == SIGXFSZ
           && std::any_of(after.cbegin(), after.cend(),
                          [&before](const QString &entry) { return isTemporary(entry) && !before.contains(entry); });
}

// Writes count files into folder and its sub folder rounds times over, those
// of the sub folder first when subFirst; the exit status is the number of
// failed rounds, each named on stderr.
void writeRounds(const QString &folder, int rounds, int count, bool subFirst = false)
{
    alarm(120);
    int failed = 0;
    for (int round = 0; round < rounds; ++round) {
        GeneratedFiles files;
        files.addFolder(folder + QStringLiteral("/sub"));
        for (int i = 0; i < count; ++i) {
            const QByteArray bytes = QByteArray::number(round) + ' ' + QByteArray::number(::getpid());
            const QString top = folder + QStringLiteral("/f%1.h").arg(i);
            const QString sub = folder + QStringLiteral("/sub/f%1.c").arg(i);
            files.add(subFirst ? sub : top, bytes);
            files.add(subFirst ? top : sub, bytes);
        }
        if (!files.write()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(files.failedPath()), qPrintable(files.errorString()));
            ++failed;
        }
    }
    std::fflush(stderr);
    std::_Exit(failed);
}

} // namespace

class TestGeneratedFiles : public QObject
{
    Q_OBJECT
private slots:
    void writesEveryFile();
    void failedOpenWritesNothing_data();
    void failedOpenWritesNothing();
    void missingFolderIsNotMade();
    void folderPathMadeFromTheTop();
    void failedWriteKeepsOldFiles_data();
    void failedWriteKeepsOldFiles();
    void manyFilesFewOpen();
    void killedRunsLeftoversGo_data();
    void killedRunsLeftoversGo();
    void liveRunsFilesStay();
    void leftoversGoInEveryFolderOfTheTree_data();
    void leftoversGoInEveryFolderOfTheTree();
    void noFreeDescriptorLeavesNoStagingFolder();
    void stagingFolderThatStaysKeepsItsLock();
    void twoWritersAtOnce();
    void locksTakenInTheOrderOfTheFolders();
    void landingWaitsForTheLockOfEveryFolder();
    void landingGivesUpAtTheBound_data();
    void landingGivesUpAtTheBound();
    void permissionsAndLinks_data();
    void permissionsAndLinks();
};

void TestGeneratedFiles::writesEveryFile()
{
    QTemporaryDir dir;
    GeneratedFiles files;
    QVERIFY(OrvTest::writeFile(dir.filePath("a.h"), "old"));
    files.add(dir.filePath("a.h"), "first");
    files.addFolder(dir.filePath("sub"));
    files.add(dir.filePath("sub/b.c"), "b");
    files.add(dir.filePath("a.h"), "second"); // replaces the first content
    QVERIFY(files.contains(dir.filePath("a.h")));
    QVERIFY(!files.contains(dir.filePath("c.c")));

    QVERIFY2(files.write(), qPrintable(files.errorString()));
    QCOMPARE(files.failure(), GeneratedFiles::NoFailure);
    QCOMPARE(filesBelow(dir.path()), QStringList({"a.h", "sub/", "sub/b.c"}));
    QCOMPARE(OrvTest::readFile(dir.filePath("a.h")), QByteArray("second"));
    QCOMPARE(OrvTest::readFile(dir.filePath("sub/b.c")), QByteArray("b"));
}

void TestGeneratedFiles::failedOpenWritesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<QString>("name");   // where the thing stands in the folder where the files land
    QTest::addColumn<QString>("reason");

    for (const QString &kind : OrvTest::NonRegular::kinds()) {
        const QString reason = QStringLiteral("it is a %1, not a regular file").arg(kind);
        QTest::addRow("%s", qPrintable(kind)) << kind << false << "blocked.c" << reason;
        QTest::addRow("%s through a link", qPrintable(kind)) << kind << true << "blocked.c" << reason;
        // QLockFile reads a lock that it finds there: a pipe would hold it.
        QTest::addRow("%s as the landing lock", qPrintable(kind)) << kind << false << LandingLock << reason;
        QTest::addRow("%s as the landing lock, through a link", qPrintable(kind))
            << kind << true << LandingLock << reason;
    }
    QTest::newRow("landing lock above the limit")
        << "file above the limit" << false << LandingLock << BoundedRead::tooLarge(BoundedRead::MaxFileBytes + 1);
}

// Something other than a regular file at a path that the run would write (a
// device, a pipe, a socket, a folder, or a link to one), or where it would
// take its landing lock: no file is put in place, the folders made for the
// others go again and the thing stays.
void TestGeneratedFiles::failedOpenWritesNothing()
{
    QFETCH(QString, kind);
    QFETCH(bool, linked);
    QFETCH(QString, name);
    QFETCH(QString, reason);
    if (kind == QLatin1String("character device") && ::geteuid() != 0)
        QSKIP("only root makes a device node");
    QTemporaryDir dir;
    QVERIFY(OrvTest::writeFile(dir.filePath("a.h"), "old"));
    const QString thing = dir.filePath("thing");
    if (kind == QLatin1String("file above the limit")) {
        QFile large(thing);
        QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(BoundedRead::MaxFileBytes + 1));
    } else {
        QVERIFY(OrvTest::NonRegular::make(kind, thing));
    }
    const QString blocked = dir.filePath(name);
    if (linked)
        QVERIFY(QFile::link(thing, blocked));
    else
        QVERIFY(QFile::rename(thing, blocked));
    const QString target = linked ? thing : blocked;
    const QString identity = OrvTest::NonRegular::identity(target);
    const QStringList before = filesBelow(dir.path());
    GeneratedFiles files;
    files.add(dir.filePath("a.h"), "new");
    files.addFolder(dir.filePath("sub"));
    files.add(dir.filePath("sub/b.c"), "b");
    files.add(dir.filePath("blocked.c"), "c");

    // The lock's folder is said as the files' paths name it, and the lock
    // with it.
    const QString expected =
        name == QLatin1String(LandingLock)
            ? QStringLiteral("0|%1|%2|its lock \"%3\" is refused (%4)")
                  .arg(int(GeneratedFiles::LockFailure))
                  .arg(dir.path(), blocked, reason)
            : QStringLiteral("0|%1|%2|%3").arg(int(GeneratedFiles::OpenFailure)).arg(blocked, reason);
    QCOMPARE(writeInChild(files), expected);
    QCOMPARE(filesBelow(dir.path()), before);
    QCOMPARE(OrvTest::NonRegular::identity(target), identity);
    QCOMPARE(OrvTest::readFile(dir.filePath("a.h")), QByteArray("old"));
}

// Only added folders are made: a file in another missing folder fails in its
// turn, and nothing is written nor made.
void TestGeneratedFiles::missingFolderIsNotMade()
{
    QTemporaryDir dir;
    GeneratedFiles files;
    files.add(dir.filePath("absent/a.h"), "a");
    files.addFolder(dir.filePath("absent/sub"));
    files.add(dir.filePath("absent/sub/b.c"), "b");

    QVERIFY(!files.write());
    QCOMPARE(files.failure(), GeneratedFiles::OpenFailure);
    QCOMPARE(files.failedPath(), dir.filePath("absent/a.h"));
    QCOMPARE(filesBelow(dir.path()), QStringList());
}

void TestGeneratedFiles::failedWriteKeepsOldFiles_data()
{
    QTest::addColumn<bool>("killed");
    QTest::newRow("failed") << false;
    QTest::newRow("killed") << true;
}

// The missing folders above a path are made from the top down, and go again
// when a file fails.
void TestGeneratedFiles::folderPathMadeFromTheTop()
{
    QTemporaryDir dir;
    GeneratedFiles files;
    files.addFolderPath(dir.filePath("a/b/c"));
    files.add(dir.filePath("a/b/c/f.h"), "f");
    QVERIFY2(files.write(), qPrintable(files.errorString()));
    QCOMPARE(filesBelow(dir.path()), QStringList({"a/", "a/b/", "a/b/c/", "a/b/c/f.h"}));

    QVERIFY(QDir(dir.filePath("a")).removeRecursively());
    QVERIFY(QDir().mkdir(dir.filePath("blocked.h")));
    files.clear();
    files.addFolderPath(dir.filePath("a/b"));
    files.add(dir.filePath("a/b/f.h"), "f");
    files.add(dir.filePath("blocked.h"), "g");
    QVERIFY(!files.write());
    QCOMPARE(filesBelow(dir.path()), QStringList({"blocked.h/"}));
}

// A write cut short (a file size limit, as a full disk would), or the
// process killed there (by SIGXFSZ's default action), leaves every file as
// it was and no temporary file beside them.
void TestGeneratedFiles::failedWriteKeepsOldFiles()
{
    QFETCH(bool, killed);
    QTemporaryDir dir;
    const QString path = dir.filePath("a.h");
    QVERIFY(OrvTest::writeFile(path, "old"));
    QVERIFY(OrvTest::writeFile(dir.filePath("small.h"), "old small"));
    const OrvTest::ChildResult result = OrvTest::runInChild([&dir, &path, killed] {
        GeneratedFiles files;
        files.add(dir.filePath("small.h"), "small");
        files.addFolder(dir.filePath("sub"));
        files.add(path, QByteArray(4096, 'x'));
        std::signal(SIGXFSZ, killed ? SIG_DFL : SIG_IGN);
        const rlimit limit = {1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool written = files.write();
        std::fprintf(stderr, "%d %s", int(files.failure()), qPrintable(files.failedPath()));
        std::fflush(stderr);
        std::_Exit(written ? 1 : 0);
    });
    if (killed) {
        QVERIFY(!result.exited);
        QCOMPARE(result.signal, SIGXFSZ);
        // Only the folder, made before the files, and the run's temporaries
        // are left; the next run removes them.
        QVERIFY(!temporariesBelow(dir.path()).isEmpty());
        GeneratedFiles next;
        next.add(dir.filePath("small.h"), "old small");
        QVERIFY2(next.write(), qPrintable(next.errorString()));
        QCOMPARE(filesBelow(dir.path()), QStringList({"a.h", "small.h", "sub/"}));
    } else {
        QVERIFY(result.exited);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(QString::fromLocal8Bit(result.standardError),
                 QStringLiteral("%1 %2").arg(int(GeneratedFiles::WriteFailure)).arg(path));
        QCOMPARE(filesBelow(dir.path()), QStringList({"a.h", "small.h"}));
    }
    QCOMPARE(OrvTest::readFile(path), QByteArray("old"));
    QCOMPARE(OrvTest::readFile(dir.filePath("small.h")), QByteArray("old small"));
}

// Each file is closed once it is written aside: a run of many files needs
// few descriptors.
void TestGeneratedFiles::manyFilesFewOpen()
{
    QTemporaryDir dir;
    const OrvTest::ChildResult result = OrvTest::runInChild([&dir] {
        const rlimit limit = {32, 32};
        setrlimit(RLIMIT_NOFILE, &limit);
        writeRounds(dir.path(), 1, 100);
    });
    QVERIFY2(result.exited && result.exitCode == 0, result.standardError.constData());
    QCOMPARE(filesBelow(dir.path()).size(), 2 * 100 + 1);
    QCOMPARE(temporariesBelow(dir.path()), QStringList());
}

void TestGeneratedFiles::killedRunsLeftoversGo_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QByteArray>("bytes"); // of the file, or of a file in the folder

    const char *const names[] = {".orv-staging-0123456789abcdef", ".orv-staging-0123456789abcdef.lock",
                                 ".orv-staging-0123456789ABCDEF.lock", ".orv-staging-x.lock",
                                 "a.h.orv-staging-0123456789abcdef", ".orv-staging-0123456789abcdef.lock~"};
    for (const char *name : names) {
        QTest::addRow("file %s", name) << name << false << QByteArray("the user's\n");
        QTest::addRow("folder %s", name) << name << true << QByteArray("the user's\n");
    }
    // A lock of a process that is gone, and its folder, yet not of the
    // staging name.
    QTest::newRow("lock of another name")
        << ".orv-staging-0123456789abcdef0.lock" << false
        << QByteArray("999999999\nOrvane\n") + QSysInfo::machineHostName().toUtf8() + '\n';
}

// A run removes what a killed run left in the folders that it writes, and
// nothing else: a user's file or folder of a similar name stays.
void TestGeneratedFiles::killedRunsLeftoversGo()
{
    QFETCH(QString, name);
    QFETCH(bool, folder);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (folder)
        QVERIFY(QDir().mkdir(path) && OrvTest::writeFile(path + QStringLiteral("/inner"), bytes));
    else
        QVERIFY(OrvTest::writeFile(path, bytes));
    const QStringList users = filesBelow(dir.path());
    QVERIFY(leaveKilledRun(dir.path()));

    GeneratedFiles files;
    files.add(dir.filePath("small.h"), "small");
    QVERIFY2(files.write(), qPrintable(files.errorString()));
    QCOMPARE(filesBelow(dir.path()), QStringList(users) << "small.h");
    QCOMPARE(OrvTest::readFile(folder ? path + QStringLiteral("/inner") : path), bytes);
}

// The staging folder of a run that still lives (here: holds its lock) is
// never taken for a killed one's.
void TestGeneratedFiles::liveRunsFilesStay()
{
    QTemporaryDir dir;
    const QString live = dir.filePath(".orv-staging-0123456789abcdef");
    QLockFile lock(live + QStringLiteral(".lock"));
    QVERIFY(lock.tryLock(0));
    QVERIFY(QDir().mkdir(live) && OrvTest::writeFile(live + QStringLiteral("/0"), "staged"));
    // Older than QLockFile's default time for a stale lock, too.
    struct timeval old[2] = {{1000, 0}, {1000, 0}};
    QVERIFY(::utimes(QFile::encodeName(live + QStringLiteral(".lock")).constData(), old) == 0);

    GeneratedFiles files;
    files.add(dir.filePath("a.h"), "a");
    QVERIFY2(files.write(), qPrintable(files.errorString()));
    QCOMPARE(filesBelow(dir.path()),
             QStringList({".orv-staging-0123456789abcdef.lock", ".orv-staging-0123456789abcdef/",
                          ".orv-staging-0123456789abcdef/0", "a.h"}));
    QCOMPARE(OrvTest::readFile(live + QStringLiteral("/0")), QByteArray("staged"));
}

void TestGeneratedFiles::leftoversGoInEveryFolderOfTheTree_data()
{
    QTest::addColumn<QString>("lock");   // its name
    QTest::addColumn<QString>("holder"); // "killed run", "gone process", "live process", "nobody" (empty) or "user"
    QTest::addColumn<bool>("old");
    QTest::addColumn<bool>("folder");    // a staging folder of the lock's name made beside it
    QTest::addColumn<bool>("goes");

    QTest::newRow("staging folder of a killed run") << QString() << "killed run" << false << false << true;
    QTest::newRow("staging folder of a live run") << StagingLock << "live process" << true << true << false;
    QTest::newRow("empty staging lock, a minute old") << StagingLock << "nobody" << true << false << true;
    QTest::newRow("empty staging lock, just made") << StagingLock << "nobody" << false << false << false;
    QTest::newRow("empty staging lock, a minute old, beside a folder of its name")
        << StagingLock << "nobody" << true << true << false;
    QTest::newRow("the user's text in an old staging lock, beside a folder of its name")
        << StagingLock << "user" << true << true << false;
    QTest::newRow("landing lock of a gone process") << LandingLock << "gone process" << false << false << true;
    QTest::newRow("landing lock of a live run") << LandingLock << "live process" << true << false << false;
    QTest::newRow("empty landing lock, a minute old") << LandingLock << "nobody" << true << false << true;
    QTest::newRow("empty landing lock, just made") << LandingLock << "nobody" << false << false << false;
    QTest::newRow("the user's text in an old landing lock") << LandingLock << "user" << true << false << false;
}

// A run clears what killed runs left in every folder of its tree, also in
// one where none of its files lands (its files there did not change): the
// staging folder and lock of a process that is gone, an empty lock older than
// a minute with no folder beside it (a run killed before it wrote its id into
// the lock), and a landing lock of either kind. A live run's lock stays, and
// so does a user's file or folder of such a name.
void TestGeneratedFiles::leftoversGoInEveryFolderOfTheTree()
{
    QFETCH(QString, lock);
    QFETCH(QString, holder);
    QFETCH(bool, old);
    QFETCH(bool, folder);
    QFETCH(bool, goes);
    QTemporaryDir dir;
    const QString sub = dir.filePath("sub");
    QVERIFY(QDir().mkdir(sub));
    const QString lockPath = sub + QLatin1Char('/') + lock;
    QLockFile live(lockPath);
    if (holder == QLatin1String("killed run")) {
        QVERIFY(leaveKilledRun(sub));
    } else if (holder == QLatin1String("live process")) {
        QVERIFY(live.tryLock(0));
    } else {
        const QByteArray bytes = holder == QLatin1String("gone process") ? goneProcessLock()
                                 : holder == QLatin1String("user")       ? QByteArray("the user's\n")
                                                                         : QByteArray();
        QVERIFY(OrvTest::writeFile(lockPath, bytes));
    }
    if (folder) {
        const QString staging = lockPath.chopped(int(qstrlen(".lock")));
        QVERIFY(QDir().mkdir(staging) && OrvTest::writeFile(staging + QStringLiteral("/0"), "staged"));
    }
    if (old)
        QVERIFY(makeOld(lockPath));
    const QStringList before = filesBelow(dir.path());

    GeneratedFiles files;
    files.addFolderPath(sub);
    files.add(dir.filePath("a.h"), "a");
    QVERIFY2(files.write(), qPrintable(files.errorString()));
    QStringList expected = goes ? QStringList({"sub/"}) : before;
    expected.prepend("a.h");
    QCOMPARE(filesBelow(dir.path()), expected);
}

// A run that fails for want of a free descriptor, here once a file is staged
// beside b and the one of a cannot be opened, lists no folder: it removes
// what it staged by the names that it gave, and leaves no staging folder,
// above all none without its lock, which no later run would take for a
// killed run's.
void TestGeneratedFiles::noFreeDescriptorLeavesNoStagingFolder()
{
    QTemporaryDir dir;
    QVERIFY(QDir().mkdir(dir.filePath("a")) && QDir().mkdir(dir.filePath("b")));
    QVERIFY(OrvTest::writeFile(dir.filePath("b/x.h"), "") && OrvTest::writeFile(dir.filePath("a/y.h"), ""));
    // A run over the files first, which also lets the sanitizers check once
    // the calls of the writer that they keep checked: without a descriptor
    // they could not.
    GeneratedFiles files;
    files.add(dir.filePath("b/x.h"), "old");
    files.add(dir.filePath("a/y.h"), "old");
    QVERIFY2(files.write(), qPrintable(files.errorString()));
    files.add(dir.filePath("b/x.h"), "new");
    files.add(dir.filePath("a/y.h"), "new");
    // Each staging folder holds its lock open, and a file being staged takes
    // one more.
    const QString said = writeInChild(files, [] {
        QRandomGenerator::system()->generate();
        if (!leaveFreeDescriptors(2))
            std::_Exit(3);
    });
    QCOMPARE(
        said,
        QStringLiteral("0|%1|%2|Too many open files").arg(int(GeneratedFiles::OpenFailure)).arg(dir.filePath("a/y.h")));
    QCOMPARE(filesBelow(dir.path()), QStringList({"a/", "a/y.h", "b/", "b/x.h"}));
    QCOMPARE(OrvTest::readFile(dir.filePath("b/x.h")), QByteArray("old"));

    QVERIFY2(files.write(), qPrintable(files.errorString()));
    QCOMPARE(filesBelow(dir.path()), QStringList({"a/", "a/y.h", "b/", "b/x.h"}));
    QCOMPARE(OrvTest::readFile(dir.filePath("b/x.h")), QByteArray("new"));
}

// A staging folder that cannot go (here: a folder in it, which no run makes)
// keeps its lock, which then names the run that took it over; that run's
// process ends, and once the folder can go, the next run removes both.
void TestGeneratedFiles::stagingFolderThatStaysKeepsItsLock()
{
    QTemporaryDir dir;
    const QString staging = dir.filePath(".orv-staging-0123456789abcdef");
    QVERIFY(OrvTest::writeFile(staging + QStringLiteral(".lock"), goneProcessLock()));
    QVERIFY(QDir().mkpath(staging + QStringLiteral("/inner")) &&
            OrvTest::writeFile(staging + QStringLiteral("/0"), "0"));
    GeneratedFiles files;
    files.add(dir.filePath("a.h"), "a");
    QCOMPARE(writeInChild(files), QStringLiteral("1"));
    QCOMPARE(filesBelow(dir.path()),
             QStringList({".orv-staging-0123456789abcdef.lock", ".orv-staging-0123456789abcdef/",
                          ".orv-staging-0123456789abcdef/inner/", "a.h"}));

    QVERIFY(QDir().rmdir(staging + QStringLiteral("/inner")));
    QVERIFY2(files.write(), qPrintable(files.errorString()));
    QCOMPARE(filesBelow(dir.path()), QStringList{"a.h"});
}

// Two processes that write one tree at the same time, each file of the sub
// folder first in one of them, neither fail, nor wait for each other for
// ever, nor remove each other's files written aside; what stays is whole and
// without temporaries.
void TestGeneratedFiles::twoWritersAtOnce()
{
    QTemporaryDir dir;
    const int rounds = 10;
    const int count = 20;
    const OrvTest::ChildResult result = OrvTest::runInChild([&dir] {
        const pid_t other = fork();
        if (other == 0)
            writeRounds(dir.path(), rounds, count);
        alarm(120);
        const bool forked = other > 0;
        int failed = 0;
        {
            const OrvTest::ChildResult own =
                OrvTest::runInChild([&dir] { writeRounds(dir.path(), rounds, count, true); });
            failed += own.exited ? own.exitCode : 1;
            std::fprintf(stderr, "%s", own.standardError.constData());
        }
        int status = 0;
        if (!forked || waitpid(other, &status, 0) != other || !WIFEXITED(status))
            ++failed;
        else
            failed += WEXITSTATUS(status);
        std::fflush(stderr);
        std::_Exit(failed);
    });
    QVERIFY2(result.exited && result.exitCode == 0, result.standardError.constData());
    QCOMPARE(temporariesBelow(dir.path()), QStringList());
    QCOMPARE(filesBelow(dir.path()).size(), 2 * count + 1);
    const QByteArray last = OrvTest::readFile(dir.filePath("f0.h"));
    QVERIFY2(last.startsWith(QByteArray::number(rounds - 1) + ' '), last.constData());
}

// Two runs whose folders overlap, given in opposite orders, take their locks
// in one order. The first run's folders are a, c and b, the second's b and a;
// the test holds c's lock until the second run waits for a, which the first
// holds. Taken in the order given, the first would then hold a and c and wait
// for b, and the second hold b and wait for a: a third wait said (the
// first's, for b) is that circle, which the test then ends.
void TestGeneratedFiles::locksTakenInTheOrderOfTheFolders()
{
    QTemporaryDir dir;
    QStringList folders;
    for (const char *name : {"a", "b", "c"}) {
        folders << dir.filePath(name);
        QVERIFY(QDir().mkdir(folders.last()));
    }
    QLockFile held(LandingLocks::lockPath(folders[2]));
    QVERIFY(held.tryLock(0));
    // This process's: the test's lock and those of its two runs.
    const QString holder = lockHolder(&held);
    OrvTest::StandardErrorCapture printed;
    QVERIFY(printed.isValid());
    auto lines = [&printed] { return QString::fromLocal8Bit(printed.text()).split('\n', Qt::SkipEmptyParts); };
    GeneratedFiles firstFiles;
    for (const int folder : {0, 2, 1})
        firstFiles.add(folders[folder] + QStringLiteral("/first.h"), "first");
    GeneratedFiles secondFiles;
    for (const int folder : {1, 0})
        secondFiles.add(folders[folder] + QStringLiteral("/second.h"), "second");
    std::atomic<int> done{0};
    bool written[2] = {false, false};
    std::thread first([&] {
        written[0] = firstFiles.write();
        ++done;
    });
    OrvTest::waitFor([&] { return !lines().isEmpty(); }, 60000);
    std::thread second([&] {
        written[1] = secondFiles.write();
        ++done;
    });
    OrvTest::waitFor([&] { return done > 0 || lines().size() >= 2; }, 60000);
    held.unlock();
    OrvTest::waitFor([&] { return done == 2 || lines().size() >= 3; }, 60000);
    const QStringList said = lines();
    // Either wait gives up at once then.
    StopRequest::request(0);
    first.join();
    second.join();
    StopRequest::reset();
    QCOMPARE(said.mid(0, 2), QStringList({waitLine(folders[2], holder), waitLine(folders[0], holder)}));
    QVERIFY2(said.size() == 2, qPrintable("the runs took their locks in the order given, and each waited for a lock "
                                          "of the other:\n" + said.join('\n')));
    QVERIFY2(written[0] && written[1], qPrintable(firstFiles.errorString() + secondFiles.errorString()));
    for (const QString &folder : qAsConst(folders))
        QCOMPARE(OrvTest::readFile(folder + QStringLiteral("/first.h")), QByteArray("first"));
    QCOMPARE(temporariesBelow(dir.path()), QStringList());
}

// A run puts none of its files in place while another holds the landing lock
// of one of the folders where they land, and says once what it waits for,
// with the program's name, the folder as the run names it and the holder;
// once the lock goes, all of them land.
void TestGeneratedFiles::landingWaitsForTheLockOfEveryFolder()
{
    QTemporaryDir dir;
    const QString first = dir.filePath("a");
    const QString second = dir.filePath("b");
    QVERIFY(QDir().mkdir(first) && QDir().mkdir(second));
    QVERIFY(OrvTest::writeFile(first + QStringLiteral("/x.h"), "old"));
    QVERIFY(OrvTest::writeFile(second + QStringLiteral("/y.h"), "old"));
    QLockFile held(QFileInfo(second).canonicalFilePath() + QLatin1Char('/') + LandingLock);
    QVERIFY(held.tryLock(0));

    OrvTest::StandardErrorCapture printed;
    QVERIFY(printed.isValid());
    GeneratedFiles files;
    files.add(first + QStringLiteral("/x.h"), "new");
    files.add(second + QStringLiteral("/y.h"), "new");
    std::atomic<bool> done{false};
    bool written = false;
    std::thread writer([&] {
        written = files.write();
        done = true;
    });
    const QString waiting = waitLine(second, lockHolder(&held));
    const bool said = OrvTest::waitFor([&] { return done || printed.text().contains(": Waiting "); }, 60000);
    const QByteArray firstBytes = OrvTest::readFile(first + QStringLiteral("/x.h"));
    const QByteArray secondBytes = OrvTest::readFile(second + QStringLiteral("/y.h"));
    held.unlock();
    writer.join();
    QVERIFY2(said, printed.text().constData());
    QCOMPARE(firstBytes, QByteArray("old"));
    QCOMPARE(secondBytes, QByteArray("old"));
    QVERIFY2(written, qPrintable(files.errorString()));
    QCOMPARE(QString::fromLocal8Bit(printed.text()), waiting + QLatin1Char('\n'));
    QCOMPARE(OrvTest::readFile(first + QStringLiteral("/x.h")), QByteArray("new"));
    QCOMPARE(OrvTest::readFile(second + QStringLiteral("/y.h")), QByteArray("new"));
    QCOMPARE(temporariesBelow(dir.path()), QStringList());
}

void TestGeneratedFiles::landingGivesUpAtTheBound_data()
{
    QTest::addColumn<bool>("live"); // a run's lock, else a user's file of its name
    QTest::newRow("lock of a live run") << true;
    QTest::newRow("a user's file that names no process") << false;
}

// At the bound of its wait a run gives up: it puts none of its files in
// place, names the folder, its lock and what holds it, and leaves the lock
// as it was.
void TestGeneratedFiles::landingGivesUpAtTheBound()
{
    QFETCH(bool, live);
    QTemporaryDir dir;
    const QString lockPath = dir.filePath(LandingLock);
    QLockFile held(lockPath);
    if (live)
        QVERIFY(held.tryLock(0));
    else
        QVERIFY(OrvTest::writeFile(lockPath, "the user's\n"));
    const QByteArray lockBytes = OrvTest::readFile(lockPath);
    GeneratedFiles files;
    files.add(dir.filePath("a.h"), "a");

    const QString said = writeInChild(files, [] { LandingLocks::setWaitBound(2000); });
    const QString reason = QStringLiteral("its lock \"%1\" was still taken after 2 seconds (%2)")
                               .arg(lockPath, lockHolder(live ? &held : nullptr));
    // After the line that says the wait.
    QCOMPARE(said.split(QLatin1Char('\n')).last(),
             QStringLiteral("0|%1|%2|%3").arg(int(GeneratedFiles::LockFailure)).arg(dir.path(), reason));
    QCOMPARE(filesBelow(dir.path()), QStringList{LandingLock});
    QCOMPARE(OrvTest::readFile(lockPath), lockBytes);
}

void TestGeneratedFiles::permissionsAndLinks_data()
{
    QTest::addColumn<QString>("old"); // what stands at the path: nothing, a file, or a link to one
    QTest::addColumn<int>("mode");    // the old file's mode, or the umask where it is made
    QTest::addColumn<int>("expected");

    QTest::newRow("new file") << "nothing" << 022 << 0644;
    QTest::newRow("new file, private umask") << "nothing" << 077 << 0600;
    QTest::newRow("file") << "file" << 0640 << 0640;
    QTest::newRow("executable file") << "file" << 0755 << 0755;
    QTest::newRow("link to a file") << "link" << 0604 << 0604;
    QTest::newRow("link to a file elsewhere") << "link elsewhere" << 0600 << 0600;
    QTest::newRow("chain of links") << "chain" << 0640 << 0640;
    QTest::newRow("dangling link") << "dangling link" << 027 << 0640;
}

// A file keeps its permissions, a new one takes the umask's, and a link to a
// file stays a link while its target takes the bytes, as QSaveFile does:
// the file is written aside beside that target.
void TestGeneratedFiles::permissionsAndLinks()
{
    QFETCH(QString, old);
    QFETCH(int, mode);
    QFETCH(int, expected);
    QTemporaryDir dir;
    const QString tree = dir.filePath("tree");
    const QString elsewhere = dir.filePath("elsewhere");
    QVERIFY(QDir().mkdir(tree) && QDir().mkdir(elsewhere));
    const QString path = tree + QStringLiteral("/a.h");
    QString target = path;
    if (old == QLatin1String("link elsewhere") || old == QLatin1String("dangling link"))
        target = elsewhere + QStringLiteral("/target.h");
    else if (old != QLatin1String("file") && old != QLatin1String("nothing"))
        target = tree + QStringLiteral("/target.h");
    const bool made = old != QLatin1String("nothing") && old != QLatin1String("dangling link");
    if (made) {
        QVERIFY(OrvTest::writeFile(target, "old"));
        QVERIFY(::chmod(QFile::encodeName(target).constData(), mode_t(mode)) == 0);
    }
    if (old == QLatin1String("chain"))
        QVERIFY(QFile::link(target, tree + QStringLiteral("/middle.h")) && QFile::link("middle.h", path));
    else if (target != path)
        QVERIFY(QFile::link(target, path));

    GeneratedFiles files;
    files.add(path, "new");
    files.add(tree + QStringLiteral("/b.h"), "b");
    const mode_t umaskBefore = ::umask(made ? 022 : mode_t(mode));
    const bool written = files.write();
    ::umask(umaskBefore);
    QVERIFY2(written, qPrintable(files.errorString()));
    QCOMPARE(OrvTest::readFile(target), QByteArray("new"));
    QCOMPARE(QFileInfo(path).isSymLink(), target != path);
    struct stat status;
    QVERIFY(::stat(QFile::encodeName(target).constData(), &status) == 0);
    QCOMPARE(int(status.st_mode & 0777), expected);
    QCOMPARE(temporariesBelow(dir.path()), QStringList());
}

ORV_TEST_MAIN(TestGeneratedFiles)
#include "tst_generatedfiles.moc"
