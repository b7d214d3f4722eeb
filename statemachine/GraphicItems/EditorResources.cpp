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
    return {QStringLiteral(":/Images/cut.png"), QStringLiteral(":/Images/copy.png"),
            QStringLiteral(":/Images/paste.png"), QStringLiteral(":/Images/orStateIcon.png"),
            QStringLiteral(":/Images/andStateIcon.png")};
}
