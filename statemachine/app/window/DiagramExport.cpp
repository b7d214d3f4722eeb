/*
 * Loads the saved document into a temporary editor, opens the wanted level, paints it into a
 * bounded image and writes that to a file. Each failure returns false with a message in error.
 */
#include "app/window/DiagramExport.h"

#include "Common/DataStructures/StateData.h"
#include "GraphicObjects/GraphicState.h"
#include "editor/FsmManager.h"
#include "editor/History.h"

#include "files/WholeFile.h"

#include <QBuffer>
#include <QGraphicsScene>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>

QSize DiagramExport::imageSize(const QRectF &rect)
{
    // At least 1, so that an empty rectangle cannot cause a division by zero below.
    double width = std::max(1.0, std::floor(rect.width()));
    double height = std::max(1.0, std::floor(rect.height()));
    double scale = std::min({1.0, MaxImageSide / width, MaxImageSide / height});
    // The pixel count grows with the square of the scale, hence the root: four times too many
    // pixels halve both sides. The smaller scale wins, so both limits hold.
    scale = std::min(scale, std::sqrt(double(MaxImagePixels) / (width * height)));
    return QSize(std::max(1, int(width * scale)), std::max(1, int(height * scale)));
}

bool DiagramExport::exportLevel(const QString &document, int superStateId, double margin, const QString &imagePath,
                                const QByteArray &format, QString *error)
{
    // A private editor: the window's diagram, history and selection stay
    // untouched, and the picture always shows the saved document.
    QGraphicsScene scene;
    History history;
    // Declared after the history and the scene it points to, so it is destroyed before them.
    FsmManager manager(&history, &scene);
    manager.setWarningFunction([](const QString &, const QString &) {});
    // The file may have changed since the window showed it.
    QString loadError;
    if (!manager.load(document, nullptr, &loadError)) {
        *error = QObject::tr("Cannot export the saved file %1 (%2).").arg(document, loadError);
        return false;
    }
    // -1 stands for the top level, which needs no opening.
    if (superStateId != -1) {
        const GraphicState *shown = manager.getGraphicState(superStateId);
        if (!shown || !shown->stateData()->isSuperState()) {
            *error = QObject::tr("The saved file %1 no longer holds the super state shown.").arg(document);
            return false;
        }
        manager.openSuperState(superStateId);
    }

    // Whatever is drawn, also outside the level's rectangle, with the
    // margin all around: nothing touches the picture's border.
    const QRectF area = scene.sceneRect().united(scene.itemsBoundingRect()).adjusted(-margin, -margin, margin, margin);
    const QSize size = imageSize(area);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A failed allocation gives a null image, which cannot be painted on.
    if (image.isNull()) {
        *error = QObject::tr("Cannot create an image of %1 x %2 pixels.").arg(size.width()).arg(size.height());
        return false;
    }
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is encoded.
        QPainter painter(&image);
        scene.setSceneRect(area);
        scene.setBackgroundBrush(Qt::white);
        // Rounding can make the image's proportions differ slightly from the area's; the strip
        // left over stays white from the fill.
        scene.render(&painter, QRectF(image.rect()), area, Qt::KeepAspectRatio);
    }

    // Encoded in memory first, so a failed encoding never touches the file at imagePath.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QImageWriter writer(&buffer, format);
    QString reason;
    if (!writer.write(image))
        reason = writer.errorString();
    else
        WholeFile::save(imagePath, bytes, &reason);
    if (reason.isEmpty())
        return true;
    *error = QObject::tr("Cannot write the image %1 (%2).").arg(imagePath, reason);
    return false;
}
