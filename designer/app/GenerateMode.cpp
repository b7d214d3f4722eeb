#include "app/GenerateMode.h"

#include "app/AppParameters.h"
#include "codegen/Generator.h"

int runGenerateMode(const AppParameters &parameters)
{
    Generator generator(parameters.fileName(), QDir(parameters.path()), QDir(parameters.outputPath()));
    return generator.generate() ? 0 : -1;
}
