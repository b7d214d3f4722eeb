#ifndef DESIGNER_EDITORS_IMAGEPATHEDITOR_H
#define DESIGNER_EDITORS_IMAGEPATHEDITOR_H

#include "Common/ImagePath.h"

#include <QDir>
#include <QWidget>

class QLabel;
class QPushButton;

// Edits an element's image path: an image of the panel's resources folder
// (one from elsewhere can be copied into it), one of the default images
// folder, or none. Every path is relative to its folder.
class ImagePathEditor : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(ImagePath imagePath READ imagePath WRITE setImagePath NOTIFY imagePathChanged USER true)

public:
    ImagePathEditor(const QDir &resourcesFolder, QWidget *parent);

    ImagePath imagePath() const { return imagePath_; }

    static bool isInsideFolder(const QDir &folder, const QString &path);
    // The chosen image's path relative to the folder; empty when nothing was
    // chosen.
    static QString selectImageFile(QWidget *parent, const QDir &folder, bool allowCopy);

public slots:
    void setImagePath(const ImagePath &path);
    // No image.
    void setImagePath();

signals:
    void imagePathChanged(const ImagePath &path);

private slots:
    void chooseImage();

private:
    static QString copyImage(QWidget *parent, const QDir &folder, const QString &picked);

    QLabel *pathLabel_;
    QLabel *defaultMark_;
    QPushButton *chooseButton_;
    QPushButton *defaultLibraryButton_;
    QPushButton *clearButton_;
    QDir resourcesDir_;
    ImagePath imagePath_;
};

#endif
