#ifndef ORV_GRAPHICITEMS_MODELFONT_H
#define ORV_GRAPHICITEMS_MODELFONT_H

#include <QFont>

#include <string>

// The font that a state or transition record names. Documents may carry any
// size: the drawing keeps to 1 to 72 points, the record keeps its value.
QFont modelFont(const std::string &family, int pointSize);

#endif
