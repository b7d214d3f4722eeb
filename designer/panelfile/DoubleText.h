#ifndef DESIGNER_PANELFILE_DOUBLETEXT_H
#define DESIGNER_PANELFILE_DOUBLETEXT_H

#include <QString>

// The text of a real value in panel files and generated panel code: printf's
// "%.15g" (the shorter of fixed and exponent notation, at most 15 significant
// digits), whatever the process locale. QString::toDouble reads it back.
QString doubleText(double value);

#endif
