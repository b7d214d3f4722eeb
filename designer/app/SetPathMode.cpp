#include "app/SetPathMode.h"

#include "app/AppParameters.h"
#include "app/LibraryPathSetting.h"

#include "Common/ImagePath.h"

#include <QDir>

int runSetPathMode(const AppParameters &parameters)
{
    const QDir folder(parameters.path());
    if (!folder.exists())
        return -1;
    QDir images(folder);
    if (!images.cd(QStringLiteral("default-images")))
        return -1;
    ImagePath::setDefaultBasePath(images);
    QDir library(folder);
    if (!library.cd(QStringLiteral("gui-lib")))
        return -1;
    setLibraryPath(library);
    return 0;
}
