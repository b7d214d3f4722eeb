#ifndef LX_TESTS_PANELFILES_H
#define LX_TESTS_PANELFILES_H

#include <QByteArray>
#include <QString>

namespace LxTest {

// A panel file around content (the children of "gui"), of that version; a
// null version writes no version attribute.
QByteArray panelFile(const QByteArray &content, const QByteArray &version = "1.6");

// The content of a frame with one element of that type that holds property
// (a property element), which stands on line 4 of its panel file.
QByteArray elementWith(const char *type, const char *property);

// The lines of a panel file with the attributes of every tag sorted by name:
// attribute order carries no meaning, the rest of the layout does.
QString sortedAttributes(const QByteArray &text);

} // namespace LxTest

#endif
