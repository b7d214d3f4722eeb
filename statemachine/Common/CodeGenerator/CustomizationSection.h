#ifndef ORV_CODEGENERATOR_CUSTOMIZATIONSECTION_H
#define ORV_CODEGENERATOR_CUSTOMIZATIONSECTION_H

#include <QByteArray>
#include <QString>

// The user's own part of a utilities header: the lines between two marker
// lines, which every generation takes over from the header it replaces. Both
// target generators tell it by the same rule, so that the user's macros are
// either kept byte for byte or the run stops; they are never lost.
struct CustomizationSection
{
    enum Outcome {
        Default, // no header yet, or one without any marker line: write the default section
        Kept,    // text is the section of the existing header
        Refused  // the section cannot be told for certain: the run stops with message
    };

    Outcome outcome = Default;
    QByteArray text;
    // Refused: the error naming the header. Default: a warning naming an
    // existing header that had no marker line, else empty.
    QString message;

    // Reads the header at path. Its section lies between the two lines that
    // hold ownMarker. A header without ownMarker, written under another
    // spelling of its folder or by the other generator, has it between its
    // two lines that hold a marker of any text, the same on both. A third
    // such line, or anything but blanks beside a marker, is refused.
    static CustomizationSection read(const QString &path, const QByteArray &ownMarker);

    // "/* ########## <MD5 of text> ########## */", the marker line of the
    // header whose path or name is text.
    static QByteArray markerOf(const QByteArray &text);

    // The section of a first generation: the placeholder macros between the
    // start and stop comments.
    static QByteArray defaultText(const QByteArray &placeholders);
};

#endif
