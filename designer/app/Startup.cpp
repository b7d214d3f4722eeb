/*
 * Sets the program's identity, parses the arguments and hands over to the function of the chosen
 * mode, whose result becomes the exit code. A command line without a mode returns 2 with the usage
 * text; a mode lacking a value returns -1 with its error alone.
 */
#include "app/Startup.h"

#include "app/AppParameters.h"
#include "app/EditorMode.h"
#include "app/GenerateMode.h"
#include "app/SetPathMode.h"
#include "app/SimulateMode.h"
#include "app/StartupMessages.h"

#include "appinfo/Version.h"

#include "Common/SetupTypes.h"

#include <QCoreApplication>

namespace {

// The exit status of a command line that names no mode, "--help" among them.
const int UsageStatus = 2;

} // namespace

int startDesigner()
{
    // QSettings objects built without arguments find their storage by these names, so they are set
    // before a mode runs.
    QCoreApplication::setOrganizationDomain(QStringLiteral("Kelvoran"));
    QCoreApplication::setOrganizationName(QStringLiteral("Vantreso"));
    QCoreApplication::setApplicationName(QStringLiteral("LumetraGUI"));
    QCoreApplication::setApplicationVersion(versionString());

    AppParameters parameters;
    if (!parameters.parse(QCoreApplication::arguments())) {
        if (parameters.mode() == AppParameters::NoMode) {
            StartupMessages::print(QStringLiteral("Error"),
                                   parameters.errorText() + QLatin1Char('\n') + AppParameters::usage());
            return UsageStatus;
        }
        StartupMessages::print(QStringLiteral("Error"), parameters.errorText());
        return -1;
    }
    SetupGUITypes();

    switch (parameters.mode()) {
    case AppParameters::SimulateMode:
        return runSimulateMode(parameters);
    case AppParameters::EditorMode:
        return runEditorMode(parameters);
    case AppParameters::GenerateMode:
        return runGenerateMode(parameters);
    case AppParameters::SetPathMode:
        return runSetPathMode(parameters);
    // parse() has already failed for this mode, so the case only completes the switch.
    case AppParameters::NoMode:
        break;
    }
    return -1;
}
