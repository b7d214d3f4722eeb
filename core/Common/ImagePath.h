#ifndef LXGUI_COMMON_IMAGEPATH_H
#define LXGUI_COMMON_IMAGEPATH_H

#include <QDir>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

// A reference to an image file together with the folder it is relative to.
class ImagePath
{
public:
    enum PathKind {
        XMLFolder = 0,        // the panel's resources folder
        DefaultFolder = 1,    // the default-images folder of the installation
        InternalResource = 2  // a resource compiled into the program
    };

    ImagePath(const QString &path = QString(), PathKind kind = XMLFolder) : path_(path), kind_(kind) {}

    const QString &path() const { return path_; }
    PathKind kind() const { return kind_; }
    bool isDefaultFolder() const { return kind_ == DefaultFolder; }
    void setPath(const QString &path, PathKind kind)
    {
        path_ = path;
        kind_ = kind;
    }

    // Null: no file is referenced (the path is empty).
    bool isNull() const { return path_.isEmpty(); }
    explicit operator bool() const { return !isNull(); }
    bool operator!() const { return isNull(); }

    bool operator==(const ImagePath &other) const { return kind_ == other.kind_ && path_ == other.path_; }
    bool operator!=(const ImagePath &other) const { return !(*this == other); }

    // The file to load: no file system access decides the result.
    QString resolvedPath(const QDir &resourcesPath) const;

    static QDir defaultBasePath();
    // False when the folder is not kept on disk.
    static bool setDefaultBasePath(const QDir &path);
    // The setting that records path as the default folder, for a change
    // of several settings in one write (ProgramSettings::setValues).
    static QVariantMap defaultBasePathSetting(const QDir &path);

    static const QString DefaultImagesPathKey;
    static int MetaType;

private:
    QString path_;
    PathKind kind_;
};

Q_DECLARE_METATYPE(ImagePath)

#endif
