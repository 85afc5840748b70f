"""Reads the Standard MIDI Files that takes are kept in (format 1, ticks a quarter note, one tempo)."""
import struct


def read(path):
    """(beats a minute, [(track name, [(seconds, message bytes)])]); raises ValueError on a damaged file."""
    data = open(path, "rb").read()
    if data[:4] != b"MThd":
        raise ValueError("not a Standard MIDI File")
    _, _, count, division = struct.unpack(">IHHH", data[4:14])
    at, tempo, tracks = 14, 500000, []
    for _ in range(count):
        if data[at:at + 4] != b"MTrk":
            raise ValueError("a damaged track")
        length = struct.unpack(">I", data[at + 4:at + 8])[0]
        body, at = data[at + 8:at + 8 + length], at + 8 + length
        if len(body) != length:
            raise ValueError("the file ends early")
        i, tick, name, events, running = 0, 0, "", [], 0

        def variable():
            nonlocal i
            value = 0
            while True:
                b = body[i]
                i += 1
                value = (value << 7) | (b & 0x7F)
                if not b & 0x80:
                    return value

        while i < len(body):
            tick += variable()
            status = body[i]
            if status == 0xFF:
                kind = body[i + 1]
                i += 2
                size = variable()
                payload = body[i:i + size]
                i += size
                if kind == 0x51:
                    tempo = int.from_bytes(payload, "big")
                elif kind == 0x03:
                    name = payload.decode()
                continue
            if status < 0x80:
                status = running
            else:
                i += 1
            running = status
            size = 1 if status >> 4 in (0xC, 0xD) else 2
            events.append((tick, bytes([status]) + body[i:i + size]))
            i += size
        tracks.append((name, events))
    seconds = lambda tick: tick / division * tempo / 1e6
    return 60e6 / tempo, [(n, [(seconds(t), m) for t, m in e]) for n, e in tracks[1:]]


def notes_on(tracks):
    """Every note on, in time order: (seconds, channel, note)."""
    return sorted((t, m[0] & 0x0F, m[1]) for _, events in tracks for t, m in events if m[0] >> 4 == 9 and m[2] > 0)
