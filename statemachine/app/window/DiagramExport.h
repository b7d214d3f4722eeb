#ifndef ORV_APP_WINDOW_DIAGRAMEXPORT_H
#define ORV_APP_WINDOW_DIAGRAMEXPORT_H

#include <QByteArray>
#include <QRectF>
#include <QSize>
#include <QString>

// Pictures of a saved machine document: one level drawn on white, written as
// a BMP, JPG or PNG image file.
namespace DiagramExport {

// The largest picture made, so that a huge diagram cannot exhaust memory: a
// larger one is scaled down to fit, keeping its proportions.
constexpr int MaxImageSide = 8192;
constexpr qint64 MaxImagePixels = qint64(32) * 1024 * 1024;

// The image size for a scene rectangle: its size in whole pixels, scaled
// down within the limits above; at least one pixel each way.
QSize imageSize(const QRectF &rect);

// Loads the document apart from any editor, shows the content of the super
// state superStateId (-1: the top level) and writes it, with margin added
// all around, to imagePath in format. False with a message in error when the
// document no longer loads or holds that super state, or the image cannot be
// made or written; an existing file is then left as it was.
bool exportLevel(const QString &document, int superStateId, double margin, const QString &imagePath,
                 const QByteArray &format, QString *error);

} // namespace DiagramExport

#endif
