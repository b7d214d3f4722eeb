/*
 * Hands BoundedRead::readAll files and streams on both sides of BoundedRead::MaxFileBytes and
 * checks its result, the bytes and the wording of the refusal. Large files are made by resizing
 * instead of writing, so the limit can be tested without producing its content. The byte array
 * usually starts with old content, which shows what a read does to it.
 */
#include "files/BoundedRead.h"

#include "EndlessFifo.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The one read of every file that the programs are handed: whole up to the
// limit, refused above it, from a regular file by its size and from a stream
// by what it gave.
class TestBoundedRead : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void readsUpToTheLimit_data();
    void readsUpToTheLimit();
    void refusesWhatHoldsMore_data();
    void refusesWhatHoldsMore();
    void missingFileGivesTheSystemsReason();

private:
    QScopedPointer<QTemporaryDir> dir_;
};

void TestBoundedRead::init()
{
    // Runs before each data row as well, so the name "file" is free again: the old folder is
    // deleted with whatever the last row left there.
    dir_.reset(new QTemporaryDir);
    QVERIFY(dir_->isValid());
}

void TestBoundedRead::readsUpToTheLimit_data()
{
    QTest::addColumn<qint64>("size");

    QTest::newRow("empty") << qint64(0);
    QTest::newRow("one byte") << qint64(1);
    QTest::newRow("the limit") << BoundedRead::MaxFileBytes;
}

void TestBoundedRead::readsUpToTheLimit()
{
    QFETCH(qint64, size);
    const QString path = dir_->filePath(QStringLiteral("file"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(size));
    if (size > 0) {
        // Only the last byte is written and the gap before it reads as zeros. Finding 'z' at size
        // - 1 shows that the read got to the very end.
        QVERIFY(file.seek(size - 1));
        QVERIFY(file.putChar('z'));
    }
    file.close();

    // The old content must be replaced, not added to: for the empty file the size has to drop from
    // 3 to 0.
    QByteArray bytes("old");
    QString reason;
    QVERIFY2(BoundedRead::readAll(path, &bytes, &reason), qPrintable(reason));
    QCOMPARE(bytes.size(), size);
    if (size > 0)
        QCOMPARE(bytes.at(size - 1), 'z');
}

void TestBoundedRead::refusesWhatHoldsMore_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    // One byte above the limit, 67108864 + 1. A regular file can name its full size, while a
    // stream is only known to hold more than was allowed.
    const QString regular = QStringLiteral("the file holds 67108865 bytes, more than the 67108864 bytes allowed");
    const QString stream = QStringLiteral("the file holds more than the 67108864 bytes allowed");
    QTest::newRow("sparse file") << "sparse file" << regular;
    QTest::newRow("/dev/zero") << "/dev/zero" << stream;
    QTest::newRow("endless FIFO") << "endless FIFO" << stream;
}

// A stream is read no further than one byte above the limit: the read ends,
// and the bytes are dropped.
void TestBoundedRead::refusesWhatHoldsMore()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QString path = dir_->filePath(QStringLiteral("file"));
    // Declared outside the branches so that the FIFO lives until the read is over.
    QScopedPointer<OrvTest::EndlessFifo> fifo;
    if (kind == QLatin1String("sparse file")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(BoundedRead::MaxFileBytes + 1));
    } else if (kind == QLatin1String("/dev/zero")) {
        path = kind;
    } else {
        fifo.reset(new OrvTest::EndlessFifo(path));
        QVERIFY(fifo->isValid());
    }

    QByteArray bytes("old");
    QString why;
    QVERIFY(!BoundedRead::readAll(path, &bytes, &why));
    QCOMPARE(why, reason);
    // Either outcome is accepted, cleared or untouched, but a refused read must not hand out part
    // of the content.
    QVERIFY(bytes.isEmpty() || bytes == "old");
}

void TestBoundedRead::missingFileGivesTheSystemsReason()
{
    QByteArray bytes;
    QString reason;
    QVERIFY(!BoundedRead::readAll(dir_->filePath(QStringLiteral("absent")), &bytes, &reason));
    // The reason is the system's own text for a missing file, with no path or prefix added.
    QCOMPARE(reason, QStringLiteral("No such file or directory"));
}

ORV_TEST_MAIN(TestBoundedRead)
#include "tst_boundedread.moc"
