#ifndef DESIGNER_APP_LIBRARYPATHSETTING_H
#define DESIGNER_APP_LIBRARYPATHSETTING_H

class QDir;

// Records the folder of the panel library's source tree, which generated
// panel projects copy, under the settings key "libraryPath".
void setLibraryPath(const QDir &folder);

#endif
