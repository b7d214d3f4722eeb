#ifndef ORV_FILES_EARLIERFILE_H
#define ORV_FILES_EARLIERFILE_H

#include <QString>

#include <functional>

// A second name of a file, "<file>.earlier", made while another writer
// replaces the file, so that the earlier file can be put back when the new
// one is not whole: a rename, which needs no free space. The runs that use
// it take the folder's lock (FolderLock) from keep() until drop() or
// putBack(), so that a second name that a run finds was left by a run
// killed in between.
class EarlierFile
{
public:
    // path: the file itself, not a link to it.
    explicit EarlierFile(const QString &path);

    // What a killed run left: the second name goes where the file is still
    // the one it kept, or where the run had replaced it with a file that
    // isWhole(file, kept) finds whole; otherwise the earlier file is put
    // back, since the run's file may be cut short.
    void recoverLeftover(const std::function<bool(const QString &file, const QString &kept)> &isWhole);
    // Makes the second name of the file as it is now, or notes that there is
    // no file yet; false when neither can be done.
    bool keep();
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
