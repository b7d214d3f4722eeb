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
//   file and the lock file, held at once), since Qt 5's buffered QSaveFile
//   commits a file whose final write was cut short (a full disk, a file
//   size limit) as if whole;
// - the file is checked after the sync, and the earlier file put back
//   (EarlierFile) when it is not whole, as when another program took the
//   space after the trial.
// The runs that write here take turns (FolderLock) from before the earlier
// file is kept until it is dropped or put back.
class SettingsWrite
{
public:
    SettingsWrite(const QString &path, const QVariantMap &changes);

    // Gives the change to settings, a QSettings whose file (the user's) is
    // at path, and syncs it; false with the reason when the file does not
    // hold it, and the earlier file is whole.
    bool save(QSettings &settings, QString *reason) const;

private:
    // Whether the lock paths are absent or regular files; false with the
    // reason.
    bool checkLockPaths(QString *reason) const;
    // Whether the file system takes what the sync writes; false with the
    // system's reason.
    bool reserve(QString *reason) const;

    QString path_;
    QVariantMap changes_;
};

#endif
