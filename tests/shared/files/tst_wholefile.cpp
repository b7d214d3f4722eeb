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

ORV_TEST_MAIN(TestWholeFile)
#include "tst_wholefile.moc"
