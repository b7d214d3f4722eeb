#ifndef ORV_TESTS_STALESOCKET_H
#define ORV_TESTS_STALESOCKET_H

#include <QString>

namespace OrvTest {

// Leaves a socket file at path that no server listens on, as a finished
// simulation side does: a client's connect is refused. False when the file
// cannot be made.
bool leaveStaleSocket(const QString &path);

} // namespace OrvTest

#endif
