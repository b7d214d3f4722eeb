#include "Common/ImageFile.h"

#include <QFileInfo>

namespace ImageFile {

namespace {

Reader reader_ = nullptr;

} // namespace

void setReader(Reader reader)
{
    reader_ = reader;
}

void read(const QString &path, QImage *image)
{
    if (!reader_) {
        image->load(path);
        return;
    }
    QByteArray bytes;
    QString reason;
    *image = reader_(path, &bytes, &reason) ? QImage::fromData(bytes, QFileInfo(path).suffix().toLatin1().constData()) : QImage();
}

void read(const QString &path, QPixmap *pixmap)
{
    QImage image;
    read(path, &image);
    *pixmap = QPixmap::fromImage(image);
}

} // namespace ImageFile
