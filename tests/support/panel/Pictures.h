#ifndef LX_TESTS_PICTURES_H
#define LX_TESTS_PICTURES_H

#include <QByteArray>

namespace LxTest {

// A PNG of that size whose pixels all differ in colour, so that its image
// data fills most of its bytes: cut in half, it ends inside them.
QByteArray pngPicture(int width, int height);

} // namespace LxTest

#endif
