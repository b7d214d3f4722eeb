#ifndef DESIGNER_LINK_CHANNELNAME_H
#define DESIGNER_LINK_CHANNELNAME_H

#include <QString>

namespace PanelLink {

// Whether a channel can ever name the simulation side's local socket: its
// path (the name itself when it begins with a slash, else the name in the
// temp folder) must fit a local socket address, must not name a folder and,
// when it exists, must be a socket. False with the reason otherwise. A
// channel refused here would only be retried for ever, since the socket
// reports such a name as a server that is not there yet.
bool isPossibleChannel(const QString &channel, QString *reason);

} // namespace PanelLink

#endif
