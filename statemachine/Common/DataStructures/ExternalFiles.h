#ifndef ORV_COMMON_DATASTRUCTURES_EXTERNALFILES_H
#define ORV_COMMON_DATASTRUCTURES_EXTERNALFILES_H

#include "Common/DataStructures/ExternalFile.h"

#include <QByteArray>
#include <QString>

#include <vector>

class OrvErrorList;
class QDir;

// The header and source files attached to one machine. The top state owns
// one; the document code and the generators read the vectors directly.
class ExternalFiles
{
public:
    enum Kind { Header, Source };

    ExternalFiles();
    ~ExternalFiles();
    ExternalFiles(const ExternalFiles &) = delete;
    ExternalFiles &operator=(const ExternalFiles &) = delete;

    // File name (with extension) of header or source i.
    QString headerFileName(int i) const;
    QString sourceFileName(int i) const;
    // The name of the C++ copy of source i: "pp" appended to a ".c" name.
    QString cppSourceFileName(int i) const;
    // Whether a source is built into the simulation library.
    bool hasSimulationSources() const;

    // path relative to folder when it lies under folder (a plain text prefix
    // test), else path unchanged.
    static QString relativePath(const QDir &folder, const QString &path);

    // Recomputes every relativePath against the folder of documentPath (a
    // document about to be saved there); an empty path changes nothing.
    void makeRelativeTo(const QString &documentPath);

    // Reports every listed file missing on disk in errors; true when none is.
    bool check();

    // The file's path as the document gives it, which messages show.
    static QString shownPath(const ExternalFile &file);
    // "header" or "source", as messages name the kind.
    static QString kindName(Kind kind);
    // The whole content of file; false with a message that names the file as
    // the document gives it and where it was looked for.
    static bool read(const ExternalFile &file, Kind kind, QByteArray &bytes, QString &error);

    std::vector<ExternalFile> headerFiles;
    std::vector<ExternalFile> sourceFiles;
    OrvErrorList *errors;
};

#endif
