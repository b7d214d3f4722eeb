#ifndef ORV_FILES_SETTINGSREADBACK_H
#define ORV_FILES_SETTINGSREADBACK_H

#include <QByteArray>
#include <QString>
#include <QVariantMap>

// What QSettings itself reads from a settings file, as a run that starts
// now would read it: under a name that no QSettings of this process has
// read, since a QSettings answers from what its process last wrote or read
// of a path, also when the disk holds less. Such a name is made beside the
// file, "<file>.orv-readback-<process id>-<count>", and goes at once: a hard
// link, which writes no bytes, or a copy where the file system makes no
// hard links. Nothing goes to the temporary folder, which may name no
// folder or be full. Its makers hold the folder's lock (FolderLock), so a
// name of that form found under the lock is a killed run's.
//
// No rule of ours names the keys: QSettings' reading of a file that a user
// wrote is not always the one of the file that it writes next (a key of no
// name is read and never written, a group "general" in any case comes back
// as "General"), so what a file should hold is asked of QSettings too.
class SettingsReadBack
{
public:
    // Names beside the settings file at file (the file itself, not a link
    // to it).
    explicit SettingsReadBack(const QString &file);

    // The keys and values that QSettings reads from the file at source
    // (beside the settings file), whose bytes are bytes; false with the
    // system's reason where its name cannot be made.
    bool read(const QString &source, const QByteArray &bytes, QVariantMap *values, QString *reason) const;
    // *written, the bytes of QSettings' write of changes over the settings
    // file as it is, whose bytes are bytes: a write that replaces a name of
    // its own only, whole where it ends with a line end and QSettings reads
    // back each changed key from it. False with the reason where it cannot
    // be made or is not whole.
    bool readAfterChange(const QByteArray &bytes, const QVariantMap &changes, QByteArray *written,
                         QString *reason) const;

    // Removes what killed runs left of such names beside the file at file,
    // with QSettings' lock file of one and QSaveFile's new file beside one.
    // The caller holds the folder's lock.
    static void removeLeftovers(const QString &file);

    // The name under which QSettings reads key back from a file that it
    // wrote: it writes a group named "general" in any case as "[%General]",
    // read back as "General". One change of such a key keeps to one key in
    // the file.
    static QString name(const QString &key);

private:
    QString freshName() const;

    QString file_;
};

#endif
