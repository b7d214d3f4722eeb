#ifndef DESIGNER_LINK_CHANNELNAME_H
#define DESIGNER_LINK_CHANNELNAME_H

#include <QString>

namespace PanelLink {

// Whether a channel can ever name the simulation side's local socket: its
// path must fit a local socket address, must not name a folder, must lead
// through folders only (no file, no loop of symbolic links) and, when it
// exists, must be a socket. False with the reason otherwise. A channel
// refused here would only be retried for ever or end the link with a bare
// error number. A path that is not there yet, or a socket that no server
// listens on any more, is possible: a simulation side may still serve it.
bool isPossibleChannel(const QString &channel, QString *reason);

} // namespace PanelLink

#endif
