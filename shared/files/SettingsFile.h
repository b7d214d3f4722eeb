#ifndef ORV_FILES_SETTINGSFILE_H
#define ORV_FILES_SETTINGSFILE_H

#include <QString>
#include <QVariant>
#include <QVariantMap>

// A program's settings in a file of Qt's INI text (IniText), where QSettings
// keeps them. The file is read at every access, since another run may have
// changed it, through the bounded read; every change writes it whole, the
// changes of this run over what the file holds. A path that cannot be read
// as a file (a FIFO, a device, a folder, too large, unreadable) is named on
// stderr: the run goes on with the defaults and its own changes, and never
// reads or replaces it again. A write that fails leaves the earlier file
// whole; it is said once, and the next change tries again.
class SettingsFile
{
public:
    explicit SettingsFile(const QString &path);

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

private:
    // Reads the file into values_, with the unsaved changes over it.
    void read() const;
    // Says text on stderr, once for the file.
    void say(const QString &text) const;

    QString path_;
    mutable QVariantMap values_;
    // Which file values_ was read from (inode, size, change time): an
    // unchanged file is not read again.
    mutable QByteArray readStamp_;
    QVariantMap unsaved_;
    mutable bool unreadable_ = false;
    mutable bool said_ = false;
};

#endif
