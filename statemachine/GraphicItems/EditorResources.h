#ifndef ORV_GRAPHICITEMS_EDITORRESOURCES_H
#define ORV_GRAPHICITEMS_EDITORRESOURCES_H

#include <QStringList>

// Registers the editor's images (":/Images/...") compiled into this static
// library; the editing model calls it before it draws anything.
void initEditorResources();

// The images the editor core draws or shows.
namespace EditorImage {
inline constexpr const char *Cut = ":/Images/cut.png";
inline constexpr const char *Copy = ":/Images/copy.png";
inline constexpr const char *Paste = ":/Images/paste.png";
inline constexpr const char *OrStateIcon = ":/Images/orStateIcon.png";
inline constexpr const char *AndStateIcon = ":/Images/andStateIcon.png";
} // namespace EditorImage

// Every path above.
QStringList editorImagePaths();

#endif
