#include "app/BatchGeneration.h"

#include "Common/ApplicationExit.h"
#include "Common/CodeGenerator/BatchGenerator/SmMicroDAQGenerator.h"
#include "Common/CodeGenerator/BatchGenerator/SmTargetGenerator.h"

namespace BatchGeneration {

void start(Kind kind, QObject *parent)
{
    SmTargetGenerator *generator =
        kind == MicroDAQ ? new SmMicroDAQGenerator(parent) : new SmTargetGenerator(parent);
    // The generator has said why on stderr and posted the quit; the calling
    // tool chain learns of the failure from the exit status.
    if (!generator->run(true))
        ApplicationExit::setStatus(1);
}

} // namespace BatchGeneration
