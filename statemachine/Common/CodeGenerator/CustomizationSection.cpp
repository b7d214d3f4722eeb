/*
 * Recovers the hand-written lines of a generated header so that a new generation can carry them
 * over, and builds the marker and default text such a header needs. read() loads the file, splits
 * it into lines, looks for the marker lines and hands the two indexes to sectionBetween, which
 * checks both lines and joins what lies between. Every doubtful case goes through refused(), which
 * yields a message and no text. The helpers share no state, but the pattern in anyMarkerIn and the
 * string built by markerOf describe one format and must change together.
 */
#include "Common/CodeGenerator/CustomizationSection.h"

#include "files/BoundedRead.h"

#include <QCryptographicHash>
#include <QFile>
#include <QList>
#include <QRegularExpression>

#include <functional>

namespace {

// The marker that a line holds, or nothing.
using MarkerFinder = std::function<QByteArray(const QByteArray &line)>;

// Returns only the marker itself, without the text around it, and an empty array when the pattern
// does not match.
QByteArray anyMarkerIn(const QByteArray &line)
{
    static const QRegularExpression shape(QStringLiteral("/\\* ########## [0-9A-F]{32} ########## \\*/"));
    // Latin-1 maps each byte to one character and back, so bytes that are not valid UTF-8 cannot
    // upset the match.
    return shape.match(QString::fromLatin1(line)).captured().toLatin1();
}

// The file's lines, each with its own line end.
QList<QByteArray> linesOf(const QByteArray &bytes)
{
    // Joining the pieces gives back the input exactly: "a\nb" becomes "a\n" and "b", a "\r" stays
    // in its line, and empty input gives no lines.
    QList<QByteArray> lines;
    int start = 0;
    while (start < bytes.size()) {
        const int end = bytes.indexOf('\n', start);
        const int next = end < 0 ? bytes.size() : end + 1;
        lines.append(bytes.mid(start, next - start));
        start = next;
    }
    return lines;
}

// Indexes come out in ascending order, and a line counts once even if it holds two markers.
QList<int> markerLines(const QList<QByteArray> &lines, const MarkerFinder &markerIn)
{
    QList<int> found;
    for (int i = 0; i < lines.size(); ++i) {
        if (!markerIn(lines.at(i)).isEmpty())
            found.append(i);
    }
    return found;
}

bool isBlank(const QByteArray &text)
{
    return text.trimmed().isEmpty();
}

CustomizationSection refused(const QString &path, const QString &reason)
{
    CustomizationSection section;
    section.outcome = CustomizationSection::Refused;
    section.message = QStringLiteral("Cannot keep the customization section of file %1 (%2)").arg(path, reason);
    return section;
}

// The lines between the opening and the closing marker line, or why they
// cannot be taken over whole: anything but blanks beside a marker may belong
// to the section or not.
CustomizationSection sectionBetween(const QList<QByteArray> &lines, int open, int close, const QByteArray &marker,
                                    const QString &path)
{
    // Both lines must hold marker, which read() has established, so neither indexOf below can give
    // -1.
    const QByteArray &opening = lines.at(open);
    const int openAt = opening.indexOf(marker);
    if (!isBlank(opening.left(openAt)) || !isBlank(opening.mid(openAt + marker.size())))
        return refused(path, QStringLiteral("text on the opening marker line"));
    const QByteArray &closing = lines.at(close);
    const int closeAt = closing.indexOf(marker);
    if (!isBlank(closing.left(closeAt)))
        return refused(path, QStringLiteral("text in front of the closing marker"));
    if (!isBlank(closing.mid(closeAt + marker.size())))
        return refused(path, QStringLiteral("text after the closing marker"));

    CustomizationSection section;
    // With adjacent marker lines the loop does not run, and the empty section still counts as
    // Kept.
    for (int i = open + 1; i < close; ++i) {
        if (lines.at(i).contains('\0'))
            return refused(path, QStringLiteral("a line holds a NUL character"));
        section.text += lines.at(i);
    }
    section.outcome = CustomizationSection::Kept;
    return section;
}

} // namespace

CustomizationSection CustomizationSection::read(const QString &path, const QByteArray &ownMarker)
{
    // A missing file is the silent Default: no message, unlike a header that exists without
    // markers.
    if (!QFile::exists(path))
        return CustomizationSection();
    QByteArray bytes;
    QString reason;
    // Opening a named pipe would wait for a writer: only a regular file is
    // opened.
    if (!BoundedRead::checkFile(path, &reason) || !BoundedRead::readAll(path, &bytes, &reason))
        return refused(path, QStringLiteral("it cannot be read: %1").arg(reason));
    const QList<QByteArray> lines = linesOf(bytes);

    QByteArray marker = ownMarker;
    // The own marker takes precedence: once a line holds it, lines with other markers are not
    // counted, and between the two own lines they are copied as plain text.
    QList<int> found = markerLines(lines, [&ownMarker](const QByteArray &line) {
        return line.contains(ownMarker) ? ownMarker : QByteArray();
    });
    if (found.isEmpty()) {
        found = markerLines(lines, anyMarkerIn);
        if (!found.isEmpty())
            marker = anyMarkerIn(lines.at(found.first()));
    }
    if (found.isEmpty()) {
        CustomizationSection section;
        section.message = QStringLiteral("No customization section in %1: the default section is written").arg(path);
        return section;
    }
    if (found.size() == 1)
        return refused(path, QStringLiteral("the closing marker line is missing"));
    if (found.size() > 2)
        return refused(path, QStringLiteral("more than two marker lines"));
    // Matters only after the search for any marker, where the second line may carry a different
    // one from the first.
    if (!lines.at(found.at(1)).contains(marker))
        return refused(path, QStringLiteral("the marker lines differ"));
    return sectionBetween(lines, found.at(0), found.at(1), marker, path);
}

QByteArray CustomizationSection::markerOf(const QByteArray &text)
{
    // toHex gives lower case, while anyMarkerIn accepts only upper case digits.
    return "/* ########## " + QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex().toUpper() +
           " ########## */";
}

QByteArray CustomizationSection::defaultText(const QByteArray &placeholders)
{
    // The stop comment follows placeholders directly, so placeholders has to bring its own final
    // line end.
    return "/***** START CODE CUSTOMIZATION HERE  *****/\n\n" + placeholders +
           "/***** STOP CODE CUSTOMIZATION HERE  *****/\n";
}
