"""The local socket of a channel, for the example simulation sides.

LumetraGUI --simulate and Orvane -simulate connect to a channel by one rule:
the channel itself is the socket's path when it begins with "/"; any other
channel, one that holds a slash too, lies below the temp folder ($TMPDIR read
from the current folder, or /tmp when it is unset or empty). A side that
served "sub/ch" below its working folder would never meet them.
"""
import signal

# From the side's first import on, SIGINT and SIGTERM wait until they can end
# its run (SignalEnd): at no moment may they leave a traceback or the socket
# file. The imports below take a while.
signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGINT, signal.SIGTERM})

import argparse  # noqa: E402
import errno  # noqa: E402
import os  # noqa: E402
import shlex  # noqa: E402
import socket  # noqa: E402
import stat  # noqa: E402
import struct  # noqa: E402
import sys  # noqa: E402

# Names (channels, paths) print as the bytes they were given as, whatever
# PYTHONIOENCODING says: the file system's encoding with surrogateescape gives
# back every byte that it read.
for _stream in (sys.stdout, sys.stderr):
    if _stream is not None:
        _stream.reconfigure(encoding=sys.getfilesystemencoding(), errors="surrogateescape")

# A socket address holds the path and its terminating NUL.
MAX_PATH_BYTES = 107

LOOP = "it leads through a loop of symbolic links"
KINDS = ((stat.S_ISDIR, "a folder"), (stat.S_ISCHR, "a device"), (stat.S_ISBLK, "a device"),
         (stat.S_ISFIFO, "a named pipe"), (stat.S_ISLNK, "a symbolic link"))

# Linux's socket diagnostics (sock_diag(7)) for local sockets.
NETLINK_SOCK_DIAG = 4
SOCK_DIAG_BY_FAMILY = 20
NLM_F_REQUEST_DUMP = 0x301
NLMSG_ERROR, NLMSG_DONE = 2, 3
TCP_LISTEN = 10
UDIAG_SHOW_VFS, UNIX_DIAG_VFS = 2, 1
NLMSG_HEADER = struct.Struct("=IHHII")  # length, type, flags, sequence, port
UNIX_DIAG_REQUEST = struct.Struct("=BBHIII8x")  # family, protocol, pad, states, inode, show, cookie
UNIX_DIAG_MESSAGE_SIZE = 16
ATTRIBUTE_HEADER = struct.Struct("=HH")  # length, type
UNIX_DIAG_VFS_DATA = struct.Struct("=II")  # inode, device (the kernel's numbering)


class ChannelArguments(argparse.ArgumentParser):
    """A side's command line: a channel, then the side's own options. A word
    that begins with "-" and is no option gives the usage, never a channel."""

    def __init__(self, description, default_channel):
        super().__init__(description=description)
        self.add_argument("channel", nargs="?", default=default_channel,
                          help='the channel: its socket is the channel itself when it begins with "/", '
                               'else $TMPDIR/channel (default: %(default)s)')

    def parse_args(self, args=None, namespace=None):
        arguments = super().parse_args(args, namespace)
        if arguments.channel.startswith("-"):
            self.error("unrecognized arguments: " + arguments.channel)
        return arguments


def temp_folder():
    """$TMPDIR as the programs read it: made absolute from the current folder
    and cleaned; /tmp when it is unset or empty."""
    folder = os.path.normpath(os.path.join(os.getcwd(), os.environ.get("TMPDIR") or "/tmp"))
    # normpath keeps a leading "//", which Qt's cleanPath makes "/".
    return "/" + folder.lstrip("/")


def socket_path(channel):
    """The path that the programs connect to for channel."""
    if channel.startswith("/"):
        return channel
    return temp_folder().rstrip("/") + "/" + channel


def diagnostics_socket():
    """A socket for the kernel's socket diagnostics; OSError that says the
    system has none when it cannot be made."""
    try:
        return socket.socket(socket.AF_NETLINK, socket.SOCK_DGRAM, NETLINK_SOCK_DIAG)
    except AttributeError:
        reason = "Python's socket module has no AF_NETLINK"
    except OSError as error:
        reason = error.strerror
    raise OSError(errno.EAFNOSUPPORT, "the system has no socket diagnostics (%s)" % reason)


def listening_files():
    """(major, minor, inode) of every file that a local socket listens on, as
    the kernel tells it: asked without a connection, which the server would
    take for a client."""
    with diagnostics_socket() as diagnostics:
        request = UNIX_DIAG_REQUEST.pack(socket.AF_UNIX, 0, 0, 1 << TCP_LISTEN, 0, UDIAG_SHOW_VFS)
        diagnostics.send(NLMSG_HEADER.pack(NLMSG_HEADER.size + len(request), SOCK_DIAG_BY_FAMILY,
                                           NLM_F_REQUEST_DUMP, 1, 0) + request)
        files = set()
        while True:
            data = diagnostics.recv(1 << 17)
            at = 0
            while at + NLMSG_HEADER.size <= len(data):
                length, kind = NLMSG_HEADER.unpack_from(data, at)[:2]
                if length < NLMSG_HEADER.size or at + length > len(data):
                    raise OSError(errno.EPROTO, "a socket diagnostics message of %d bytes" % length)
                if kind == NLMSG_DONE:
                    return files
                if kind == NLMSG_ERROR:
                    code = -struct.unpack_from("=i", data, at + NLMSG_HEADER.size)[0]
                    raise OSError(code, os.strerror(code))
                files.update(bound_files(data, at + NLMSG_HEADER.size + UNIX_DIAG_MESSAGE_SIZE, at + length))
                at += (length + 3) & ~3


def bound_files(data, at, end):
    """The files named by the attributes of one socket's message in data[at:end]."""
    while at + ATTRIBUTE_HEADER.size <= end:
        length, kind = ATTRIBUTE_HEADER.unpack_from(data, at)
        if length < ATTRIBUTE_HEADER.size or at + length > end:
            raise OSError(errno.EPROTO, "a socket diagnostics attribute of %d bytes" % length)
        if kind == UNIX_DIAG_VFS and length >= ATTRIBUTE_HEADER.size + UNIX_DIAG_VFS_DATA.size:
            inode, device = UNIX_DIAG_VFS_DATA.unpack_from(data, at + ATTRIBUTE_HEADER.size)
            yield device >> 20, device & 0xfffff, inode
        at += (length + 3) & ~3


def is_served(status):
    """Whether a server listens on the socket file whose lstat is status."""
    return (os.major(status.st_dev), os.minor(status.st_dev), status.st_ino & 0xffffffff) in listening_files()


def first_part_no_folder(path):
    """The first leading part of path that is there and is no folder."""
    for slash in range(1, len(path)):
        if path[slash] == "/" and os.path.exists(path[:slash]) and not os.path.isdir(path[:slash]):
            return path[:slash]
    return path


def is_loop(path):
    """Whether the symbolic link at path leads into a loop of links."""
    try:
        os.stat(path)
    except OSError as error:
        return error.errno == errno.ELOOP
    return False


def refusal(path):
    """Why a side may not listen on path; None when it may, a socket file
    that nobody serves removed."""
    size = len(os.fsencode(path))
    if size > MAX_PATH_BYTES:
        return "it holds %d bytes, at most %d fit a local socket address" % (size, MAX_PATH_BYTES)
    try:
        status = os.lstat(path)
    except OSError as error:
        if error.errno == errno.ENOENT:
            folder = os.path.dirname(path)
            return None if os.path.isdir(folder) else "the folder %s does not exist" % folder
        if error.errno == errno.ENOTDIR:
            return "it leads through %s, which is not a folder" % first_part_no_folder(path)
        if error.errno == errno.ELOOP:
            return LOOP
        return error.strerror
    if stat.S_ISLNK(status.st_mode) and is_loop(path):
        return LOOP
    if not stat.S_ISSOCK(status.st_mode):
        return "it is %s, not a socket" % next((kind for test, kind in KINDS if test(status.st_mode)), "a file")
    try:
        if is_served(status):
            return "another side serves it"
    except OSError as error:
        return "cannot tell whether another side serves it: " + error.strerror
    os.remove(path)
    return None


def listen_on(path):
    """Serves the socket at path. A socket file that a finished run left is
    replaced; a socket that another side serves, anything else that is there
    and a path that no socket can have end the script with a message."""
    reason = refusal(path)
    if reason is None:
        server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            server.bind(path)
            server.listen(1)
            return server
        except OSError as error:
            server.close()
            reason = error.strerror
    sys.exit("cannot listen on %s: %s" % (path, reason))


class End(Exception):
    """How a side's run ends: a line that says what happened and the exit
    status. The line goes to stdout for status 0, to stderr else."""

    def __init__(self, line, status=1):
        super().__init__(line)
        self.status = status


class SignalEnd:
    """SIGINT and SIGTERM end a run, those that the side was not started with
    ignored (a script's "cmd &" ignores SIGINT: so does the side then). Held
    back since the start, they end the run with End only inside the "with"
    block, where the socket's clean-up is sure to follow; the first one there,
    or the block's end, leaves every later signal without effect."""

    def __init__(self):
        self.signals = [number for number in (signal.SIGINT, signal.SIGTERM)
                        if signal.getsignal(number) != signal.SIG_IGN]
        self.ended = False
        for number in self.signals:
            signal.signal(number, self.end)

    def end(self, number, _):
        """Ends the run as 128 + the signal's number, like a shell shows it."""
        if not self.ended:
            self.ended = True
            raise End("stopped by " + signal.Signals(number).name, 128 + number)

    def __enter__(self):
        signal.pthread_sigmask(signal.SIG_UNBLOCK, self.signals)

    def __exit__(self, *_):
        self.ended = True


def say(line):
    """Prints line on stdout; End when stdout cannot take it (its reader
    went away, as "| head -1" does): that is not the link's end."""
    try:
        print(line, flush=True)
    except OSError as error:
        # What stays in the buffer goes nowhere at exit, without a second failure.
        os.dup2(os.open(os.devnull, os.O_WRONLY), sys.stdout.fileno())
        raise End("cannot write to stdout: " + error.strerror) from None


def finish(end):
    """Says end in one line and ends the script with its status."""
    if end.status == 0:
        try:
            say(end)
        except End as failure:
            end = failure
    if end.status != 0:
        print(end, file=sys.stderr, flush=True)
    sys.exit(end.status)


def read_exactly(connection, size):
    """The next size bytes of the link; EOFError when it closes first."""
    data = b""
    while len(data) < size:
        chunk = connection.recv(size - len(data))
        if not chunk:
            raise EOFError
        data += chunk
    return data


def one_line(text):
    """text with its line ends made blanks: every end is one line."""
    return " ".join(line.strip() for line in text.splitlines() if line.strip())


def serve(channel, waiting_for, peer, run):
    """Serves channel's socket for one link and ends the script. Says where
    it listens and what for (waiting_for, the channel quoted for a shell in
    place of %s), then run(connection) plays the first connection: it returns
    the line of an end with status 0 or raises End. The peer closing the
    link at any point, stdout that cannot be written, SIGINT and SIGTERM end
    the run as well. Every end removes the socket file and is said in one
    line."""
    signals = SignalEnd()
    path = socket_path(channel)
    server = listen_on(path)
    try:
        with signals:
            say("listening on %s: waiting for %s" % (path, waiting_for % shlex.quote(channel)))
            connection, _ = server.accept()
            with connection:
                end = End(run(connection), 0)
    except End as reason:
        end = reason
    except (EOFError, ConnectionError):
        end = End("the %s closed the link" % peer)
    except OSError as error:
        end = End("the link failed: " + error.strerror)
    finally:
        server.close()
        os.remove(path)
    finish(end)
