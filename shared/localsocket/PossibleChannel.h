#ifndef SHARED_LOCALSOCKET_POSSIBLECHANNEL_H
#define SHARED_LOCALSOCKET_POSSIBLECHANNEL_H

#include <QString>

// Whether a channel can ever name a simulation side's local socket, for both
// programs: its path (localSocketPath) must fit a local socket address, must
// not name a folder, must lead through folders only (no file, no loop of
// symbolic links) and, when it exists, must be a socket. False with the
// reason otherwise. A channel refused here would only be waited for in vain
// or end the link with a bare error number. A path that is not there yet, a
// symbolic link to one, or a socket that no server listens on any more, is
// possible: a simulation side may still serve it.
bool isPossibleChannel(const QString &channel, QString *reason);

#endif
