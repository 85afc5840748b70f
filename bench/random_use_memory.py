#!/usr/bin/env python3
"""Random use of the app in its real window, its resident memory sampled once a minute.

Run under a virtual display (xvfb-run); the app is started on a fresh data folder. Each minute is random
use: taps, drags and wheel rolls anywhere, the back key, the menu and its entries (settings, chord
library, credits, the other play mode), the settings sliders, and resizes of the window. Then the window
goes back to 1280x720 on chord mode, settles for a few seconds and its resident memory (VmRSS) is
written down, with a screenshot of what it saw (OUT/minute-N.xwd, for xwud). At the end no sample after the first
minute may lie more than LIMIT (5 %) above the first minute's, else the run fails; how far below it they
went is printed too.

    xvfb-run -a -s "-screen 0 1920x1080x24" python3 bench/random_use_memory.py BIN OUT [--minutes N]
        [--seed S] [--heaptrack] [--wrap CMD]

--heaptrack runs the app under heaptrack and prints what it leaked (its report in OUT/leaks.txt); CMD
goes in front of the binary.
"""
import argparse
import os
import random
import shlex
import signal
import subprocess
import sys
import time

LIMIT = 0.05
SIZE = (1280, 720)
# At 1280x720: the menu button, its entries (Settings, Chord Library and the two below them), the
# play-mode button of each play screen, the exit pop-up's "No", the chord-mode volume track and the
# panel's close button.
MENU = (1237, 42)
MENU_ENTRIES = [(980, 123), (980, 206), (980, 289), (980, 372)]
PLAY_MODE = {"ChordModeScene": (922, 42), "SoloModeScene": (1140, 37)}
EXIT_NO = (746, 500)
# Solo mode's layout button, top right in its full-neck layout.
SOLO_LAYOUT_BUTTON = (1232, 40)
LAST_OPEN_MODE, SOLO_LAYOUT = 9, 11
EXIT_YES = (380, 680, 420, 580)  # left, right, top, bottom
VOLUME_TRACK = (66, 552, 539)
PANEL_CLOSE = (562, 44)
SETTLE_SECONDS = 4


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=False, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


class Session:
    def __init__(self, window, rng, app, data_dir):
        self.window, self.rng, self.app, self.data_dir = window, rng, app, data_dir
        self.size = SIZE
        self.resizes = True

    def alive(self):
        return self.app.poll() is None

    def at(self, x, y):
        xdotool("mousemove", "--window", self.window, int(x), int(y))

    def tap(self, x, y):
        self.at(x, y)
        xdotool("click", "1")
        time.sleep(0.15)

    def drag(self, x0, y0, x1, y1, steps=8):
        self.at(x0, y0)
        xdotool("mousedown", "1")
        for i in range(1, steps + 1):
            self.at(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps)
            time.sleep(0.02)
        xdotool("mouseup", "1")
        time.sleep(0.15)

    def back(self):
        # On a play screen the back key asks whether to quit: the answer is always "No", which is only
        # known at the sampling size.
        if self.size != SIZE:
            return
        xdotool("key", "--window", self.window, "Escape")
        time.sleep(0.6)
        self.tap(*EXIT_NO)

    def resize(self, width, height):
        xdotool("windowsize", self.window, width, height)
        self.size = (width, height)
        time.sleep(0.5)

    def random_point(self):
        while True:
            x, y = self.rng.uniform(5, self.size[0] - 5), self.rng.uniform(5, self.size[1] - 5)
            # Never near the exit pop-up's "Yes", in case the pop-up is up.
            if not (self.size == SIZE and EXIT_YES[0] <= x <= EXIT_YES[1] and EXIT_YES[2] <= y <= EXIT_YES[3]):
                return x, y

    def random_action(self):
        rng = self.rng
        kind = rng.choices(["tap", "drag", "wheel", "back", "menu", "mode", "slider", "resize"],
                           weights=[30, 25, 10, 5, 8, 4, 6, 4])[0]
        known = self.size == SIZE
        if kind == "tap":
            self.tap(*self.random_point())
        elif kind == "drag":
            self.drag(*self.random_point(), *self.random_point(), steps=rng.randint(3, 15))
        elif kind == "wheel":
            self.at(*self.random_point())
            xdotool("click", "--repeat", rng.randint(1, 6), rng.choice(["4", "5"]))
            time.sleep(0.15)
        elif kind == "back":
            self.back()
        elif kind == "menu" and known:
            self.tap(*MENU)
            time.sleep(0.5)
            self.tap(*rng.choice(MENU_ENTRIES))
            time.sleep(1.0)
        elif kind == "mode" and known:
            self.tap(*PLAY_MODE[self.mode()])
            time.sleep(1.5)
        elif kind == "slider" and known:
            self.tap(*MENU)
            time.sleep(0.5)
            self.tap(*MENU_ENTRIES[0])
            time.sleep(1.2)
            left, right, y = VOLUME_TRACK
            self.drag(rng.uniform(left, right), y, rng.uniform(left, right), y)
            self.tap(*PANEL_CLOSE)
        elif kind == "resize" and self.resizes:
            if known:
                self.resize(rng.randint(640, 1600), rng.randint(360, 900))
            else:
                self.resize(*SIZE)

    def stored(self, index):
        try:
            prefs = open(os.path.join(self.data_dir, "prefs.xml"), encoding="utf-8", errors="replace").read()
        except OSError:
            prefs = ""
        return stored_value(prefs, index)

    def mode(self):
        """The play screen last opened, as the app stored it."""
        return "SoloModeScene" if self.stored(LAST_OPEN_MODE) == "SoloModeScene" else "ChordModeScene"

    def to_sampling_screen(self):
        """1280x720, the panels and pop-ups closed, chord mode."""
        self.resize(*SIZE)
        for _ in range(2):
            self.back()
        if self.mode() == "SoloModeScene":
            # Solo mode's full-neck layout hides the play-mode button: back to the normal layout first.
            if self.stored(SOLO_LAYOUT) == "1":
                self.tap(*SOLO_LAYOUT_BUTTON)
                time.sleep(1.0)
            self.tap(*PLAY_MODE["SoloModeScene"])
            time.sleep(1.5)
        time.sleep(SETTLE_SECONDS)


def stored_value(prefs, index):
    """A value of the settings record as stored (escaped inside the store), by its index."""
    start = prefs.find("&lt;values&gt;")
    values = prefs[start:].split("&lt;string&gt;")[1:] if start >= 0 else []
    return values[index].split("&lt;/string&gt;")[0] if len(values) > index else ""


def resident_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def app_pid(process):
    """The app's own process, also when a wrapper (heaptrack) started it."""
    children = subprocess.run(["pgrep", "-P", str(process.pid)], capture_output=True, text=True).stdout.split()
    for child in children:
        deeper = app_pid_of(int(child))
        if deeper:
            return deeper
    return process.pid


def app_pid_of(pid):
    try:
        if os.path.basename(os.readlink(f"/proc/{pid}/exe")) == "quorvel-guitar":
            return pid
    except OSError:
        return None
    for child in subprocess.run(["pgrep", "-P", str(pid)], capture_output=True, text=True).stdout.split():
        found = app_pid_of(int(child))
        if found:
            return found
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("out")
    parser.add_argument("--minutes", type=int, default=30)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--wrap", default="")
    parser.add_argument("--no-resize", action="store_true", help="leave the window at 1280x720 throughout")
    parser.add_argument("--heaptrack", action="store_true",
                        help="run under heaptrack and print what was leaked at the end")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    data_dir = os.path.join(args.out, "data")
    log = os.path.join(args.out, "log.txt")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    if args.heaptrack:
        args.wrap = f"heaptrack -o {os.path.join(args.out, 'heap')} " + args.wrap
    command = shlex.split(args.wrap) + [args.binary, "--data-dir", data_dir, "--log", log, "--seed", str(args.seed)]
    app = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = ""
    for _ in range(300):
        found = subprocess.run(["xdotool", "search", "--name", "Quorvel Guitar"], capture_output=True, text=True)
        if found.stdout.strip():
            window = found.stdout.split()[0]
            break
        time.sleep(0.1)
    if not window:
        app.kill()
        sys.exit("the window never opened")
    time.sleep(3)
    pid = app_pid(app)
    session = Session(window, random.Random(args.seed), app, data_dir)
    session.resizes = not args.no_resize
    samples = []
    started = time.monotonic()
    with open(os.path.join(args.out, "samples.csv"), "w") as csv:
        csv.write("minute,resident_kib\n")
        for minute in range(1, args.minutes + 1):
            end = started + minute * 60 - SETTLE_SECONDS - 8
            while time.monotonic() < end and session.alive():
                session.random_action()
            if not session.alive():
                sys.exit(f"the app ended during minute {minute} (status {app.returncode}); see {log}")
            session.to_sampling_screen()
            samples.append(resident_kb(pid))
            # What the sample saw, to tell that every sample is of the same screen.
            subprocess.run(["xwd", "-silent", "-id", window, "-out", os.path.join(args.out, f"minute-{minute}.xwd")],
                           check=False, stderr=subprocess.DEVNULL)
            csv.write(f"{minute},{samples[-1]}\n")
            csv.flush()
            print(f"minute {minute}: {samples[-1] / 1024:.1f} MiB", flush=True)
            while time.monotonic() < started + minute * 60:
                time.sleep(0.1)
    # The app itself, not a wrapper in front of it, so a wrapper sees it end and writes its report.
    os.kill(pid, signal.SIGTERM)
    try:
        app.wait(timeout=120)
    except subprocess.TimeoutExpired:
        app.kill()
    if args.heaptrack:
        report = subprocess.run(["heaptrack_print", "-f", os.path.join(args.out, "heap.zst"), "--print-peaks", "0",
                                 "--print-allocators", "0", "--print-temporary", "0", "--print-leaks", "1", "-n", "5"],
                                capture_output=True, text=True).stdout
        with open(os.path.join(args.out, "leaks.txt"), "w") as leaks:
            leaks.write(report)
        for line in report.splitlines():
            if line.startswith(("total memory leaked", "suppressed leaks", "peak heap memory", "total runtime")):
                print(line)
    first = samples[0]
    growth = max(s - first for s in samples) / first
    drop = max(first - s for s in samples) / first
    print(f"first minute {first / 1024:.1f} MiB, last {samples[-1] / 1024:.1f} MiB, "
          f"range {min(samples) / 1024:.1f}-{max(samples) / 1024:.1f} MiB: at most {growth * 100:.1f} % above "
          f"the first minute (limit {LIMIT * 100:.0f} %), at most {drop * 100:.1f} % below it")
    if app.returncode not in (0, None, -15):
        sys.exit(f"the app ended with status {app.returncode}")
    # Memory handed back is no leak; memory that keeps coming is.
    if growth > LIMIT:
        sys.exit("resident memory grows after the first minute")


if __name__ == "__main__":
    main()
