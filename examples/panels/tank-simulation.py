#!/usr/bin/env python3
"""The simulation side of examples/panels/tank-panel.xml, for trying the panel out.

Serves the local socket that LumetraGUI --simulate connects to, found as the
program finds it (examples/channel_socket.py: "sub/ch" is $TMPDIR/sub/ch,
"/x/ch" is itself), and says its path. Then steps a small tank model 20 times
a second: it sends the panel's inputs (level, temperature, pump running,
status) and asks for its outputs (setpoint, pump enable). Ends after --steps
steps, or when the user closes the panel window (quit notice), both with exit
status 0; a panel error, another panel (an output frame of another length) or
a link that the panel closes without a word gives status 1, SIGINT (Ctrl+C)
and SIGTERM 128 plus the signal's number. Every end is said in one line.

    examples/panels/tank-simulation.py [channel] [--steps N]
"""
import os
import sys

sys.dont_write_bytecode = True  # run from the checkout: write nothing into it
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))
# First: it holds SIGINT and SIGTERM back until they can end the run.
from channel_socket import ChannelArguments, End, one_line, read_exactly, say, serve  # noqa: E402
import argparse  # noqa: E402
import struct  # noqa: E402
import time  # noqa: E402

INPUTS = struct.Struct("<id?24s")  # level, temperature, pump running, status
OUTPUTS = struct.Struct("<i?")     # setpoint, pump enable
OUTPUT_FRAME_SIZE = OUTPUTS.size + 4  # the outputs and a word 0
HEADER = struct.Struct("<II")      # message type, payload length


def step_count(text):
    """A number of steps, at least 1."""
    try:
        steps = int(text)
    except ValueError:
        steps = 0
    if steps < 1:
        raise argparse.ArgumentTypeError("a whole number of at least 1, not %r" % text)
    return steps


def exchange(connection, message_type, payload):
    connection.sendall(HEADER.pack(message_type, len(payload)) + payload)
    answer_type, length = HEADER.unpack(read_exactly(connection, HEADER.size))
    answer = read_exactly(connection, length)
    if answer_type == 5:
        raise End("panel error: " + one_line(answer.decode("latin-1")))
    if answer_type == 6:
        raise End("the user closed the panel", 0)
    return answer


def play(connection, steps):
    level, temperature, step = 20.0, 18.0, 0
    setpoint, pump = 60, False
    while steps is None or step < steps:
        status = ("pump on" if pump else "pump off") + ", setpoint %d %%" % setpoint
        inputs = INPUTS.pack(int(level), temperature, pump, status.encode("latin-1")[:24])
        exchange(connection, 1, struct.pack("<I", 0) + inputs)
        outputs = exchange(connection, 2, b"")
        if len(outputs) != OUTPUT_FRAME_SIZE:
            raise End("not the tank panel: an output frame of %d bytes, %d expected"
                      % (len(outputs), OUTPUT_FRAME_SIZE))
        setpoint, pump = OUTPUTS.unpack_from(outputs)
        if step == 0:
            say("linked: setpoint %d %%, pump %s" % (setpoint, "on" if pump else "off"))
        inflow = 1.5 if pump and level < setpoint else 0.0
        level = min(100.0, max(0.0, level + inflow - 0.4))
        temperature += ((60.0 if pump else 18.0) - temperature) * 0.02
        step += 1
        time.sleep(0.05)
    return "done after %d steps" % step


def main():
    parser = ChannelArguments(__doc__.split("\n\n")[0], "tank1")
    parser.add_argument("--steps", type=step_count, metavar="N", help="end after N steps")
    arguments = parser.parse_args()
    serve(arguments.channel, "LumetraGUI --simulate examples/panels/tank-panel.xml --channel %s", "panel",
          lambda connection: play(connection, arguments.steps))


if __name__ == "__main__":
    main()
