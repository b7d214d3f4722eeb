"""The local socket of a channel, for the example simulation sides.

LumetraGUI --simulate and Orvane -simulate connect to a channel by Qt's rule
for local sockets on Linux: the channel itself is the socket's path when it
begins with "/"; any other channel, one that holds a slash too, lies below the
temp folder ($TMPDIR, or /tmp when it is unset or empty). A side that served
"sub/ch" below its working folder would never meet them.
"""
import os
import socket
import stat
import sys


def socket_path(channel):
    """The path that the programs connect to for channel."""
    if channel.startswith("/"):
        return channel
    return os.path.normpath(os.environ.get("TMPDIR") or "/tmp") + "/" + channel


def listen_on(path):
    """Serves the socket at path. A socket file that a finished run left is
    replaced; anything else that is there is the user's and ends the script."""
    try:
        if stat.S_ISSOCK(os.lstat(path).st_mode):
            os.remove(path)
    except FileNotFoundError:
        pass
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        server.bind(path)
    except OSError as reason:
        sys.exit("cannot listen on %s: %s" % (path, reason.strerror))
    server.listen(1)
    return server
