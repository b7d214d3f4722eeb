#include "Common/ApplicationSettings.h"

#include "files/SettingsFile.h"

#include <QVariant>

const QString ApplicationSettings::OrganisationName = QStringLiteral("Vantreso");
const QString ApplicationSettings::ApplicationName = QStringLiteral("Orvane RododaZoz");

namespace {
const QString CompilerPathKey = QStringLiteral("CodeGeneration/CompilerPath");
const QString CompilerTypeKey = QStringLiteral("CodeGeneration/CompilerType");
const QString DestinationPathKey = QStringLiteral("CodeGeneration/DestinationPath");
const QString RecentFilesKey = QStringLiteral("Editor/RecentFiles");
const QString WindowGeometryKey = QStringLiteral("Editor/WindowGeometry");
const QString WindowStateKey = QStringLiteral("Editor/WindowState");
const QString BuildTimeLimitKey = QStringLiteral("CodeGeneration/BuildTimeLimit");

// Longest accepted build time limit: a day, well inside the milliseconds of an int.
constexpr int MaximumBuildTimeLimit = 24 * 60 * 60;
} // namespace

ApplicationSettings::ApplicationSettings() = default;

ApplicationSettings::~ApplicationSettings() = default;

ApplicationSettings *ApplicationSettings::instance()
{
    static ApplicationSettings *const settings = new ApplicationSettings;
    return settings;
}

void ApplicationSettings::initialise(const QString &organisation, const QString &application)
{
    if (file_)
        return;
    file_ = std::make_unique<SettingsFile>(organisation, application);
}

void ApplicationSettings::setValue(const QString &key, const QVariant &value)
{
    if (file_)
        file_->setValue(key, value);
}

QVariant ApplicationSettings::value(const QString &key, const QVariant &defaultValue) const
{
    return file_ ? file_->value(key, defaultValue) : defaultValue;
}

void ApplicationSettings::setCompilerPath(const QString &path)
{
    setValue(CompilerPathKey, path);
}

QString ApplicationSettings::compilerPath() const
{
    return value(CompilerPathKey, QString()).toString();
}

void ApplicationSettings::setCompilerType(const QString &type)
{
    setValue(CompilerTypeKey, type);
}

QString ApplicationSettings::compilerType() const
{
    return value(CompilerTypeKey, QString()).toString();
}

void ApplicationSettings::setDestinationPath(const QString &path)
{
    setValue(DestinationPathKey, path);
}

QString ApplicationSettings::destinationPath() const
{
    return value(DestinationPathKey, QString()).toString();
}

void ApplicationSettings::setRecentFiles(const QStringList &files)
{
    setValue(RecentFilesKey, files);
}

QStringList ApplicationSettings::recentFiles() const
{
    return value(RecentFilesKey, QStringList()).toStringList();
}

void ApplicationSettings::setWindowGeometry(const QByteArray &geometry)
{
    setValue(WindowGeometryKey, geometry);
}

QByteArray ApplicationSettings::windowGeometry() const
{
    return value(WindowGeometryKey, QString()).toByteArray();
}

void ApplicationSettings::setWindowState(const QByteArray &state)
{
    setValue(WindowStateKey, state);
}

QByteArray ApplicationSettings::windowState() const
{
    return value(WindowStateKey, QString()).toByteArray();
}

void ApplicationSettings::setBuildTimeLimit(int seconds)
{
    setValue(BuildTimeLimitKey, seconds);
}

int ApplicationSettings::buildTimeLimit() const
{
    bool ok = false;
    const int seconds = value(BuildTimeLimitKey, QVariant()).toInt(&ok);
    return ok && seconds > 0 && seconds <= MaximumBuildTimeLimit ? seconds : DefaultBuildTimeLimit;
}
