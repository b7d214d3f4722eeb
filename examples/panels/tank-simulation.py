#!/usr/bin/env python3
"""The simulation side of examples/panels/tank-panel.xml, for trying the panel out.

Serves the local socket that LumetraGUI --simulate connects to, found as the
program finds it (examples/channel_socket.py: "sub/ch" is $TMPDIR/sub/ch,
"/x/ch" is itself), and says its path. Then steps a small tank model 20 times
a second: it sends the panel's inputs (level, temperature, pump running,
status) and asks for its outputs (setpoint, pump enable). Ends when the panel
ends the link (window closed: quit notice; error: error report) or after
--steps steps.

    examples/panels/tank-simulation.py [channel] [--steps N]
"""
import os
import struct
import sys
import time

sys.dont_write_bytecode = True  # run from the checkout: write nothing into it
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))
from channel_socket import ChannelArguments, listen_on, socket_path  # noqa: E402

INPUTS = struct.Struct("<id?24s")  # level, temperature, pump running, status
OUTPUTS = struct.Struct("<i?")     # setpoint, pump enable
HEADER = struct.Struct("<II")      # message type, payload length


def read_exactly(connection, size):
    data = b""
    while len(data) < size:
        chunk = connection.recv(size - len(data))
        if not chunk:
            raise EOFError("the panel closed the link")
        data += chunk
    return data


def exchange(connection, message_type, payload):
    connection.sendall(HEADER.pack(message_type, len(payload)) + payload)
    answer_type, length = HEADER.unpack(read_exactly(connection, HEADER.size))
    answer = read_exactly(connection, length)
    if answer_type == 5:
        raise EOFError("panel error: " + answer.decode("latin-1"))
    if answer_type == 6:
        raise EOFError("the user closed the panel")
    return answer


def main():
    parser = ChannelArguments(__doc__.split("\n\n")[0], "tank1")
    parser.add_argument("--steps", type=int, metavar="N", help="end after N steps")
    arguments = parser.parse_args()
    channel, steps = arguments.channel, arguments.steps
    path = socket_path(channel)
    server = listen_on(path)
    print("listening on %s: waiting for LumetraGUI --simulate examples/panels/tank-panel.xml --channel %s"
          % (path, channel), flush=True)
    connection, _ = server.accept()
    level, temperature, step = 20.0, 18.0, 0
    setpoint, pump = 60, False
    try:
        while steps is None or step < steps:
            status = ("pump on" if pump else "pump off") + ", setpoint %d %%" % setpoint
            inputs = INPUTS.pack(int(level), temperature, pump, status.encode("latin-1")[:24])
            exchange(connection, 1, struct.pack("<I", 0) + inputs)
            setpoint, pump = OUTPUTS.unpack(exchange(connection, 2, b"")[:OUTPUTS.size])
            inflow = 1.5 if pump and level < setpoint else 0.0
            level = min(100.0, max(0.0, level + inflow - 0.4))
            temperature += ((60.0 if pump else 18.0) - temperature) * 0.02
            step += 1
            time.sleep(0.05)
    except EOFError as reason:
        print(reason)
    finally:
        connection.close()
        server.close()
        os.remove(path)


if __name__ == "__main__":
    main()
