/*
 * Each call reads the settings anew and keeps nothing, so a changed compiler choice counts from
 * the next call on.
 */
#include "simulation/ConfiguredCompiler.h"

#include "simulation/CompilerFileCheck.h"
#include "simulation/CompilerType.h"
#include "simulation/DetectedCompilers.h"

#include "Common/ApplicationSettings.h"

#include <QProcessEnvironment>

bool isCompilerChosen()
{
    return compilerTypeFromName(ApplicationSettings::instance()->compilerType()) != CompilerType::Unknown;
}

QString compilerChoiceHint()
{
    return QStringLiteral("with \"Orvane -install\", or set \"CodeGeneration/CompilerType\" and "
                          "\"CodeGeneration/CompilerPath\" in the settings");
}

bool isConfiguredCompilerUsable(const DetectedCompilers &compilers)
{
    const ApplicationSettings *settings = ApplicationSettings::instance();
    const int type = compilerTypeFromName(settings->compilerType());
    if (type == CompilerType::Unknown)
        return false;
    // A stored path replaces only the detected executable. For Visual C++ and MinGW,
    // configureEnvironment still fails unless the kind itself was detected.
    QString path = settings->compilerPath();
    if (path.isEmpty())
        path = compilers.executablePath(type);
    // Scratch only: the call below is made for its answer, and the prepared environment is
    // dropped.
    QProcessEnvironment environment;
    return compilerFileState(path) == CompilerFileState::Usable && compilers.configureEnvironment(environment, type);
}
