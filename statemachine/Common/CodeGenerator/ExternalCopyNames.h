#ifndef ORV_CODEGENERATOR_EXTERNALCOPYNAMES_H
#define ORV_CODEGENERATOR_EXTERNALCOPYNAMES_H

#include "Common/DataStructures/ExternalFiles.h"

#include <QMap>
#include <QString>

// The names that the copies of external files take in one folder, checked
// before anything is written. Two different files that would land on one
// name are refused, naming both in the order entered; one file entered
// twice, by one machine or by two, is one copy. Messages keep names and paths
// as the user wrote them.
class ExternalCopyNames
{
public:
    // folder is how messages name the folder of the copies.
    explicit ExternalCopyNames(const QString &folder);

    // Enters file under name, the name of its copy, for owner (the document
    // or machine that messages name); false with error when another file
    // already has that name.
    bool add(const QString &name, const ExternalFile &file, const QString &owner, QString *error);
    // Keeps name for a file that the generator writes itself, which messages
    // name as shownAs: no copy may take it, whatever its letter case (a file
    // system may ignore it, and "#include" would find either).
    void reserve(const QString &name, const QString &shownAs) { reserved_.insert(name.toCaseFolded(), shownAs); }
    void clear()
    {
        copies_.clear();
        reserved_.clear();
    }

    // Why the build of target copies (qmake's, or the MicroDAQ one) cannot
    // carry name, naming the file and the character; empty when it can.
    // Taken are ASCII letters, digits, "_", "-" (not first), "." and "+", and
    // blanks except in the name of a MicroDAQ source.
    static QString targetBuildError(const QString &name, ExternalFiles::Kind kind, bool microDaq);

private:
    struct Copy
    {
        QString identity; // where the file resolves to
        QString path;     // as messages show it
        QString owner;
    };

    QString folder_;
    QMap<QString, Copy> copies_;
    QMap<QString, QString> reserved_; // case-folded name, as messages show it
};

#endif
