#ifndef ORV_FILES_LEFTOVERNAMES_H
#define ORV_FILES_LEFTOVERNAMES_H

#include <QRegularExpressionMatch>
#include <QString>
#include <QVector>

// Files that a writer makes beside a file under names of its own form: the
// file's name, the writer's infix (".orv-earlier-"), then an end of its own
// whose first group is the process id in decimal digits. A killed writer
// leaves them; the next one, under the folder's lock, finds them here.
namespace LeftoverNames {

struct Leftover
{
    QString path;
    QRegularExpressionMatch end;
};

// The regular files beside the file at path whose names are of that form,
// end matching the rest whole. A number too large for a process id, or
// anything other than a regular file, is a user's, and not among them.
QVector<Leftover> find(const QString &path, const QString &infix, const QRegularExpression &end);

} // namespace LeftoverNames

#endif
