#ifndef ORV_CODEGENERATOR_BATCHGENERATOR_DESCRIPTIONFILE_H
#define ORV_CODEGENERATOR_BATCHGENERATOR_DESCRIPTIONFILE_H

#include <QList>
#include <QString>
#include <QStringList>

// The line grammar of the batch generators' description files: a line ends at
// a line feed (the last line needs none) and is split into words at blanks,
// tabs and carriage returns. Empty lines are kept as lines without words, so
// that the caller can refuse them.
namespace DescriptionFile {

// The words of every line in file order, read through the bounded read;
// false when the file cannot be read, with what the generators say of it
// after its name in failure: " not found." or " refused: <reason>.".
bool read(const QString &path, QList<QStringList> *lines, QString *failure);

// A decimal integer with an optional sign that fits an int, the whole word.
bool toNumber(const QString &word, int *number);

} // namespace DescriptionFile

#endif
