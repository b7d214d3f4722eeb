#ifndef SHARED_LOCALSOCKET_LOCALSOCKETPATH_H
#define SHARED_LOCALSOCKET_LOCALSOCKETPATH_H

#include <QString>

// The file path of the local socket a channel names, which a side must serve:
// the name itself when it begins with a slash, else the name in the temp
// folder, $TMPDIR as given, made absolute against the current folder and
// cleaned ("/tmp" when unset or empty). Both programs connect to this path and
// name it in their messages.
QString localSocketPath(const QString &channel);

#endif
