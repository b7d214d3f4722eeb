#ifndef DESIGNER_PANELFILE_PANELNUMBERS_H
#define DESIGNER_PANELFILE_PANELNUMBERS_H

#include <QString>

// Numbers of panel files as the reader takes them. Each function gives an
// empty text when the text is a number of its type, and else the refusal:
// subject (such as `Property "maximum"`) at the line is the text, and why it
// is no number. Read as 0 or left out, such a number would be lost on the
// panel's next save. The designer writes only numbers that these read.

// A decimal whole number that an int holds.
QString readWholeNumber(const QString &text, const QString &subject, int line, int *value);

// A real number as readDouble reads it: one beyond the range of a double is
// refused, not made infinite; one too small for it is its nearest double.
QString readRealNumber(const QString &text, const QString &subject, int line, double *value);

#endif
