#ifndef ORV_CODEGENERATOR_GENERATEDFILES_H
#define ORV_CODEGENERATOR_GENERATEDFILES_H

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// The files of one machine's generation, held in memory until the machine has
// generated completely, then written together: a machine whose generation
// fails leaves no file behind. Every file goes through QSaveFile, so a file
// that cannot be written keeps its old content.
class GeneratedFiles
{
public:
    // Where writing stopped.
    enum Failure { NoFailure, FolderFailure, OpenFailure, WriteFailure };

    // Adds the file at path, or replaces the content already added for it.
    // Its folder must exist, unless it was added with addFolder.
    void add(const QString &path, const QByteArray &bytes);
    // A folder that write() creates when it is missing and its parent exists.
    void addFolder(const QString &path);
    bool contains(const QString &path) const;
    void clear()
    {
        files_.clear();
        folders_.clear();
    }

    // Creates the missing folders that were added, writes every file aside
    // and only then puts them in place. A file whose folder is missing fails
    // to open. On failure no new file is in place (a failure of the final
    // renames, which is rare, may leave the files before it) and the folders
    // made for them are removed again; failure(), failedPath() and
    // errorString() tell what failed.
    bool write();

    Failure failure() const { return failure_; }
    // The folder or file that failed.
    const QString &failedPath() const { return failedPath_; }
    const QString &errorString() const { return errorString_; }

private:
    struct File
    {
        QString path;
        QByteArray bytes;
    };

    bool makeFolders(QStringList &created);
    bool fail(Failure failure, const QString &path, const QString &reason);

    std::vector<File> files_;
    QStringList folders_;
    Failure failure_ = NoFailure;
    QString failedPath_;
    QString errorString_;
};

#endif
