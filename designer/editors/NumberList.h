#ifndef DESIGNER_EDITORS_NUMBERLIST_H
#define DESIGNER_EDITORS_NUMBERLIST_H

#include <QList>
#include <QString>
#include <QStringList>

// The numbers of the property table's number cells as they are typed.

// count decimal whole numbers separated by commas, blanks allowed around
// each, of any length: a number beyond a qint64 reads as its nearest end.
// typed, when given, takes each number's text without its blanks. False,
// and nothing read, for text that is no such list.
bool parseNumberList(const QString &text, int count, QList<qint64> *numbers, QStringList *typed = nullptr);

// A decimal real with an optional exponent, signed or not, inf, or nan, as
// panel files read it (readDouble), one too small for a double as its
// nearest double; one beyond a double reads as an infinity, with beyond
// set. False for text that is no real.
bool parseReal(const QString &text, double *value, bool *beyond);

// The real of the text plus count, as a decimal sum: 0.1 plus 1 is 1.1, and
// 1.1 minus 1 is 0.1 again, where the sum of the two doubles is not. Digits
// beyond what a double holds round as the double sum does. False, and
// nothing set, for text that is no finite real.
bool stepReal(const QString &text, int count, double *next);

#endif
