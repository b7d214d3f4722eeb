#include "Common/ImageFile.h"

#include "files/BoundedRead.h"

#include "EndlessFifo.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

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

// A picture of 3 x 2 in format, saved at path whatever its suffix.
bool writePicture(const QString &path, const char *format)
{
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    return picture.save(path, format);
}

// Each refusal told, "path: reason".
QStringList refusals;

void recordRefusal(const QString &path, const QString &reason)
{
    refusals << path + QStringLiteral(": ") + reason;
}

} // namespace

// The pictures of panels through the reader that the programs set: a file
// within the limit decodes by its content, whatever its suffix; one above
// the limit, a stream that never ends or bytes that are no picture give a
// null picture at once, and the refusal names the file and the reason.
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
    ImageFile::setRefusal(recordRefusal);
}

void TestImageFile::cleanupTestCase()
{
    ImageFile::setReader(nullptr);
    ImageFile::setRefusal(nullptr);
}

void TestImageFile::readsThroughTheReader_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");   // in the test's folder
    QTest::addColumn<QSize>("size");     // 0 x 0: a null picture
    QTest::addColumn<QString>("reason"); // of the refusal; none when empty

    QTest::newRow("small picture") << "bmp" << "picture.bmp" << QSize(3, 2) << QString();
    QTest::newRow("jpg") << "jpg" << "picture.jpg" << QSize(3, 2) << QString();
    QTest::newRow("png named .jpg") << "png" << "misnamed.jpg" << QSize(3, 2) << QString();
    QTest::newRow("png without a suffix") << "png" << "picture" << QSize(3, 2) << QString();
    QTest::newRow("svg that only its suffix tells") << "blank-led svg" << "picture.svg" << QSize(3, 2) << QString();
    QTest::newRow("text named .png") << "text" << "picture.png" << QSize(0, 0)
                                     << QStringLiteral("Unable to read image data");
    QTest::newRow("text named .txt") << "text" << "picture.txt" << QSize(0, 0)
                                     << QStringLiteral("Unsupported image format");
    QTest::newRow("truncated png") << "truncated png" << "picture.png" << QSize(0, 0)
                                   << QStringLiteral("Unable to read image data");
    QTest::newRow("missing file") << "none" << "missing.png" << QSize(0, 0)
                                  << QStringLiteral("No such file or directory");
    QTest::newRow("bitmap above the limit")
        << "bitmap above the limit" << "picture.bmp" << QSize(0, 0)
        << QStringLiteral("the file holds 67108918 bytes, more than the 67108864 bytes allowed");
    QTest::newRow("endless FIFO") << "endless FIFO" << "picture.bmp" << QSize(0, 0)
                                  << QStringLiteral("the file holds more than the 67108864 bytes allowed");
}

void TestImageFile::readsThroughTheReader()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QString, reason);
    const QString path = dir_.filePath(name);
    QFile::remove(path);
    QScopedPointer<OrvTest::EndlessFifo> fifo;
    if (kind == QLatin1String("bmp") || kind == QLatin1String("jpg") || kind == QLatin1String("png")) {
        QVERIFY(writePicture(path, qPrintable(kind)));
    } else if (kind == QLatin1String("blank-led svg")) {
        // Its first 16 characters are blanks: no handler knows it by content.
        QVERIFY(OrvTest::writeFile(path, QByteArray(20, '\n') + "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                                                "width=\"3\" height=\"2\"/>\n"));
    } else if (kind == QLatin1String("text")) {
        QVERIFY(OrvTest::writeFile(path, "not a picture\n"));
    } else if (kind == QLatin1String("truncated png")) {
        QVERIFY(writePicture(path, "png"));
        QVERIFY(QFile::resize(path, 40));
    } else if (kind == QLatin1String("bitmap above the limit")) {
        QVERIFY(writeLargeBitmap(path));
        // Qt alone reads and decodes all of it.
        QCOMPARE(QImage(path).size(), QSize(4096, 4096));
    } else if (kind == QLatin1String("endless FIFO")) {
        fifo.reset(new OrvTest::EndlessFifo(path));
        QVERIFY(fifo->isValid());
    }

    refusals.clear();
    QImage image;
    ImageFile::read(path, &image);
    QCOMPARE(image.size(), size);
    QPixmap pixmap;
    ImageFile::read(path, &pixmap);
    QCOMPARE(pixmap.size(), size);
    const QString refusal = path + ": " + reason;
    QCOMPARE(refusals, reason.isEmpty() ? QStringList() : QStringList({refusal, refusal}));
}

ORV_TEST_MAIN(TestImageFile)
#include "tst_imagefile.moc"
