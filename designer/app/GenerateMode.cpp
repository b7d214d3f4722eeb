#include "app/GenerateMode.h"

#include "app/AppParameters.h"
#include "codegen/Generator.h"

#include "Common/ImageFile.h"

int runGenerateMode(const AppParameters &parameters)
{
    // Generation shows no picture: one that it cannot copy is its own error.
    ImageFile::setRefusal(nullptr);
    Generator generator(parameters.fileName(), QDir(parameters.path()), QDir(parameters.outputPath()));
    return generator.generate() ? 0 : -1;
}
