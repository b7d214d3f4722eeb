/*
 * Shows an image path with buttons to choose an image from the resources folder or the default
 * library, or to clear it. A choice runs from chooseImage to selectImageFile, which asks until it
 * has a file inside the folder or the user gives up, and which may hand over to copyImage for a
 * file from elsewhere. The result passes through setImagePath, which updates the labels and emits
 * the signal.
 */
#include "editors/ImagePathEditor.h"

#include "codegen/GeneratedFile.h"
#include "editors/Prompts.h"
#include "types/Resources.h"

#include "Common/PathUtils.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Gives both sides of the comparison in isInsideFolder the same form, whether a path came in
// relative or absolute.
QString longAbsolutePath(const QString &path)
{
    return PathUtils::longPathName(QFileInfo(path).absoluteFilePath());
}

QPushButton *iconButton(const QString &icon, const QString &toolTip, QWidget *parent)
{
    auto *button = new QPushButton(QIcon(icon), QString(), parent);
    button->setToolTip(toolTip);
    return button;
}

} // namespace

ImagePathEditor::ImagePathEditor(const QDir &resourcesFolder, QWidget *parent)
    : QWidget(parent), pathLabel_(new QLabel(this)), defaultMark_(new QLabel(this)),
      chooseButton_(iconButton(QStringLiteral(":/images/open.png"), tr("Choose Image"), this)),
      defaultLibraryButton_(
          iconButton(QStringLiteral(":/images/folder-star.png"), tr("Choose Image From Default Library"), this)),
      clearButton_(iconButton(QStringLiteral(":/images/clear.png"), tr("Remove Image"), this)),
      resourcesDir_(longAbsolutePath(resourcesFolder.absolutePath()))
{
    initDesignerResources();
    setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 0, 3, 0);
    layout->setSpacing(3);
    layout->addWidget(defaultMark_, 0, Qt::AlignLeft);
    layout->addWidget(pathLabel_, 1);
    // The height at construction serves as the least height of each part and the greatest width of
    // each button, which keeps the buttons narrow beside the path.
    const int h = height();
    defaultMark_->setMinimumHeight(h);
    pathLabel_->setMinimumHeight(h);
    for (QPushButton *button : {chooseButton_, defaultLibraryButton_, clearButton_}) {
        layout->addWidget(button, 0, Qt::AlignRight);
        button->setMinimumHeight(h);
        button->setMaximumWidth(h);
    }
    defaultMark_->setPixmap(QPixmap(QStringLiteral(":/images/star.png")));
    defaultMark_->setToolTip(tr("Image from the default folder."));
    defaultMark_->hide();
    setFocusProxy(chooseButton_);
    connect(chooseButton_, &QPushButton::clicked, this, &ImagePathEditor::chooseImage);
    connect(defaultLibraryButton_, &QPushButton::clicked, this, &ImagePathEditor::chooseImage);
    connect(clearButton_, &QPushButton::clicked, this, QOverload<>::of(&ImagePathEditor::setImagePath));
}

void ImagePathEditor::setImagePath(const ImagePath &path)
{
    if (path == imagePath_)
        return;
    imagePath_ = path;
    // The star tells a default image from one of the resources folder, since the label shows just
    // the relative path.
    defaultMark_->setVisible(path.kind() == ImagePath::DefaultFolder);
    pathLabel_->setText(path.path());
    emit imagePathChanged(imagePath_);
}

void ImagePathEditor::setImagePath()
{
    setImagePath(ImagePath());
}

void ImagePathEditor::chooseImage()
{
    // Both choose buttons share this slot and sender() tells them apart. Called directly rather
    // than by a signal, it would take the resources folder.
    const bool fromLibrary = sender() == defaultLibraryButton_;
    const QDir folder = fromLibrary ? ImagePath::defaultBasePath() : resourcesDir_;
    // Copying is offered for the resources folder alone; the default library is not added to from
    // here.
    const QString chosen = selectImageFile(this, folder, !fromLibrary);
    if (chosen.isEmpty())
        return;
    // Chosen again, the same image is announced again.
    imagePath_ = ImagePath();
    // The path is relative, so the kind must name the folder that was searched.
    setImagePath(ImagePath(chosen, fromLibrary ? ImagePath::DefaultFolder : ImagePath::XMLFolder));
}

// Climbs from the path towards the root until it meets the folder: /res/img/a.png reaches /res in
// two steps. The folder itself counts as inside. QDir::cdUp fails at the root, and also when the
// parent does not exist, so a path in a missing folder is outside.
bool ImagePathEditor::isInsideFolder(const QDir &folder, const QString &path)
{
    const QDir base(longAbsolutePath(folder.absolutePath()));
    QDir dir(longAbsolutePath(path));
    while (true) {
        if (dir == base)
            return true;
        if (!dir.cdUp())
            return false;
    }
}

QString ImagePathEditor::selectImageFile(QWidget *parent, const QDir &folder, bool allowCopy)
{
    Prompts *prompts = Prompts::current();
    while (true) {
        const QString picked = prompts->openFileName(parent, tr("Choose Image"), folder.path(),
                                                     tr("Image Files (*.png *.jpg *.bmp)"));
        if (picked.isEmpty())
            return QString();
        // For the folder /res, /res/img/a.png is returned as img/a.png.
        if (isInsideFolder(folder, picked))
            return folder.relativeFilePath(QFileInfo(picked).absoluteFilePath());
        if (!allowCopy) {
            prompts->message(parent, QMessageBox::Critical, tr("Error"),
                             tr("Please choose an image inside the folder:\n%1.").arg(folder.path()));
            continue;
        }
        const int answer = prompts->choose(
            parent, tr("Import Image"),
            tr("The image you selected is outside the resource folder:\n%1.\nDo you want to save a copy in the "
               "resource folder?")
                .arg(folder.path()),
            {tr("Save a copy"), tr("Choose another image"), tr("Cancel")}, 0, 2);
        // The answer is the index of the button: 1 opens the file dialog again, 0 goes on to the
        // copy, and anything else gives up with an empty path.
        if (answer == 1)
            continue;
        if (answer != 0)
            return QString();
        // Giving up in the save dialog ends the whole selection; it does not lead back to the
        // choice of an image.
        return copyImage(parent, folder, picked);
    }
}

// Asks for a place until the copy succeeds or the user gives up, and returns the copy's path
// relative to the folder, or an empty string.
QString ImagePathEditor::copyImage(QWidget *parent, const QDir &folder, const QString &picked)
{
    Prompts *prompts = Prompts::current();
    const QFileInfo source(picked);
    while (true) {
        // For photo.jpg the dialog proposes photo.jpg in the folder and filters by *.jpg, the
        // suffix of the source.
        const QString target =
            prompts->saveFileName(parent, tr("Save Copy As"), folder.filePath(source.fileName()),
                                  tr("Original Image Format (*.%1)").arg(source.suffix()));
        if (target.isEmpty())
            return QString();
        // The dialog lets the user leave the folder, and a copy outside it would have no path
        // within it to store.
        if (!isInsideFolder(folder, target)) {
            prompts->message(parent, QMessageBox::Critical, tr("Error"),
                             tr("Please choose a location inside the resource folder:\n%1.").arg(folder.path()));
            continue;
        }
        QString reason;
        if (copyFileReplacing(picked, target, &reason))
            return folder.relativeFilePath(QFileInfo(target).absoluteFilePath());
        // A failed copy shows its reason, and the loop then asks for another place.
        prompts->message(parent, QMessageBox::Critical, tr("Error"),
                         tr("Unable to save a copy of the image to:\n%1\nPlease choose another location.").arg(target)
                             + QStringLiteral("\n\n") + reason);
    }
}
