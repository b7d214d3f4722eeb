#ifndef ORV_TESTS_EXAMPLESIDES_H
#define ORV_TESTS_EXAMPLESIDES_H

#include <QString>

namespace ExampleSides {

const char *const Tank = "examples/panels/tank-simulation.py";
const char *const Door = "examples/door-simulation.py";
const char *const All[] = {Tank, Door};

// An example side, run from the checkout.
inline QString file(const QString &side)
{
    return QStringLiteral(ORV_SOURCE_DIR "/") + side;
}

} // namespace ExampleSides

#endif
