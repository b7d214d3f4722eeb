#include "GraphicItems/EditorResources.h"

#include <QtGlobal>

// At global scope: the macro declares the resource's function where it stands.
static void initResourceFile()
{
    Q_INIT_RESOURCE(EditorImages);
}

void initEditorResources()
{
    static const bool done = (initResourceFile(), true);
    Q_UNUSED(done);
}

QStringList editorImagePaths()
{
    using namespace EditorImage;
    QStringList paths;
    for (const char *path : {Cut, Copy, Paste, OrStateIcon, AndStateIcon})
        paths << QLatin1String(path);
    return paths;
}
