"""Runs an example side on a Python whose socket module lacks the kernel's
socket diagnostics, as on a system without them.

    without_socket_diagnostics.py family|socket side.py [argument ...]

family: the module has no AF_NETLINK; socket: a socket of that family is
refused (EAFNOSUPPORT).
"""
import errno
import os
import runpy
import socket
import sys

lack, side = sys.argv[1], sys.argv[2]
if lack == "family":
    del socket.AF_NETLINK
else:
    class WithoutNetlink(socket.socket):
        def __init__(self, family=-1, *rest, **named):
            if family == socket.AF_NETLINK:
                raise OSError(errno.EAFNOSUPPORT, os.strerror(errno.EAFNOSUPPORT))
            super().__init__(family, *rest, **named)

    socket.socket = WithoutNetlink
sys.argv = sys.argv[2:]
sys.path[0] = os.path.dirname(os.path.abspath(side))
runpy.run_path(side, run_name="__main__")
