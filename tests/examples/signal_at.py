"""Runs an example side that sends itself a signal at one moment of its run.

    signal_at.py parse|listen|remove SIGTERM|SIGINT side.py [argument ...]

parse: while it reads its command line; listen: right after its socket is
bound; remove: as it removes its socket file at its end.
"""
import argparse
import os
import runpy
import signal
import socket
import sys

moment, number = sys.argv[1], signal.Signals[sys.argv[2]]
owner, name = {"parse": (argparse.ArgumentParser, "parse_args"), "listen": (socket.socket, "listen"),
               "remove": (os, "remove")}[moment]
original = getattr(owner, name)


def signalled(*arguments, **named):
    os.kill(os.getpid(), number)
    return original(*arguments, **named)


setattr(owner, name, signalled)
sys.argv = sys.argv[3:]
sys.path[0] = os.path.dirname(os.path.abspath(sys.argv[0]))
runpy.run_path(sys.argv[0], run_name="__main__")
