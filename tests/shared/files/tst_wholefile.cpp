#include "files/WholeFile.h"

#include "NonRegularFiles.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace OrvTest;

// The one writer of both programs: a file is written whole, and a path that
// names something other than a regular file is never replaced.
class TestWholeFile : public QObject
{
    Q_OBJECT

private slots:
    void replacesARegularFile_data();
    void replacesARegularFile();
    void refusesWhatIsNoFile_data();
    void refusesWhatIsNoFile();
    void checkedBeforeWriting_data();
    void checkedBeforeWriting();
    void replacedPathFollowsLinks_data();
    void replacedPathFollowsLinks();
};

void TestWholeFile::replacesARegularFile_data()
{
    QTest::addColumn<bool>("linked");
    QTest::newRow("file") << false;
    QTest::newRow("file through a link") << true;
}

// A regular file, also one that a link names, takes the new bytes; the link
// stays a link.
void TestWholeFile::replacesARegularFile()
{
    QFETCH(bool, linked);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("file"));
    QVERIFY(writeFile(file, "old"));
    const QString path = linked ? dir.filePath(QStringLiteral("link")) : file;
    if (linked)
        QVERIFY(QFile::link(file, path));
    QString reason;
    QVERIFY2(WholeFile::save(path, "new", &reason), qPrintable(reason));
    QCOMPARE(readFile(file), QByteArray("new"));
    QCOMPARE(QFileInfo(path).isSymLink(), linked);
}

void TestWholeFile::refusesWhatIsNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("linked");
    for (const QString &kind : NonRegular::kinds()) {
        QTest::addRow("%s", qPrintable(kind)) << kind << false;
        QTest::addRow("%s through a link", qPrintable(kind)) << kind << true;
    }
}

// A device, a pipe, a socket or a folder, named or linked to, is refused
// with what it is before anything is written: it stays, and no file is left
// beside it.
void TestWholeFile::refusesWhatIsNoFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, linked);
    if (kind == QLatin1String("character device") && ::geteuid() != 0)
        QSKIP("only root makes a device node");
    QTemporaryDir dir;
    const QString thing = dir.filePath(QStringLiteral("thing"));
    QVERIFY(NonRegular::make(kind, thing));
    const QString path = linked ? dir.filePath(QStringLiteral("link")) : thing;
    if (linked)
        QVERIFY(QFile::link(thing, path));
    const QString before = NonRegular::identity(thing);
    const QDir::Filters everything = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    const QStringList entries = QDir(dir.path()).entryList(everything);

    QString reason;
    QVERIFY(!WholeFile::save(path, "new", &reason));
    QCOMPARE(reason, QStringLiteral("it is a %1, not a regular file").arg(kind));
    QCOMPARE(NonRegular::identity(thing), before);
    QCOMPARE(QFileInfo(path).isSymLink(), linked);
    QCOMPARE(QDir(dir.path()).entryList(everything), entries);
}

void TestWholeFile::checkedBeforeWriting_data()
{
    QTest::addColumn<QString>("kind"); // a thing of NonRegular, or "file", "read-only file", "nothing"
    QTest::addColumn<bool>("linked");
    QTest::addColumn<QString>("reason"); // {path}: the path checked
    for (const QString &kind : NonRegular::kinds()) {
        const QString reason = QStringLiteral("it is a %1, not a regular file").arg(kind);
        QTest::addRow("%s", qPrintable(kind)) << kind << false << reason;
        QTest::addRow("%s through a link", qPrintable(kind)) << kind << true << reason;
    }
    for (const bool linked : {false, true}) {
        const char *through = linked ? " through a link" : "";
        QTest::addRow("file%s", through) << "file" << linked << QString();
        QTest::addRow("nothing%s", through) << "nothing" << linked << QString();
        QTest::addRow("read-only file%s", through)
            << "read-only file" << linked << QStringLiteral("Existing file {path} is not writable");
    }
}

// A set of files is checked before any of them is written: what would be
// refused while writing is refused so, with the same words, and nothing is
// written.
void TestWholeFile::checkedBeforeWriting()
{
    QFETCH(QString, kind);
    QFETCH(bool, linked);
    QFETCH(QString, reason);
    if (kind == QLatin1String("character device") && ::geteuid() != 0)
        QSKIP("only root makes a device node");
    if (kind == QLatin1String("read-only file") && ::geteuid() == 0)
        QSKIP("root writes a read-only file");
    QTemporaryDir dir;
    const QString thing = dir.filePath(QStringLiteral("thing"));
    if (kind == QLatin1String("file") || kind == QLatin1String("read-only file"))
        QVERIFY(writeFile(thing, "old"));
    else if (kind != QLatin1String("nothing"))
        QVERIFY(NonRegular::make(kind, thing));
    if (kind == QLatin1String("read-only file"))
        QVERIFY(QFile::setPermissions(thing, QFile::ReadOwner));
    const QString path = linked ? dir.filePath(QStringLiteral("link")) : thing;
    if (linked)
        QVERIFY(QFile::link(thing, path));
    const QDir::Filters everything = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    const QStringList entries = QDir(dir.path()).entryList(everything);

    QString checked;
    QCOMPARE(WholeFile::checkPath(path, &checked), reason.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(everything), entries);
    if (reason.isEmpty())
        return;
    QCOMPARE(checked, QString(reason).replace(QLatin1String("{path}"), path));
    QString saved;
    QVERIFY(!WholeFile::save(path, "new", &saved));
    QCOMPARE(saved, checked);
}

void TestWholeFile::replacedPathFollowsLinks_data()
{
    QTest::addColumn<QStringList>("links"); // "name target" in the test's folder, made in order
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("replaced");
    QTest::newRow("file") << QStringList() << "file" << "file";
    QTest::newRow("link") << QStringList({"link file"}) << "link" << "file";
    QTest::newRow("chain") << QStringList({"second file", "first second"}) << "first" << "file";
    QTest::newRow("link into a folder") << QStringList({"link sub/inner"}) << "link" << "sub/inner";
    QTest::newRow("dangling link") << QStringList({"link absent"}) << "link" << "absent";
    QTest::newRow("loop") << QStringList({"a b", "b a"}) << "a" << "a";
}

// The file that a save replaces, where files written aside together must
// land: the end of the links, as QSaveFile follows them.
void TestWholeFile::replacedPathFollowsLinks()
{
    QFETCH(QStringList, links);
    QFETCH(QString, path);
    QFETCH(QString, replaced);
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(QStringLiteral("file")), "old"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    for (const QString &link : qAsConst(links)) {
        const QStringList names = link.split(' ');
        QVERIFY(QFile::link(names[1], dir.filePath(names[0])));
    }
    QCOMPARE(QDir::cleanPath(WholeFile::replacedPath(dir.filePath(path))), dir.filePath(replaced));
    // QSaveFile writes there.
    QString reason;
    QVERIFY2(WholeFile::save(dir.filePath(path), "new", &reason), qPrintable(reason));
    QCOMPARE(readFile(dir.filePath(replaced)), QByteArray("new"));
}

ORV_TEST_MAIN(TestWholeFile)
#include "tst_wholefile.moc"
