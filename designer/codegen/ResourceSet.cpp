/*
 * Maps image files to resource aliases and carries the files into the project. addImage is called
 * while code is generated and hands out the alias to use there; addTo then copies what was
 * collected and lists it in a .qrc file. An image added after addTo would have an alias but no
 * copy.
 */
#include "codegen/ResourceSet.h"

#include "codegen/GeneratedFile.h"
#include "codegen/Messages.h"
#include "codegen/Project.h"

#include "Common/ImageFile.h"
#include "Common/ImagePath.h"

#include <QFileInfo>
#include <QTextStream>

namespace {

// A picture that reads but does not decode would show nothing in the
// generated panel: it is refused as one that cannot be read.
bool decodes(const QString &source, const QByteArray &bytes, QString *error)
{
    // The decoded picture is thrown away; only the success of decoding counts.
    QImage image;
    QString reason;
    if (ImageFile::decode(bytes, source, &image, &reason))
        return true;
    *error = QStringLiteral("Cannot decode the image \"%1\": %2").arg(source, reason);
    return false;
}

} // namespace

ResourceSet::ResourceSet() : name_(QStringLiteral("defaultResources"))
{
}

ResourceSet::ResourceSet(const QString &name, const QDir &baseFolder)
    : name_(QStringLiteral("%1-resources").arg(name)), baseFolder_(baseFolder)
{
}

bool ResourceSet::staysInside(const QString &path)
{
    if (QDir::isAbsolutePath(path) || path.startsWith(QLatin1Char(':')))
        return false;
    // Only a whole path part counts: "a..b.png" passes, while "icons/../a.png" is refused even
    // though it ends up inside.
    return !path.split(QLatin1Char('/')).contains(QLatin1String(".."));
}

QString ResourceSet::addImage(const ImagePath &image)
{
    if (!staysInside(image.path())) {
        reportWarning(QStringLiteral("Image path \"%1\" leaves the image folder; the image is left out.")
                          .arg(image.path()));
        return QString();
    }
    const QString source = image.resolvedPath(baseFolder_);
    // The key is the resolved source path, so one file is copied once however often it is used.
    const auto known = files_.constFind(source);
    if (known != files_.constEnd())
        return known.value();
    const QString alias = QStringLiteral("%1/%2").arg(name_, image.path());
    files_.insert(source, alias);
    return alias;
}

bool ResourceSet::addTo(Project &project, QString *error) const
{
    if (files_.isEmpty())
        return true;
    const QString fileName = name_ + QLatin1String(".qrc");
    const QString path = project.addResource(fileName);
    for (auto it = files_.cbegin(); it != files_.cend(); ++it) {
        const QFileInfo target(project.outputFolder(), it.value());
        // An alias can contain sub-folders, as in "main-resources/icons/a.png", so the folder is
        // registered along with the copy.
        project.files().addFolderPath(target.absolutePath());
        QByteArray bytes;
        // The bytes are read once, so those that were decoded are the very ones that get copied.
        if (!readCopySource(it.key(), &bytes, error) || !decodes(it.key(), bytes, error))
            return false;
        addCopy(project.files(), bytes, target.filePath());
    }
    addTextFile(project.files(), path, [&](QTextStream &out) {
        Project::writeFileHeader(out, Project::xmlStyle, fileName, QString());
        out << "<RCC>" << Qt::endl;
        out << "    <qresource prefix=\"/\">" << Qt::endl;
        // The alias is both the copy's path relative to the .qrc file and, under the prefix "/",
        // its name in the program. It is escaped because a "&" in a file name would break the XML.
        for (const QString &alias : files_)
            out << "        <file>" << alias.toHtmlEscaped() << "</file>" << Qt::endl;
        out << "    </qresource>" << Qt::endl;
        out << "</RCC>" << Qt::endl;
    });
    return true;
}
