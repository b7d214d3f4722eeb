#include "files/GeneratedFiles.h"

#include "ChildProcess.h"
#include "NonRegularFiles.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>

namespace {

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
    for (const QString &kind : OrvTest::NonRegular::kinds()) {
        QTest::addRow("%s", qPrintable(kind)) << kind << false;
        QTest::addRow("%s through a link", qPrintable(kind)) << kind << true;
    }
}

// Something other than a regular file at the last path (a device, a pipe, a
// socket, a folder, or a link to one): no file is put in place, the folders
// made for the others go again and the thing stays.
void TestGeneratedFiles::failedOpenWritesNothing()
{
    QFETCH(QString, kind);
    QFETCH(bool, linked);
    if (kind == QLatin1String("character device") && ::geteuid() != 0)
        QSKIP("only root makes a device node");
    QTemporaryDir dir;
    QVERIFY(OrvTest::writeFile(dir.filePath("a.h"), "old"));
    const QString thing = dir.filePath("thing");
    QVERIFY(OrvTest::NonRegular::make(kind, thing));
    if (linked)
        QVERIFY(QFile::link(thing, dir.filePath("blocked.c")));
    else
        QVERIFY(QFile::rename(thing, dir.filePath("blocked.c")));
    const QString target = linked ? thing : dir.filePath("blocked.c");
    const QString identity = OrvTest::NonRegular::identity(target);
    const QStringList before = filesBelow(dir.path());
    GeneratedFiles files;
    files.add(dir.filePath("a.h"), "new");
    files.addFolder(dir.filePath("sub"));
    files.add(dir.filePath("sub/b.c"), "b");
    files.add(dir.filePath("blocked.c"), "c");

    QVERIFY(!files.write());
    QCOMPARE(files.failure(), GeneratedFiles::OpenFailure);
    QCOMPARE(files.failedPath(), dir.filePath("blocked.c"));
    QCOMPARE(files.errorString(), QStringLiteral("it is a %1, not a regular file").arg(kind));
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
        // Only the folder, made before the files, is left.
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

ORV_TEST_MAIN(TestGeneratedFiles)
#include "tst_generatedfiles.moc"
