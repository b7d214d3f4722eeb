/*
 * Loads pictures either through an installed reader function or directly with Qt, and reports
 * failures to an installed callback. Both read overloads end in load, which chooses the route, and
 * both routes end in the same decoder helper. The two function pointers are shared by the whole
 * program and are not locked, so set them before pictures are read.
 */
#include "Common/ImageFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

namespace ImageFile {

namespace {

Reader reader_ = nullptr;
Refusal refusal_ = nullptr;

bool decode(QImageReader &decoder, QImage *image, QString *reason)
{
    *image = decoder.read();
    *reason = decoder.errorString();
    // The reason is filled in either way; only the return value tells success.
    return !image->isNull();
}

bool load(const QString &path, QImage *image, QString *reason)
{
    if (!reader_) {
        QImageReader decoder(path);
        return decode(decoder, image, reason);
    }
    // The image is cleared before the reader runs, so a failed read cannot leave an earlier
    // picture in it.
    QByteArray bytes;
    *image = QImage();
    return reader_(path, &bytes, reason) && ImageFile::decode(bytes, path, image, reason);
}

} // namespace

// The bytes by their content; by the suffix only for a format whose content
// no handler recognises, as QImage::load falls back to it.
bool decode(const QByteArray &bytes, const QString &path, QImage *image, QString *reason)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // imageFormat only peeks, so the decoder below still starts at the first byte.
    QByteArray format = QImageReader::imageFormat(&buffer);
    if (format.isEmpty())
        format = QFileInfo(path).suffix().toLatin1();
    QImageReader decoder(&buffer, format);
    return decode(decoder, image, reason);
}

void setReader(Reader reader)
{
    reader_ = reader;
}

void setRefusal(Refusal refusal)
{
    refusal_ = refusal;
}

void read(const QString &path, QImage *image)
{
    QString reason;
    if (!load(path, image, &reason) && refusal_)
        refusal_(path, reason);
}

void read(const QString &path, QPixmap *pixmap)
{
    QImage image;
    read(path, &image);
    *pixmap = QPixmap::fromImage(image);
}

} // namespace ImageFile
