"""Strumming takes: runs the headless app holding a strumming button and finds its notes on the audio
clock. A note's onset is found by difference: the same take with the button released just before the
look that schedules the note is identical, sample for sample, until that note begins."""
import math
import os
import re
import struct
import subprocess
import wave

RATE = 48000
# 1280x720: the strumming buttons' centres.
BUTTONS = {1: (1230, 277), 3: (1230, 420)}
PRESS_FRAME_SECONDS = 4.0
NOTE_ORDER = ["C", "Ch", "D", "Dh", "E", "F", "Fh", "G", "Gh", "A", "Ah", "B"]
OPEN_STRINGS = ["E4", "B3", "G3", "D3", "A2", "E2"]

PREFS = """<?xml version="1.0" encoding="utf-8"?>
<prefs>
  <entry key="UserChordsData">&lt;?xml version="1.0" encoding="utf-16"?&gt;
&lt;UserChordsData xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"&gt;
  &lt;activeChordId&gt;{chord}&lt;/activeChordId&gt;
  &lt;chordsIdsList&gt;
    &lt;string&gt;{chord}&lt;/string&gt;
  &lt;/chordsIdsList&gt;
&lt;/UserChordsData&gt;
</entry>
</prefs>
"""


def note_name(string, fret):
    """The recording's name of a string at a fret ("Dh4" for D sharp 4)."""
    name = OPEN_STRINGS[string]
    index = NOTE_ORDER.index(name[:-1]) + int(name[-1]) * 12 + fret
    return NOTE_ORDER[index % 12] + str(index // 12)


def frequency(name):
    index = NOTE_ORDER.index(name[:-1]) + int(name[-1]) * 12
    return 440.0 * 2 ** ((index - (9 + 4 * 12)) / 12)


def patterns(defs_path, tempo):
    """Per pattern: its notes as (seconds from the pattern's start, string or slot), and its length."""
    text = open(defs_path, encoding="utf-8").read()
    result = []
    for item in re.findall(r"<StrummmingXmlData>(.*?)</StrummmingXmlData>", text, re.S):
        metrum = int(re.search(r"<metrum>(.*?)</metrum>", item).group(1))
        tick = 1 / (tempo * 16)
        notes = []
        for event in re.findall(r"<string>(.*?)</string>", item):
            m, b, t, _, _, s = (float(x) for x in event.split(" "))
            notes.append((tick * (((b - 1) * 960 + (m - 1) * metrum * 960) + t), int(s)))
        result.append((notes, tick * metrum * 2 * 960))
    return result


def read(path):
    with wave.open(path) as w:
        assert w.getsampwidth() == 2 and w.getframerate() == RATE, path
        channels = w.getnchannels()
        raw = w.readframes(w.getnframes())
    return struct.unpack(f"<{len(raw) // 2}h", raw)[::channels]


class Takes:
    def __init__(self, binary, out, chord, fps):
        self.binary, self.out, self.fps = binary, out, fps
        self.chord = chord
        self.count = 0

    def take(self, button, hold_frames, after_seconds=1.0):
        """Runs one take: the button pressed after 4 s, held for `hold_frames` frames; its left channel."""
        self.count += 1
        folder = os.path.join(self.out, f"{self.fps}fps-{self.count}")
        os.makedirs(os.path.join(folder, "data"), exist_ok=True)
        with open(os.path.join(folder, "data", "prefs.xml"), "w", encoding="utf-8") as f:
            f.write(PREFS.format(chord=self.chord))
        x, y = BUTTONS[button]
        script = (f"frames {round(PRESS_FRAME_SECONDS * self.fps)}\ndown 0 {x} {y}\nframes {hold_frames}\n"
                  f"up 0 {x} {y}\nwait {after_seconds}\n")
        with open(os.path.join(folder, "script.txt"), "w", encoding="utf-8") as f:
            f.write(script)
        log = os.path.join(folder, "log.txt")
        subprocess.run([self.binary, "--headless", "--size", "1280x720", "--fps", str(self.fps), "--script",
                        os.path.join(folder, "script.txt"), "--data-dir", os.path.join(folder, "data"), "--log",
                        log, "--record", os.path.join(folder, "take.wav"), "--seed", "1"], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        errors = [line for line in open(log, encoding="utf-8") if line.startswith("[error]")]
        assert not errors, errors
        return read(os.path.join(folder, "take.wav"))


def first_sound(samples, after):
    for i in range(round(after * RATE), len(samples)):
        if samples[i] != 0:
            return i / RATE
    return None


def first_difference(a, b, after):
    n = min(len(a), len(b))
    for i in range(round(after * RATE), n):
        if a[i] != b[i]:
            return i / RATE
    return None


def power(samples, t0, t1, f):
    """Goertzel power at f over a Hann window."""
    window = [v / 32768 for v in samples[round(t0 * RATE):round(t1 * RATE)]]
    n = len(window)
    k = 2 * math.cos(2 * math.pi * f / RATE)
    s1 = s2 = 0.0
    for i, x in enumerate(window):
        s0 = x * (0.5 - 0.5 * math.cos(2 * math.pi * i / (n - 1))) + k * s1 - s2
        s2, s1 = s1, s0
    return s1 * s1 + s2 * s2 - k * s1 * s2
