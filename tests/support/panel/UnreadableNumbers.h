#ifndef LX_TESTS_UNREADABLENUMBERS_H
#define LX_TESTS_UNREADABLENUMBERS_H

#include <QByteArray>
#include <QList>
#include <QString>

namespace LxTest {

// A panel file's content (the children of "gui") with a number that the
// reader cannot take, and the located refusal that it gives.
struct UnreadableNumber
{
    const char *name;
    QByteArray content;
    QString refusal;
};

// Whole numbers that are words, nan, infinite, in exponent form or beyond
// the range of an int, as properties and as coordinates and sizes, and a
// real number beyond the range of a double.
QList<UnreadableNumber> unreadableNumbers();

} // namespace LxTest

#endif
