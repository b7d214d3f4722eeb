#ifndef ORV_FILES_SETTINGSFILE_H
#define ORV_FILES_SETTINGSFILE_H

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>

class QSettings;

// A program's settings, kept by QSettings (native format, user scope): the
// user's file over the organisation's and the system's. Every access asks a
// new QSettings, which reads again a file that another run changed, and
// every change is synced at once.
//
// Around it: each file is checked before QSettings opens it, since opening
// a FIFO waits for a writer. A user file that cannot be read as a file (no
// regular file, above the readers' limit, unreadable) is named on stderr and
// never read or written in the run, which goes on with the defaults and its
// own changes; an organisation or system file so is named and the user file
// is read alone. Each change, of one key or of several that belong
// together, is one write (SettingsWrite): whole or not at all. A write that
// fails leaves the earlier file whole; it is said once, the run keeps its
// changes, and the next change tries them again. The first access puts
// right what a killed run's change left, where no other run is changing the
// file, and says so where it puts the earlier file back. Each key is named
// as QSettings reads it back (SettingsReadBack::name).
class SettingsFile
{
public:
    // Where QSettings keeps the settings of organisation and application,
    // with the files that it reads under them.
    SettingsFile(const QString &organisation, const QString &application);
    // The file at path alone.
    explicit SettingsFile(const QString &path);
    ~SettingsFile();

    // Where QSettings (native format, user scope) keeps the settings of
    // organisation and application.
    static QString userPath(const QString &organisation, const QString &application);
    // The settings of this program by the names that QCoreApplication
    // holds when first used.
    static SettingsFile &application();

    const QString &path() const { return path_; }

    // Keys are "Group/key".
    QVariant value(const QString &key, const QVariant &defaultValue = QVariant()) const;
    // False when the value is not on disk (it is kept for this run).
    bool setValue(const QString &key, const QVariant &value);
    // Keys that belong together, saved in one write: false when they are
    // not on disk (they are kept for this run).
    bool setValues(const QVariantMap &values);

private:
    // A QSettings on the files that can be read; null when the user file
    // cannot.
    std::unique_ptr<QSettings> open() const;
    // Whether each file that QSettings reads can be read as a file; a file
    // that cannot is named and left out from then on.
    bool checkFiles() const;
    // Whether path is absent or a regular file within the readers' limit;
    // false with the reason.
    static bool readable(const QString &path, QString *reason);
    // Says once that a killed run's earlier file was put back.
    void sayLeftoverPutBack() const;
    // Says text on stderr, once for what (a path).
    void say(const QString &what, const QString &text) const;

    QString organisation_;
    QString application_;
    QString path_;
    // The organisation's and the system's files, read under the user's.
    mutable QStringList others_;
    QVariantMap unsaved_;
    // An earlier change gave up waiting for another run's lock: the next
    // ones try it once, until one is saved.
    bool lockWasHeld_ = false;
    // The user's file is read alone.
    mutable bool alone_ = false;
    mutable bool unreadable_ = false;
    // What a killed run's change left was put right, or found in another
    // run's hands.
    mutable bool recovered_ = false;
    mutable QSet<QString> said_;
};

#endif
