#ifndef DESIGNER_CODEGEN_LIBRARYPATH_H
#define DESIGNER_CODEGEN_LIBRARYPATH_H

#include <QDir>
#include <QString>
#include <QVariantMap>

class GeneratedFiles;

// The folder of the panel library's source tree that every generated
// project gets a copy of: the settings value "libraryPath", else the
// program's folder followed by "/LxGUILib".
QDir libraryPath();
// False when the folder is not kept on disk.
bool setLibraryPath(const QDir &folder);
// The setting that records folder as the library, for a change of several
// settings in one write (ProgramSettings::setValues).
QVariantMap libraryPathSetting(const QDir &folder);

// Adds to files a copy of the library tree in the sub-folder "gui-lib" of the
// output folder.
bool addLibraryCopy(const QDir &library, const QDir &output, GeneratedFiles &files, QString *error);
// Adds to files a copy of the files, then the sub-folders of source below
// target: written, they replace files of the same names and keep files that
// only target holds. Links are not followed. False with error set when
// source is missing, target lies inside it or a file cannot be read.
bool addDirectoryCopy(const QDir &source, const QString &target, GeneratedFiles &files, QString *error);

#endif
