#ifndef ORV_CODEGENERATOR_EXTERNALFILESWRITER_H
#define ORV_CODEGENERATOR_EXTERNALFILESWRITER_H

#include <QByteArray>
#include <QString>
#include <QStringList>

struct ExternalFile;
class ExternalFiles;
class GeneratedFiles;

// Brings a machine's external files marked for generation next to its target
// code: copies them into the sub-folder "orvane-ext-files" of the output
// folder, puts the machine's headers in front of each source copy, and adds
// the machine's section to the build fragment that the user's build includes
// (qmake, or make for MicroDAQ). Machines generated into one folder share the
// sub-folder and the fragment; a file is listed only by the generation that
// first copies it.
//
// Everything goes to the machine's GeneratedFiles, written with its other
// files: the fragment of an earlier machine is read and added whole.
class ExternalFilesWriter
{
public:
    struct Machine
    {
        const ExternalFiles *files = nullptr;
        QString outputFolder;   // ends with "/"
        QString section;        // the fragment's heading after "# ", e.g. ORVANE_1
        QString documentName;   // shown in the banners
        QStringList includes;   // headers of the output folder each source copy includes, in order
        bool microDaq = false;
    };

    ExternalFilesWriter(const Machine &machine, GeneratedFiles &files);

    // The name of the sub-folder of the copies.
    static QString folderName();
    // The fragment's path in the output folder: "orvane-ext-files/orvane-ext-files.pri", ".mk" for MicroDAQ.
    static QString fragmentName(bool microDaq);

    // False with error() when an external file or the existing fragment
    // cannot be read; nothing is written on disk here. The names of the
    // copies are checked before (see ExternalCopyNames).
    bool add();
    const QString &error() const { return error_; }

private:
    bool readFragment(const QString &path, QByteArray &text);
    bool addHeaders(QByteArray &fragment);
    bool addSources(QByteArray &fragment);
    bool addSourceCopy(const QString &copyPath, const ExternalFile &source);
    // True when an earlier generation or this one already copied path.
    bool isCopied(const QString &path) const;
    bool fail(const QString &message);

    Machine machine_;
    GeneratedFiles &files_;
    QString subFolder_;
    QString error_;
};

#endif
