#ifndef ORV_CODEGENERATOR_GENERATEDFILEBANNER_H
#define ORV_CODEGENERATOR_GENERATEDFILEBANNER_H

#include <QDateTime>
#include <QString>

// The comment block that opens every generated target file: the generating
// program, a warning against editing, the file's name, the time and the
// editor's format version, with optional notes before and after the file
// data. Build fragments (names ending in ".pri" or ".mk") get '#' lines, any
// other file a C comment. Every line ends with a line feed; in the notes and
// the file name "*/" is written "* /" and line ends as blanks.
QString generatedFileBanner(const QString &fileName, const QString &headerNote, const QString &footerNote);

// The same, dated at the given time.
QString generatedFileBanner(const QString &fileName, const QString &headerNote, const QString &footerNote,
                            const QDateTime &time);

#endif
