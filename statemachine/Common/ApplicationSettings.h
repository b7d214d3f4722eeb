#ifndef ORV_COMMON_APPLICATIONSETTINGS_H
#define ORV_COMMON_APPLICATIONSETTINGS_H

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class SettingsFile;

// The persistent per-user settings of the editor program, kept in the
// settings file where QSettings keeps those of the organisation and
// application named by initialise. A written value is on disk when the
// setter returns true; false when it is not (said once), and it is kept
// for the run. Values that belong together are written in one call. Until
// initialise, writes are dropped (false) and reads give empty values.
class ApplicationSettings
{
public:
    // The names that start-up hands to initialise.
    static const QString OrganisationName;
    static const QString ApplicationName;

    // The program's settings, made on first use and never destroyed.
    static ApplicationSettings *instance();

    // Not initialised. The program has just one (instance()); tests make
    // their own.
    ApplicationSettings();
    ~ApplicationSettings();

    ApplicationSettings(const ApplicationSettings &) = delete;
    ApplicationSettings &operator=(const ApplicationSettings &) = delete;

    // Only the first call counts: the store never changes once chosen.
    void initialise(const QString &organisation, const QString &application);
    bool isInitialised() const { return file_ != nullptr; }

    bool setCompilerPath(const QString &path);
    QString compilerPath() const;
    bool setCompilerType(const QString &type);
    QString compilerType() const;
    // The compiler's type with its path.
    bool setCompiler(const QString &type, const QString &path);
    bool setDestinationPath(const QString &path);
    QString destinationPath() const;
    bool setRecentFiles(const QStringList &files);
    QStringList recentFiles() const;
    bool setWindowGeometry(const QByteArray &geometry);
    QByteArray windowGeometry() const;
    bool setWindowState(const QByteArray &state);
    QByteArray windowState() const;
    // What the editor's window keeps of a session: its recent files, its
    // geometry and the state of its bars.
    bool setEditorWindow(const QStringList &recentFiles, const QByteArray &geometry, const QByteArray &state);

    // Seconds a synchronous simulation library build may take before the
    // compiler is stopped; the default when absent or out of range.
    static constexpr int DefaultBuildTimeLimit = 300;
    bool setBuildTimeLimit(int seconds);
    int buildTimeLimit() const;

private:
    bool setValues(const QVariantMap &values);
    QVariant value(const QString &key, const QVariant &defaultValue) const;

    std::unique_ptr<SettingsFile> file_;
};

#endif
