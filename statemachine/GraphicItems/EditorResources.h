#ifndef ORV_GRAPHICITEMS_EDITORRESOURCES_H
#define ORV_GRAPHICITEMS_EDITORRESOURCES_H

#include <QStringList>

// Registers the editor's images (":/Images/...") compiled into this static
// library; the editing model calls it before it draws anything.
void initEditorResources();

// Every image path the editor core draws or shows.
QStringList editorImagePaths();

#endif
