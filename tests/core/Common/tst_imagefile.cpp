#include "Common/ImageFile.h"

#include "files/BoundedRead.h"

#include "EndlessFifo.h"
#include "TestEnvironment.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A 4096 x 4096 BMP of 32-bit pixels: its pixels alone fill the limit, so
// the file holds 54 bytes more. Sparse: it costs nothing on disk.
bool writeLargeBitmap(const QString &path)
{
    const quint32 pixelBytes = 4096u * 4096u * 4u;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    out << quint32(54 + pixelBytes) << quint32(0) << quint32(54);
    out << quint32(40) << qint32(4096) << qint32(4096) << quint16(1) << quint16(32) << quint32(0) << pixelBytes
        << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
    return out.status() == QDataStream::Ok && file.resize(54 + qint64(pixelBytes));
}

} // namespace

// The pictures of panels through the reader that the programs set: a file
// within the limit decodes, one above it or a stream that never ends gives a
// null picture at once.
class TestImageFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void readsThroughTheReader_data();
    void readsThroughTheReader();

private:
    QTemporaryDir dir_;
};

void TestImageFile::initTestCase()
{
    QVERIFY(dir_.isValid());
    ImageFile::setReader(BoundedRead::readAll);
}

void TestImageFile::cleanupTestCase()
{
    ImageFile::setReader(nullptr);
}

void TestImageFile::readsThroughTheReader_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("size"); // 0 x 0: a null picture

    QTest::newRow("small picture") << "small picture" << QSize(3, 2);
    QTest::newRow("bitmap above the limit") << "bitmap above the limit" << QSize(0, 0);
    QTest::newRow("/dev/zero") << "/dev/zero" << QSize(0, 0);
    QTest::newRow("endless FIFO") << "endless FIFO" << QSize(0, 0);
}

void TestImageFile::readsThroughTheReader()
{
    QFETCH(QString, kind);
    QFETCH(QSize, size);
    QString path = dir_.filePath(QStringLiteral("picture.bmp"));
    QFile::remove(path);
    QScopedPointer<OrvTest::EndlessFifo> fifo;
    if (kind == QLatin1String("small picture")) {
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(path));
    } else if (kind == QLatin1String("bitmap above the limit")) {
        QVERIFY(writeLargeBitmap(path));
        // Qt alone reads and decodes all of it.
        QCOMPARE(QImage(path).size(), QSize(4096, 4096));
    } else if (kind == QLatin1String("/dev/zero")) {
        path = kind;
    } else {
        fifo.reset(new OrvTest::EndlessFifo(path));
        QVERIFY(fifo->isValid());
    }

    QImage image;
    ImageFile::read(path, &image);
    QCOMPARE(image.size(), size);
    QPixmap pixmap;
    ImageFile::read(path, &pixmap);
    QCOMPARE(pixmap.size(), size);
}

ORV_TEST_MAIN(TestImageFile)
#include "tst_imagefile.moc"
