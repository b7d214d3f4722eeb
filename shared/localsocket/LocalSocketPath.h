#ifndef SHARED_LOCALSOCKET_LOCALSOCKETPATH_H
#define SHARED_LOCALSOCKET_LOCALSOCKETPATH_H

#include <QString>

// The file path of the local socket a channel names, as QLocalSocket and
// QLocalServer resolve it: the name itself when it begins with a slash, else
// the name in the temp folder.
QString localSocketPath(const QString &channel);

#endif
