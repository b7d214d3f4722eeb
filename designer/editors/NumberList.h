#ifndef DESIGNER_EDITORS_NUMBERLIST_H
#define DESIGNER_EDITORS_NUMBERLIST_H

#include <QList>
#include <QRegularExpression>
#include <QString>

// The numbers of the property table's number cells as they are typed. What
// a pattern matches whole, its function reads; a partial match is text on
// the way to one.

// count decimal whole numbers separated by commas, blanks allowed around each.
QRegularExpression numberListPattern(int count);
// Of any length: a number beyond a qint64 reads as its nearest end. False,
// and nothing read, for text that is no such list.
bool parseNumberList(const QString &text, int count, QList<qint64> *numbers);

// A decimal real with an optional exponent, signed or not, inf, or nan.
QRegularExpression realPattern();
// A real as panel files read it (readDouble), one too small for a double as
// its nearest double; one beyond a double reads as an infinity, with beyond
// set. False for text that is no real.
bool parseReal(const QString &text, double *value, bool *beyond);

#endif
