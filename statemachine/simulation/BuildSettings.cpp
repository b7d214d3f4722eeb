#include "simulation/BuildSettings.h"

#include "Common/ApplicationSettings.h"

#include <QSettings>

namespace {

const QString TimeLimitKey = QStringLiteral("CodeGeneration/BuildTimeLimit");

// Longest accepted limit: a day, well inside the milliseconds of an int.
constexpr int MaximumTimeLimitSeconds = 24 * 60 * 60;

// The program's store: start-up initialises the settings with these names.
QSettings *openStore()
{
    if (!ApplicationSettings::instance()->isInitialised())
        return nullptr;
    return new QSettings(QSettings::NativeFormat, QSettings::UserScope, ApplicationSettings::OrganisationName,
                         ApplicationSettings::ApplicationName);
}

} // namespace

namespace BuildSettings {

int buildTimeLimit()
{
    const QScopedPointer<QSettings> store(openStore());
    if (!store)
        return DefaultTimeLimitSeconds;
    bool ok = false;
    const int seconds = store->value(TimeLimitKey).toInt(&ok);
    return ok && seconds > 0 && seconds <= MaximumTimeLimitSeconds ? seconds : DefaultTimeLimitSeconds;
}

void setBuildTimeLimit(int seconds)
{
    const QScopedPointer<QSettings> store(openStore());
    if (store)
        store->setValue(TimeLimitKey, seconds);
}

} // namespace BuildSettings
