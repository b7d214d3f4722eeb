#ifndef DESIGNER_PANELFILE_DOUBLETEXT_H
#define DESIGNER_PANELFILE_DOUBLETEXT_H

#include <QString>

// The text of a real value in panel files and generated panel code: the
// first of printf's "%.15g", "%.16g" and "%.17g" (the shorter of fixed and
// exponent notation) that readDouble reads back as the same double,
// whatever the process locale. A value that "%.15g" gives exactly keeps
// that text, as files written before hold it.
QString doubleText(double value);

// printf's "%.*f" of the value, whatever the process locale: rounded to
// that many decimal places.
QString fixedText(double value, int decimals);

// A real number as QString::toDouble reads it (nan and inf included), or
// one too small for a double read as the nearest double (0 or a subnormal);
// false for a text that is no number and for one beyond the range of a
// double, which is refused rather than made infinite.
bool readDouble(const QString &text, double *value);

#endif
