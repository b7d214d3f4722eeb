#ifndef DESIGNER_CODEGEN_RESOURCESET_H
#define DESIGNER_CODEGEN_RESOURCESET_H

#include <QDir>
#include <QMap>
#include <QString>

class ImagePath;
class Project;

// The images that generated panel code shows, each under a resource alias
// "<set name>/<image path>", and the Qt resource collection file that
// carries them into the generated program.
class ResourceSet
{
public:
    // The project-wide set "defaultResources".
    ResourceSet();
    // The set "<name>-resources", resolving panel-relative images against
    // baseFolder.
    ResourceSet(const QString &name, const QDir &baseFolder);

    const QString &name() const { return name_; }
    bool isEmpty() const { return files_.isEmpty(); }

    // The alias of the image; the first alias given for its source file when
    // another path text named the same file. Empty, with a warning, for a
    // path that would leave the set's folder (absolute or with "..").
    QString addImage(const ImagePath &image);

    // Whether the image path stays inside its set's folder (relative and
    // without ".."): only such images are copied into the project.
    static bool staysInside(const QString &path);

    // Adds to the project's files "<name>.qrc" and a copy of every image
    // below it under its alias (a changed image replaces the old copy). A set
    // without images adds nothing. False with error set when an image cannot
    // be read or decoded.
    bool addTo(Project &project, QString *error) const;

private:
    QString name_;
    QDir baseFolder_;
    QMap<QString, QString> files_; // source file path -> alias
};

#endif
