#include "Common/CodeGenerator/GeneratedFiles.h"

#include "ChildProcess.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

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
    void failedOpenWritesNothing();
    void missingFolderIsNotMade();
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

// A folder in the way of the last file: no file is put in place and the
// folders made for the others go again.
void TestGeneratedFiles::failedOpenWritesNothing()
{
    QTemporaryDir dir;
    QVERIFY(OrvTest::writeFile(dir.filePath("a.h"), "old"));
    QVERIFY(QDir().mkpath(dir.filePath("blocked.c")));
    GeneratedFiles files;
    files.add(dir.filePath("a.h"), "new");
    files.addFolder(dir.filePath("sub"));
    files.add(dir.filePath("sub/b.c"), "b");
    files.add(dir.filePath("blocked.c"), "c");

    QVERIFY(!files.write());
    QCOMPARE(files.failure(), GeneratedFiles::OpenFailure);
    QCOMPARE(files.failedPath(), dir.filePath("blocked.c"));
    QVERIFY(!files.errorString().isEmpty());
    QCOMPARE(filesBelow(dir.path()), QStringList({"a.h", "blocked.c/"}));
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

// A write cut short (a file size limit, as a full disk would) leaves every
// file as it was and no temporary file beside them.
void TestGeneratedFiles::failedWriteKeepsOldFiles()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.h");
    QVERIFY(OrvTest::writeFile(path, "old"));
    const OrvTest::ChildResult result = OrvTest::runInChild([&dir, &path] {
        GeneratedFiles files;
        files.add(dir.filePath("small.h"), "small");
        files.add(path, QByteArray(4096, 'x'));
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit = {1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool written = files.write();
        std::fprintf(stderr, "%d %s", int(files.failure()), qPrintable(files.failedPath()));
        std::fflush(stderr);
        std::_Exit(written ? 1 : 0);
    });
    QVERIFY(result.exited);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(QString::fromLocal8Bit(result.standardError),
             QStringLiteral("%1 %2").arg(int(GeneratedFiles::WriteFailure)).arg(path));
    QCOMPARE(filesBelow(dir.path()), QStringList({"a.h"}));
    QCOMPARE(OrvTest::readFile(path), QByteArray("old"));
}

ORV_TEST_MAIN(TestGeneratedFiles)
#include "tst_generatedfiles.moc"
