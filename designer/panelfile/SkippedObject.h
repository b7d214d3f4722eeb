#ifndef DESIGNER_PANELFILE_SKIPPEDOBJECT_H
#define DESIGNER_PANELFILE_SKIPPEDOBJECT_H

#include <QList>
#include <QString>

// A port or an element of a panel file that the reader left out because no
// class is registered under its type name (a misspelt type, or one of a
// newer version), or because its tag is not one the reader knows (a child of
// a port list or of the frame). Saving the panel loses it.
struct SkippedObject
{
    enum class Kind { Port, Element };

    Kind kind;
    QString name;
    QString type;
    int line;
    // Set only when the tag is unknown.
    QString tag;

    // "Skipped port "speed" of unknown type "real-inptu" at line 12", or
    // "Skipped element "pump" with unknown tag "elemnt" at line 14".
    QString message() const;
};

// The messages of the skipped objects, one a line.
QString skippedList(const QList<SkippedObject> &skipped);

// A skipped port leaves its bytes out of the panel's exchange buffers and
// moves every later port's: such a panel no longer matches its simulation.
bool skipsPorts(const QList<SkippedObject> &skipped);

#endif
