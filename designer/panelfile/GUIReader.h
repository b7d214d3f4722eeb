#ifndef DESIGNER_PANELFILE_GUIREADER_H
#define DESIGNER_PANELFILE_GUIREADER_H

#include "panelfile/PropertyOrder.h"
#include "panelfile/SkippedObject.h"

#include <QDomDocument>
#include <QDomElement>
#include <QMetaProperty>
#include <QString>
#include <QStringList>
#include <QVariant>

class Element;
class Frame;
class GUI;
class Port;
class QObject;

// Reading of panel ("gui") files. The reader creates ports and elements by
// their registered type names and sets everything else through the Qt
// property of the same name, so new element classes need nothing here.
// Nothing is shown: callers word their own reports.

// A new panel without parent (the caller owns it), or null when the file
// cannot be read, is not well-formed XML or has no root element "gui".
GUI *loadGUIFile(const QString &path);

// Why the last loadGUIFile call gave null, for a file that is not
// well-formed XML, broke a limit (its size, nesting, or a value that sizes
// memory) or holds a number that its type cannot take (a whole number that
// is a word, nan or beyond an int; a real beyond a double): a located
// message. Empty when the file is missing or unreadable.
const QString &guiLoadError();

// The warning of the last loadGUIFile call (a file of a newer version), empty
// when there was none. Read it right after the call.
const QString &guiLoadWarning();

// The ports and elements of unknown types, and the children of a port list
// or the frame with tags that the reader does not know, that the last
// loadGUIFile call skipped, in file order (ports first). The call also prints
// each on Qt's warning output, after the file's path.
const QList<SkippedObject> &guiLoadSkipped();

// The ports that the last loadGUIFile call read whose names bind no one port
// (a name that an earlier port of their direction has, or none), as located
// messages in file order: "Input port 2 "temp" at line 5 has the name of
// input port 1". They are in the panel; the call prints each like a
// skipped object.
const QStringList &guiLoadPortNameFaults();

// The elements that the last loadGUIFile call moved or cut to keep them
// inside the frame (FrameFit), as located messages in file order: "Element 2
// "plot" at line 9 kept inside the frame: position 150, 150 became 100,
// 100". The call prints each like a skipped object.
const QStringList &guiLoadFittedElements();

// The numbers of elements that the last loadGUIFile call found outside the
// element's own range and that the element's rule changed, as located
// messages in file order: "Element 3 "s" at line 7 kept inside its range:
// value 250 became 200". The order of an element's properties in the file
// changes none: a value is kept inside the range that the file gives it.
// The call prints each like a skipped object.
const QStringList &guiLoadLimitedValues();

// Re-creates a port or an element from its "port" or "element" form at the
// end of its list in the panel; null for any other element or an unregistered
// type.
QObject *deserializeObject(const QDomElement &element, GUI *gui);

// The value of one property element in the property's type; invalid when the
// property is to stay unchanged (unreadable property, undecodable text), and
// when a number in it is none of its type: error, when given, then holds the
// located refusal, and stays empty otherwise.
QVariant readPropertyValue(const QDomElement &element, const QMetaProperty &property, QString *error = nullptr);

// Writes the decoded values of the element's property elements into target.
void readProperties(QObject *target, const QDomElement &element);
// Those values in the order of writing; none after a refusal, which is then
// the load's error.
QList<PropertyWrite> propertyWrites(const QObject *target, const QDomElement &element);
void writeProperties(QObject *target, const QList<PropertyWrite> &writes);

GUI *readGUI(const QString &path, const QDomDocument &document);
// A new port in no list yet, or null.
Port *readPort(const QDomElement &element, QObject *parent);
void readFrame(Frame *frame, const QDomElement &element);
// The new element, already the last of the frame, or null.
Element *readElement(const QDomElement &element, Frame *frame);
void checkGUIFileVersion(const QDomDocument &document);
bool parseBool(const QString &text);

#endif
