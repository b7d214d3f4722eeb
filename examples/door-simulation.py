#!/usr/bin/env python3
"""A simulation block for examples/door-controller.xml, for trying the simulation host.

Serves the local socket that Orvane -simulate connects to, found as the host
finds it (examples/channel_socket.py: "sub/ch" is $TMPDIR/sub/ch, "/x/ch" is
itself), and says its path. Reads the host's handshake and steps the door
controller through a few inputs and input events, printing the outputs that
each step gives back. Closing the link after the last step ends the host.
Exit status 0 after the last step; 1 when the host reports a failure, runs
another machine, stops or closes the link first; 128 plus the signal's number
for SIGINT (Ctrl+C) and SIGTERM. Every end is said in one line.

    examples/door-simulation.py [channel]
"""
import sys

sys.dont_write_bytecode = True  # run from the checkout: write nothing into it
# First: it holds SIGINT and SIGTERM back until they can end the run.
from channel_socket import ChannelArguments, End, read_exactly, say, serve  # noqa: E402
import struct  # noqa: E402

HANDSHAKE = struct.Struct("<iii")  # mode, input size, output size
INPUTS = struct.Struct("<IBh")     # input events; obstacle (UINT8), position (INT16)
REPLY = struct.Struct("<BbI")      # status; motor (INT8); output events

EVENTS = ("open", "close", "halt")  # bit i: input event i of the data model
FAILURES = {2: "bad arguments", 3: "the document cannot be loaded", 4: "code generation failed",
            5: "the library does not build", 6: "the library does not load"}
MOTOR = {1: "opening", -1: "closing", 0: "still"}

# Input events, obstacle, position: open, close, open against an obstacle
# (refused while closing), halt, open again, and reaching the bottom.
STEPS = [
    ((), 0, 0),
    (("open",), 0, 0),
    ((), 0, 400),
    (("close",), 0, 800),
    (("open",), 1, 600),
    (("halt",), 0, 500),
    (("open",), 0, 500),
    (("close",), 0, 300),
    ((), 0, 0),
]


def run(connection):
    mode, input_size, output_size = HANDSHAKE.unpack(read_exactly(connection, HANDSHAKE.size))
    if mode != 0:
        raise End("the host could not start: " + FAILURES.get(mode, "failure %d" % mode))
    if (input_size, output_size) != (INPUTS.size - 4, REPLY.size - 5):
        raise End("not the door controller: %d input and %d output bytes" % (input_size, output_size))
    say("linked: %d input bytes, %d output bytes" % (input_size, output_size))
    for number, (events, obstacle, position) in enumerate(STEPS, 1):
        word = sum(1 << EVENTS.index(name) for name in events)
        connection.sendall(INPUTS.pack(word, obstacle, position))
        status, motor, events_out = REPLY.unpack(read_exactly(connection, REPLY.size))
        if status != 0:
            raise End("the user stopped the simulation")
        say("step %d: events %s, obstacle %d, position %d -> motor %d (%s), output events %d"
            % (number, "+".join(events) or "none", obstacle, position, motor, MOTOR.get(motor, "?"), events_out))
    return "done after %d steps" % len(STEPS)


def main():
    channel = ChannelArguments(__doc__.split("\n\n")[0], "door1").parse_args().channel
    serve(channel, "Orvane -simulate -channel %s ... examples/door-controller.xml", "host", run)


if __name__ == "__main__":
    main()
