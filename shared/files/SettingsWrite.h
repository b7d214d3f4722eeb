#ifndef ORV_FILES_SETTINGSWRITE_H
#define ORV_FILES_SETTINGSWRITE_H

#include <QString>
#include <QVariantMap>

class QSettings;

// One change of a settings file through QSettings, whole or not at all, in
// one sync however many keys it holds. Around the sync:
// - its lock paths are checked first: QLockFile opens them, and waits for
//   ever on anything other than a regular file there;
// - a trial write reserves what the sync writes beside the file (the new
//   file and the lock file, and the earlier file's copy where the file
//   system makes no hard links, held at once), since Qt 5's buffered QSaveFile
//   commits a file whose final write was cut short (a full disk, a file
//   size limit) as if whole;
// - QSettings is asked what the change holds before the file is touched:
//   its write of the change over the file as it is, under a name beside
//   the file (SettingsReadBack: a QSettings on the path answers from its
//   cache), within the space that the trial reserved; a write that it
//   could not make whole is refused with the system's reason;
// - the file's bytes must be that write's after the sync, and the earlier
//   file is put back (EarlierFile) when they are not, as when another
//   program took the space after the trial and cut the sync short.
// The runs that write here take turns (FolderLock, on the folder of the
// file that the sync replaces: a link's target) from before the earlier
// file is kept and the check's names are made until they are gone. A run waits for the lock at
// most 30 seconds, as long as QSettings waits before it takes over a stale
// lock of its own; where the lock or the earlier file cannot be had, the
// change is refused before QSettings writes.
class SettingsWrite
{
public:
    // waitForLock: whether to wait while another run holds the folder's
    // lock, or to try it once (a run whose earlier change gave up waiting
    // does not make its user wait again for each change).
    SettingsWrite(const QString &path, const QVariantMap &changes, bool waitForLock = true);

    // Gives the change to settings, a QSettings whose file (the user's) is
    // at path, and syncs it; false with the reason when the file does not
    // hold it, and the earlier file is whole.
    bool save(QSettings &settings, QString *reason);
    // Whether save() gave up because another run held the folder's lock.
    bool lockWasHeld() const { return lockWasHeld_; }
    // Whether save() put back the earlier file that a killed run had kept,
    // over the values written since.
    bool leftoverPutBack() const { return leftoverPutBack_; }

    // Puts right what a run killed during its change left beside the
    // settings file at path (a link's target), where no other run holds its
    // folder's lock (it does not wait): a run that only reads its settings
    // does it too. The check's names go. True where it put back the earlier
    // file that the killed run had kept.
    static bool recoverKilledRun(const QString &path);

private:
    // Puts right what killed runs left beside file, whose folder's lock the
    // caller holds: true where it put back an earlier file.
    static bool putRightKilledRuns(const QString &file);
    // QSettings' write of the change over file, whose bytes are before,
    // within the space that reserve(copyBytes) proved: *written, its bytes,
    // which end with a line end, and from which QSettings reads back every
    // changed key. The user's keys are read by QSettings, never named by a
    // rule of ours. False with the reason.
    bool askQSettings(const QString &file, const QByteArray &before, qint64 copyBytes, QByteArray *written,
                      QString *reason) const;
    // Whether the file holds written, byte for byte; false with the
    // system's reason where it cannot be read.
    bool holds(const QByteArray &written, QString *reason) const;
    // Whether the lock paths are absent or regular files; false with the
    // reason.
    bool checkLockPaths(QString *reason) const;
    // Whether the file system takes what the sync writes, and a copy of
    // copyBytes; false with the system's reason.
    bool reserve(qint64 copyBytes, QString *reason) const;

    QString path_;
    QVariantMap changes_;
    bool waitForLock_;
    bool lockWasHeld_ = false;
    bool leftoverPutBack_ = false;
};

#endif
