#ifndef ORV_CODEGENERATOR_EXTERNALFILESWRITER_H
#define ORV_CODEGENERATOR_EXTERNALFILESWRITER_H

#include <QString>
#include <QStringList>

class ExternalFiles;
class QFileDevice;

// Brings a machine's external files marked for generation next to its target
// code: copies them into the sub-folder "orvane-ext-files" of the output
// folder, puts the machine's headers in front of each source copy, and
// appends the machine's section to the build fragment that the user's build
// includes (qmake, or make for MicroDAQ). Machines generated into one folder
// share the sub-folder and the fragment; a file is listed only by the run
// that first copies it.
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

    explicit ExternalFilesWriter(const Machine &machine);

    // False with error() when a folder or file cannot be made or written;
    // what was written before stays.
    bool write();
    const QString &error() const { return error_; }

private:
    bool openFragment(QFileDevice &fragment);
    bool append(QFileDevice &file, const QByteArray &bytes);
    bool copyHeaders(QFileDevice &fragment);
    bool copySources(QFileDevice &fragment);
    bool writeSourceCopy(const QString &copyPath, const QString &sourcePath);
    // Removes an earlier copy at path; true when there was one.
    static bool replaceCopy(const QString &path);
    bool fail(const QString &message);

    Machine machine_;
    QString subFolder_;
    QString error_;
};

#endif
