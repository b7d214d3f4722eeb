#ifndef ORV_COMMON_APPLICATIONSETTINGS_H
#define ORV_COMMON_APPLICATIONSETTINGS_H

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QVariant;
class SettingsFile;

// The persistent per-user settings of the editor program, kept in the
// settings file where QSettings keeps those of the organisation and
// application named by initialise. A written value is on disk when the
// setter returns (or said to be lost). Until initialise, writes are dropped
// and reads give empty values.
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

    void setCompilerPath(const QString &path);
    QString compilerPath() const;
    void setCompilerType(const QString &type);
    QString compilerType() const;
    void setDestinationPath(const QString &path);
    QString destinationPath() const;
    void setRecentFiles(const QStringList &files);
    QStringList recentFiles() const;
    void setWindowGeometry(const QByteArray &geometry);
    QByteArray windowGeometry() const;
    void setWindowState(const QByteArray &state);
    QByteArray windowState() const;

    // Seconds a synchronous simulation library build may take before the
    // compiler is stopped; the default when absent or out of range.
    static constexpr int DefaultBuildTimeLimit = 300;
    void setBuildTimeLimit(int seconds);
    int buildTimeLimit() const;

private:
    void setValue(const QString &key, const QVariant &value);
    QVariant value(const QString &key, const QVariant &defaultValue) const;

    std::unique_ptr<SettingsFile> file_;
};

#endif
