/*
 * Looks on disk for the images that a panel's frame and elements refer to and stops at the first
 * one that is not a readable file. checkPanelImages passes the frame, then the elements in list
 * order, to checkObject, which resolves each image against the panel's resources path. error is
 * written only when the result is false.
 */
#include "codegen/PanelImages.h"

#include "codegen/ResourceSet.h"
#include "panelfile/PropertyValue.h"

#include "Common/ImagePath.h"
#include "Common/TypedObject.h"
#include "Elements/Element.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"

#include <QFileInfo>

namespace {

QString missingImageText(const ImagePath &image, const QString &source, const TypedObject *object,
                         const QString &panelPath)
{
    const QString text = QStringLiteral("The image \"%1\" of \"%2\" in %3 is missing: \"%4\" cannot be read.")
                             .arg(image.path(), object->name(), panelPath, source);
    if (!image.isDefaultFolder())
        return text;
    return text + QStringLiteral(" Images of the default library are looked for in \"%1\": the folder "
                                 "\"default-images\" that \"--setPath\" recorded, or else the one beside the program.")
                      .arg(ImagePath::defaultBasePath().path());
}

bool checkObject(TypedObject *object, GUI *gui, const QString &panelPath, QString *error)
{
    for (const QMetaProperty &property : object->propertiesList()) {
        // The kind is tested before the read, so values other than images are never fetched.
        if (!property.isStored() || propertyValueKind(property) != PropertyValueKind::ImagePath)
            continue;
        // An empty path means that there is nothing to look for, and staysInside is the same test
        // by which ResourceSet::addImage leaves an image out.
        const ImagePath image = property.read(object).value<ImagePath>();
        // Images that would leave their folder are left out with a warning.
        if (image.path().isEmpty() || !ResourceSet::staysInside(image.path()))
            continue;
        const QString source = image.resolvedPath(gui->resourcesPath());
        const QFileInfo file(source);
        // isFile turns down folders, which can be readable as well.
        if (!file.isFile() || !file.isReadable()) {
            *error = missingImageText(image, source, object, panelPath);
            return false;
        }
    }
    return true;
}

} // namespace

bool checkPanelImages(GUI *gui, const QString &panelPath, QString *error)
{
    if (!checkObject(gui->frame(), gui, panelPath, error))
        return false;
    for (Element *element : gui->frame()->elements()) {
        if (!checkObject(element, gui, panelPath, error))
            return false;
    }
    return true;
}
