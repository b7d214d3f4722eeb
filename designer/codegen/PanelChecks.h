#ifndef DESIGNER_CODEGEN_PANELCHECKS_H
#define DESIGNER_CODEGEN_PANELCHECKS_H

#include <QString>

class GUI;

// Whether generation can take the panel as it is: false, with error naming
// the first object and property that it cannot take (a number that C++ code
// cannot spell, an image name that breaks the qmake project, an image that
// cannot be read and where it was looked for). Every panel is checked before
// anything is written, so that a refusal leaves no part of a project behind.
// sourceName is the panel as the model names it, panelPath its file.
bool checkPanel(GUI *gui, const QString &sourceName, const QString &panelPath, QString *error);

#endif
