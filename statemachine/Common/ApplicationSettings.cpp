/*
 * Stores the editor's settings by name in one SettingsFile, which stays unset until initialise
 * creates it. The typed setters go through setValues and the typed getters through value, and
 * these two alone deal with the missing store. Start-up must therefore call initialise before a
 * write can succeed. The build time limit is the one value checked on reading.
 */
#include "Common/ApplicationSettings.h"

#include "files/SettingsFile.h"

#include <QVariant>

const QString ApplicationSettings::OrganisationName = QStringLiteral("Vantreso");
const QString ApplicationSettings::ApplicationName = QStringLiteral("Orvane RododaZoz");

namespace {
// Stored values are found again only by these exact strings; after a rename, a value saved under
// the former key is no longer read.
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

// Defined here, where SettingsFile is complete, because the unique_ptr needs the full type to
// delete it.
ApplicationSettings::~ApplicationSettings() = default;

ApplicationSettings *ApplicationSettings::instance()
{
    // Initialisation of a function-local static is thread-safe. Only the pointer is static, so no
    // destructor runs at exit and late callers still find the object.
    static ApplicationSettings *const settings = new ApplicationSettings;
    return settings;
}

void ApplicationSettings::initialise(const QString &organisation, const QString &application)
{
    if (file_)
        return;
    // Creating the file object is what switches reads and writes on, as isInitialised only tests
    // this pointer.
    file_ = std::make_unique<SettingsFile>(organisation, application);
}

bool ApplicationSettings::setValues(const QVariantMap &values)
{
    // Without a store the map is dropped and the short-circuit gives false.
    return file_ && file_->setValues(values);
}

QVariant ApplicationSettings::value(const QString &key, const QVariant &defaultValue) const
{
    return file_ ? file_->value(key, defaultValue) : defaultValue;
}

bool ApplicationSettings::setCompilerPath(const QString &path)
{
    return setValues({{CompilerPathKey, path}});
}

QString ApplicationSettings::compilerPath() const
{
    return value(CompilerPathKey, QString()).toString();
}

bool ApplicationSettings::setCompilerType(const QString &type)
{
    return setValues({{CompilerTypeKey, type}});
}

QString ApplicationSettings::compilerType() const
{
    return value(CompilerTypeKey, QString()).toString();
}

bool ApplicationSettings::setCompiler(const QString &type, const QString &path)
{
    // Both keys travel in one map, so a type is not written apart from its path.
    return setValues({{CompilerTypeKey, type}, {CompilerPathKey, path}});
}

bool ApplicationSettings::setDestinationPath(const QString &path)
{
    return setValues({{DestinationPathKey, path}});
}

QString ApplicationSettings::destinationPath() const
{
    return value(DestinationPathKey, QString()).toString();
}

bool ApplicationSettings::setRecentFiles(const QStringList &files)
{
    return setValues({{RecentFilesKey, files}});
}

QStringList ApplicationSettings::recentFiles() const
{
    return value(RecentFilesKey, QStringList()).toStringList();
}

bool ApplicationSettings::setWindowGeometry(const QByteArray &geometry)
{
    return setValues({{WindowGeometryKey, geometry}});
}

QByteArray ApplicationSettings::windowGeometry() const
{
    // The default is a null QString, which toByteArray turns into an empty array.
    return value(WindowGeometryKey, QString()).toByteArray();
}

bool ApplicationSettings::setWindowState(const QByteArray &state)
{
    return setValues({{WindowStateKey, state}});
}

QByteArray ApplicationSettings::windowState() const
{
    return value(WindowStateKey, QString()).toByteArray();
}

bool ApplicationSettings::setEditorWindow(const QStringList &recentFiles, const QByteArray &geometry,
                                          const QByteArray &state)
{
    return setValues({{RecentFilesKey, recentFiles}, {WindowGeometryKey, geometry}, {WindowStateKey, state}});
}

bool ApplicationSettings::setBuildTimeLimit(int seconds)
{
    // The number is stored unchecked; buildTimeLimit applies the range when it reads.
    return setValues({{BuildTimeLimitKey, seconds}});
}

int ApplicationSettings::buildTimeLimit() const
{
    bool ok = false;
    const int seconds = value(BuildTimeLimitKey, QVariant()).toInt(&ok);
    // An absent value is an invalid QVariant, so ok is false and 300 results. Stored 0 or 86401
    // also gives 300, while 86400 is kept.
    return ok && seconds > 0 && seconds <= MaximumBuildTimeLimit ? seconds : DefaultBuildTimeLimit;
}
