/*
 * Paints a computed colour pattern and encodes it as PNG in memory.
 */
#include "Pictures.h"

#include <QBuffer>
#include <QImage>

namespace LxTest {

QByteArray pngPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // qRgb keeps the low 8 bits of each channel, so values wrap: x = 60 gives green 300 - 256
        // = 44.
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 7 + y * 13, x * 5, y * 3));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

} // namespace LxTest
