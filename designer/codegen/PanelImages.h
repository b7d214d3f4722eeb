#ifndef DESIGNER_CODEGEN_PANELIMAGES_H
#define DESIGNER_CODEGEN_PANELIMAGES_H

#include <QString>

class GUI;

// Whether every image that generation copies out of the panel can be read:
// false, with error naming the first missing one and where it was looked
// for, when one cannot. Checked before anything is written, so that a
// missing image leaves no part of a project behind.
bool checkPanelImages(GUI *gui, const QString &panelPath, QString *error);

#endif
