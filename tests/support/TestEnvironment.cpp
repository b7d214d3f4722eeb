#include "TestEnvironment.h"

#include "ProcessMaps.h"
#include "VirtualDisplay.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace OrvTest {

static QTemporaryDir *root()
{
    // Deliberately never destroyed before exit: tests and child processes may
    // use it to the very end; QTemporaryDir removes it when the process ends.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/orv-test-XXXXXX"));
    return &dir;
}

void prepareEnvironment()
{
    QTemporaryDir *dir = root();
    if (!dir->isValid()) {
        std::fprintf(stderr, "cannot create the test folder: %s\n", qPrintable(dir->errorString()));
        std::exit(2);
    }
    const QString config = dir->path() + QStringLiteral("/config");
    const QString runtime = dir->path() + QStringLiteral("/runtime");
    // QSettings reads the system's settings under the user's.
    const QString system = dir->path() + QStringLiteral("/system-config");
    QDir().mkpath(config);
    QDir().mkpath(system);
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(system));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    qputenv("HOME", QFile::encodeName(dir->path()));
    // A test that needs a display (drags, screenshots under Xvfb) names its
    // platform in ORV_TEST_PLATFORM.
    const QByteArray platform = qgetenv("ORV_TEST_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
}

void prepareDisplayEnvironment()
{
    qputenv("ORV_TEST_PLATFORM", "xcb");
    qputenv(GlIntegrationVariable, NoGlIntegration);
    prepareEnvironment();
}

QString environmentRoot()
{
    return root()->path();
}

int displayTestExit(int failed)
{
    const QStringList drivers = mappedGlDrivers(QCoreApplication::applicationPid());
    if (drivers.isEmpty())
        return failed;
    std::fprintf(stderr, "FAIL!  : the test's process on the display maps GL drivers: %s\n",
                 qPrintable(drivers.join(QStringLiteral(", "))));
    return failed + 1;
}

} // namespace OrvTest
