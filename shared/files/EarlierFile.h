#ifndef ORV_FILES_EARLIERFILE_H
#define ORV_FILES_EARLIERFILE_H

#include <QString>

#include <functional>

// A second name of a file, "<file>.orv-earlier-<process id>", made while
// another writer replaces the file, so that the earlier file can be put
// back when the new one is not whole: a hard link, or a copy where the file
// system makes none, put back by a rename, which needs no free space. Its
// name is one a user would not give. The runs that use it take the folder's
// lock (FolderLock) from keep() until drop() or putBack(), and while they
// recover a killed run's: one found under that lock is a killed run's,
// whatever process has its id now.
class EarlierFile
{
public:
    // path: the file itself, not a link to it.
    explicit EarlierFile(const QString &path);

    // What killed runs left beside the file at path, which the caller's
    // folder lock covers: each second name goes where the file is still the
    // one it kept, or where the run had replaced it with a file that
    // isWhole(file, kept) finds whole; otherwise the earlier file is put
    // back, since the run's file may be cut short. The temporary of a copy
    // that was cut short ("<second name>.XXXXXX", QSaveFile's where it
    // makes no unnamed file) goes. True where an earlier file was put back.
    static bool recoverLeftovers(const QString &path,
                                 const std::function<bool(const QString &file, const QString &kept)> &isWhole);
    // Makes the second name of the file as it is now as a hard link, or
    // notes that there is no file yet; false when neither can be done: where
    // the file system makes no hard links, copy() serves.
    bool keep();
    // Makes the second name as a copy of the file; false with the reason
    // ("its earlier file cannot be kept: No space left on device").
    bool copy(QString *reason);
    // The new file is whole: the second name goes.
    void drop();
    // Puts the earlier file back, or removes the new one where there was
    // none.
    void putBack();

private:
    QString path_;
    QString kept_;
    bool made_ = false;
    bool absent_ = false;
};

#endif
