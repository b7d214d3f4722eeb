#ifndef DESIGNER_CODEGEN_LIBRARYPATH_H
#define DESIGNER_CODEGEN_LIBRARYPATH_H

#include <QDir>
#include <QString>

// The folder of the panel library's source tree that every generated
// project gets a copy of: the settings value "libraryPath", else the
// program's folder followed by "/LxGUILib".
QDir libraryPath();
// False when the folder is not kept on disk.
bool setLibraryPath(const QDir &folder);

// Copies the library tree into the sub-folder "gui-lib" of the output folder.
bool copyLibrary(const QDir &library, const QDir &output, QString *error);
// Whether copyLibrary can start: the library exists and the copy would not
// land inside it. Nothing is written.
bool canCopyLibrary(const QDir &library, const QDir &output, QString *error);

// Copies the files, then the sub-folders of source below target, replacing
// files of the same names and keeping files that only target holds. Links
// are not followed, and a target inside the source is refused. False with
// error set on the first failure.
bool copyDirectory(const QDir &source, const QString &target, QString *error);
// The checks of copyDirectory that come before the first write.
bool canCopyDirectory(const QDir &source, const QString &target, QString *error);

#endif
