#ifndef LXGUI_COMMON_RESOURCE_H
#define LXGUI_COMMON_RESOURCE_H

#include "Common/ImageFile.h"
#include "Common/ImagePath.h"

#include <QDir>
#include <QImage>
#include <QPixmap>

// A loaded picture (QPixmap or QImage) with the reference it came from; the
// data is null when no file is referenced or it cannot be read (see
// ImageFile).
template<typename T>
class Resource
{
public:
    Resource() = default;
    Resource(const QString &absolutePath, const ImagePath &path) : path_(path)
    {
        if (path)
            ImageFile::read(absolutePath, &data_);
    }

    const T &data() const { return data_; }
    const ImagePath &path() const { return path_; }

    static Resource makeResource(const ImagePath &path, const QDir &resourcesPath)
    {
        return Resource(path.resolvedPath(resourcesPath), path);
    }

private:
    T data_;
    ImagePath path_;
};

#endif
