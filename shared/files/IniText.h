#ifndef ORV_FILES_INITEXT_H
#define ORV_FILES_INITEXT_H

#include <QByteArray>
#include <QVariantMap>

// Settings as text in Qt's INI format, read and written as QSettings of Qt 5
// does (without a text codec): "[Group]" sections of "key=value" lines,
// keys and values escaped alike, so that a file written by either reads the
// same in both. Keys are "Group/key"; a key without a group stands in
// "[General]". Values are the types that the programs keep: texts (numbers
// and booleans are written as texts and read back as such), lists of texts,
// byte arrays ("@ByteArray(...)"), rectangles ("@Rect(...)"), points
// ("@Point(...)") and the null value ("@Invalid()").
namespace IniText {

// The values of text. Lines that hold no key are passed over; of a key given
// twice the later value counts.
QVariantMap parse(const QByteArray &text);

// The text of values: sections by name, "[General]" first, keys by name.
QByteArray write(const QVariantMap &values);

} // namespace IniText

#endif
