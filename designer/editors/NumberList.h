#ifndef DESIGNER_EDITORS_NUMBERLIST_H
#define DESIGNER_EDITORS_NUMBERLIST_H

#include <QList>
#include <QString>

// Reads text of exactly count decimal integers separated by commas, blanks
// allowed around each; false, and nothing read, otherwise.
bool parseNumberList(const QString &text, int count, QList<int> *numbers);

#endif
