#ifndef LXGUI_COMMON_IMAGEFILE_H
#define LXGUI_COMMON_IMAGEFILE_H

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QString>

// The pictures that panels name are read whole into memory. A program that
// bounds what it reads hands its reader here once at start, and Qt decodes
// the bytes it read; without a reader, Qt reads the file itself. Either way
// the content decides the format, as QImage::load does, whatever the suffix.
namespace ImageFile {

// False with the reason when the file at path cannot be read.
using Reader = bool (*)(const QString &path, QByteArray *bytes, QString *reason);
// Told of each picture that is not shown: its path and the reason.
using Refusal = void (*)(const QString &path, const QString &reason);

void setReader(Reader reader);
void setRefusal(Refusal refusal);

// The picture at path (a file or a resource); null, and the refusal told,
// when it cannot be read or decoded.
void read(const QString &path, QImage *image);
void read(const QString &path, QPixmap *pixmap);

// Decodes bytes read from path as read does (the refusal is not told):
// false, with Qt's reason, when they hold no picture.
bool decode(const QByteArray &bytes, const QString &path, QImage *image, QString *reason);

} // namespace ImageFile

#endif
