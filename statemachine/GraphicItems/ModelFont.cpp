/*
 * Builds a drawing font from a Latin-1 family name and a clamped size.
 */
#include "GraphicItems/ModelFont.h"

#include <algorithm>

QFont modelFont(const std::string &family, int pointSize)
{
    QFont font;
    font.setFamily(QString::fromLatin1(family.data(), int(family.size())));
    // QFont needs a size above zero: 0 becomes 1, and 100 becomes 72.
    font.setPointSize(std::clamp(pointSize, 1, 72));
    return font;
}
