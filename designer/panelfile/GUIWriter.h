#ifndef DESIGNER_PANELFILE_GUIWRITER_H
#define DESIGNER_PANELFILE_GUIWRITER_H

#include <QDomDocument>
#include <QDomElement>
#include <QMetaProperty>
#include <QString>
#include <QVariant>

class Element;
class Frame;
class GUI;
class Port;
class QObject;

// Writes the panel to path atomically: false, and an existing file kept
// whole, when the file cannot be written completely or would hold what the
// reader refuses (a value beyond the panel limits, more bytes than it
// reads); reason, when given, then says why.
bool saveGUIFile(GUI *gui, const QString &path, QString *reason = nullptr);

// Builds the elements of panel files in one document. The write operations
// return their element unattached; containers take their content.
class GUIWriter
{
public:
    // A null document (QDomDocument()) is replaced by a new empty one.
    explicit GUIWriter(const QDomDocument &document);

    // The document given, shared (or the one that replaced a null one).
    QDomDocument document() const { return document_; }

    // The "port", "element" or "frame" element of a port, an element or the
    // frame; a null element for any other object.
    QDomElement serializeObject(QObject *object);

    QDomElement writeGUI(GUI *gui);
    QDomElement writePort(Port *port);
    QDomElement writeFrame(Frame *frame);
    QDomElement writeElement(Element *element);
    void writeProperties(QObject *object, QDomElement &parent);
    // Null when the value is not written (an empty text, an invalid colour,
    // an unbound port reference, ...).
    QDomElement writePropertyValue(const QMetaProperty &property, const QVariant &value);

private:
    QDomElement textElement(const QString &tag, const QString &text);

    QDomDocument document_;
};

#endif
