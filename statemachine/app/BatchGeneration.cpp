#include "app/BatchGeneration.h"

namespace BatchGeneration {

bool start(Kind, QObject *)
{
    return false; // the generators are not part of the program yet
}

} // namespace BatchGeneration
