#include "Common/CodeGenerator/CustomizationSection.h"

#include <QCryptographicHash>
#include <QFile>
#include <QList>
#include <QRegularExpression>

#include <functional>

namespace {

// Where a marker starts in a line, or -1.
using MarkerFinder = std::function<int(const QByteArray &line)>;

int anyMarkerIn(const QByteArray &line)
{
    static const QRegularExpression shape(QStringLiteral("/\\* ########## [0-9A-F]{32} ########## \\*/"));
    return shape.match(QString::fromLatin1(line)).capturedStart();
}

// The file's lines, each with its own line end.
QList<QByteArray> linesOf(const QByteArray &bytes)
{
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

CustomizationSection refused(const QString &path, const QString &reason)
{
    CustomizationSection section;
    section.outcome = CustomizationSection::Refused;
    section.message = QStringLiteral("Cannot keep the customization section of file %1 (%2)").arg(path, reason);
    return section;
}

// The lines after the first marker line up to the next one, or why they
// cannot be taken over whole.
CustomizationSection sectionBetween(const QList<QByteArray> &lines, int open, const MarkerFinder &markerIn,
                                    const QString &path)
{
    CustomizationSection section;
    for (int i = open + 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        const int at = markerIn(line);
        if (at >= 0) {
            if (!line.left(at).trimmed().isEmpty())
                return refused(path, QStringLiteral("text in front of the closing marker"));
            section.outcome = CustomizationSection::Kept;
            return section;
        }
        if (line.contains('\0'))
            return refused(path, QStringLiteral("a line holds a NUL character"));
        section.text += line;
    }
    return refused(path, QStringLiteral("the closing marker line is missing"));
}

int firstMarkerLine(const QList<QByteArray> &lines, const MarkerFinder &markerIn)
{
    for (int i = 0; i < lines.size(); ++i) {
        if (markerIn(lines.at(i)) >= 0)
            return i;
    }
    return -1;
}

} // namespace

CustomizationSection CustomizationSection::read(const QString &path, const QByteArray &ownMarker)
{
    QFile file(path);
    if (!file.exists())
        return CustomizationSection();
    if (!file.open(QIODevice::ReadOnly))
        return refused(path, QStringLiteral("it cannot be read: %1").arg(file.errorString()));
    const QList<QByteArray> lines = linesOf(file.readAll());
    if (file.error() != QFileDevice::NoError)
        return refused(path, QStringLiteral("it cannot be read: %1").arg(file.errorString()));

    const MarkerFinder own = [&ownMarker](const QByteArray &line) { return line.indexOf(ownMarker); };
    const int ownOpen = firstMarkerLine(lines, own);
    if (ownOpen >= 0)
        return sectionBetween(lines, ownOpen, own, path);
    const int anyOpen = firstMarkerLine(lines, anyMarkerIn);
    if (anyOpen >= 0)
        return sectionBetween(lines, anyOpen, anyMarkerIn, path);

    CustomizationSection section;
    section.message = QStringLiteral("No customization section in %1: the default section is written").arg(path);
    return section;
}

QByteArray CustomizationSection::markerOf(const QByteArray &text)
{
    return "/* ########## " + QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex().toUpper() +
           " ########## */";
}

QByteArray CustomizationSection::defaultText(const QByteArray &placeholders)
{
    return "/***** START CODE CUSTOMIZATION HERE  *****/\n\n" + placeholders +
           "/***** STOP CODE CUSTOMIZATION HERE  *****/\n";
}
