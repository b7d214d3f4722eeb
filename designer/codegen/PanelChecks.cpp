/*
 * Decides whether one panel can be generated, going by its property values and by the image files
 * on disk. checkPanel runs checkObject on the frame and then on the elements in list order, and
 * the first refusal ends the run. checkObject tests a stored property in two stages: unwritable
 * judges the value by itself, then missingImage looks for the file behind an image value. Both
 * helpers answer with a text that is empty when nothing is wrong, and checkObject builds the
 * message in error from it.
 */
#include "codegen/PanelChecks.h"

#include "codegen/ResourceSet.h"
#include "panelfile/DoubleText.h"
#include "panelfile/PropertyValue.h"

#include "Common/ImagePath.h"
#include "Common/TypedObject.h"
#include "Elements/Element.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"

#include <QFileInfo>
#include <QtNumeric>

namespace {

// Why the value cannot go into the generated project; empty when it can.
QString unwritable(const QMetaProperty &property, const QVariant &value)
{
    switch (propertyValueKind(property)) {
    case PropertyValueKind::Double:
        return qIsFinite(value.toDouble()) ? QString()
                                           : QStringLiteral("is %1, which C++ code cannot spell")
                                                 .arg(doubleText(value.toDouble()));
    case PropertyValueKind::ImagePath:
        // make reads "$" in a dependency as a variable, whatever qmake writes.
        return value.value<ImagePath>().path().contains(QLatin1Char('$'))
                   ? QStringLiteral("names the image \"%1\": a \"$\" in an image name breaks the qmake project")
                         .arg(value.value<ImagePath>().path())
                   : QString();
    // Other kinds pass unexamined, so a new kind with values that generated code cannot hold needs
    // its own case above.
    default:
        return QString();
    }
}

QString missingImageText(const ImagePath &image, const QString &source, const TypedObject *object,
                         const QString &panelPath)
{
    // One arg call fills the four places in a single pass, so a "%1" that occurs in a file name
    // stays as it is.
    const QString text = QStringLiteral("The image \"%1\" of \"%2\" in %3 is missing: \"%4\" cannot be read.")
                             .arg(image.path(), object->name(), panelPath, source);
    if (!image.isDefaultFolder())
        return text;
    // arg applies to this literal alone and not to text, where a "%1" from a path would otherwise
    // be replaced.
    return text + QStringLiteral(" Images of the default library are looked for in \"%1\": the folder "
                                 "\"default-images\" that \"--setPath\" recorded, or else the one beside the program.")
                      .arg(ImagePath::defaultBasePath().path());
}

// The image's source file when generation copies it and cannot read it;
// empty otherwise.
QString missingImage(const QVariant &value, GUI *gui)
{
    const ImagePath image = value.value<ImagePath>();
    // Images that would leave their folder are left out with a warning.
    if (image.path().isEmpty() || !ResourceSet::staysInside(image.path()))
        return QString();
    const QString source = image.resolvedPath(gui->resourcesPath());
    const QFileInfo file(source);
    // A folder with the image's name fails isFile and so counts as missing too.
    return file.isFile() && file.isReadable() ? QString() : source;
}

bool checkObject(TypedObject *object, GUI *gui, const QString &sourceName, const QString &panelPath,
                 QString *error)
{
    for (const QMetaProperty &property : object->propertiesList()) {
        // Properties declared as not stored are skipped before their value is read, so they cannot
        // cause a refusal.
        if (!property.isStored())
            continue;
        const QVariant value = property.read(object);
        const QString reason = unwritable(property, value);
        if (!reason.isEmpty()) {
            *error = QStringLiteral("Property \"%1\" of \"%2\" in %3 %4")
                         .arg(QString::fromUtf8(property.name()), object->name(), sourceName, reason);
            return false;
        }
        // The name has been judged by now: an image "a$b.png" that is also missing is refused for
        // its "$", not for the file.
        if (propertyValueKind(property) != PropertyValueKind::ImagePath)
            continue;
        const QString source = missingImage(value, gui);
        if (!source.isEmpty()) {
            *error = missingImageText(value.value<ImagePath>(), source, object, panelPath);
            return false;
        }
    }
    return true;
}

} // namespace

bool checkPanel(GUI *gui, const QString &sourceName, const QString &panelPath, QString *error)
{
    if (!checkObject(gui->frame(), gui, sourceName, panelPath, error))
        return false;
    for (Element *element : gui->frame()->elements()) {
        if (!checkObject(element, gui, sourceName, panelPath, error))
            return false;
    }
    return true;
}
