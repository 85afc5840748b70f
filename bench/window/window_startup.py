#!/usr/bin/env python3
"""What a user waits for, measured on the real binary in a real window under Xvfb.

For each of solo and chord mode, and beside a minimal SDL program built here (an SDL window with a GL
renderer that presents once and then waits in SDL_WaitEvent, the same presenting 60 frames a second,
and the same waiting with a sound device open that plays silence, the floor for the app's CPU at rest),
each run reports, from exec: the window open (mapped), the first frame presented (the splash
screen's, and the mode's) and the notes playable (the log lines the programs write, timestamped as they arrive), and then the process's
own CPU time (utime + stime from /proc/PID/stat, so other work on the machine does not count) for 1 s
while a plucked string rings and for 10 s at rest, starting 10 s after the last input, and its peak
resident memory (VmHWM); and when the last picture of the first screen arrived from the raster
worker ("Pictures ready"). Each figure is the median of --runs runs (5 by default) of a later start:
every program shares one cache folder (XDG_CACHE_HOME: the app's rasters, Mesa's compiled shaders),
filled by a first start of each that is reported on its own line. The app runs as a user starts it
(under Xvfb, which has no direct rendering, it draws with SDL's software renderer) and, on the "gl"
rows, with --renderer accelerated: through OpenGL (Mesa's llvmpipe here), as the minimal program draws.

    bench/window/window_startup.py [--runs N] [--build DIR] [--json FILE] [--baseline BINARY]

It builds the Release binary in DIR (build-release by default) unless --no-build is given. --baseline
names a second build of the app (in DIR/src, so that it finds the same assets), measured in turn with the
first in every run, so that a change is compared under the same load.
"""

import argparse
import json
import os
import pathlib
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
TICKS = os.sysconf("SC_CLK_TCK")
# Where a press sounds a string, in window pixels at 1280x720 (see the modes' screenshots).
PLUCKS = {"solo": ((400, 505), (400, 530)), "chord": ((900, 395), (900, 430))}


def run(command, **kwargs):
    subprocess.run(command, check=True, **kwargs)


def build(build_dir, jobs):
    run(["cmake", "-S", str(ROOT), "-B", str(build_dir), "-DCMAKE_BUILD_TYPE=Release"], stdout=subprocess.DEVNULL)
    run(["cmake", "--build", str(build_dir), "-j", str(jobs), "--target", "quorvel-guitar", "quorvel_audio_assets"],
        stdout=subprocess.DEVNULL)


def build_minimal(out):
    flags = subprocess.run(["sdl2-config", "--cflags", "--libs"], check=True, capture_output=True,
                           text=True).stdout.split()
    binary = out / "minimal_sdl"
    run(["cc", "-O2", str(ROOT / "bench" / "window" / "minimal_sdl.c"), "-o", str(binary)] + flags)
    return binary


class Display:
    """An Xvfb server of its own, on the first free display number."""

    def __init__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x720x24", "-nolisten",
                                        "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as answer:
            self.name = ":" + answer.readline().strip()

    def close(self):
        self.server.terminate()
        self.server.wait()


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def peak_mib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")


class Process:
    """A program started now, its log lines timestamped in ms from exec as they arrive."""

    def __init__(self, command, env):
        self.start = time.monotonic()
        self.proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        self.lines = []
        self.changed = threading.Condition()
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        for line in self.proc.stderr:
            with self.changed:
                self.lines.append(((time.monotonic() - self.start) * 1000, line.rstrip()))
                self.changed.notify_all()

    def when(self, text, timeout=30):
        """Ms from exec to the first log line holding `text`, or None."""
        deadline = time.monotonic() + timeout
        with self.changed:
            while True:
                for at, line in self.lines:
                    if text in line:
                        return at
                left = deadline - time.monotonic()
                if left <= 0 or self.proc.poll() is not None:
                    return None
                self.changed.wait(left)

    def stop(self):
        self.proc.send_signal(signal.SIGTERM)
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


def cpu_share(pid, seconds):
    before = cpu_seconds(pid)
    time.sleep(seconds)
    return (cpu_seconds(pid) - before) / seconds * 100


def pluck(env, mode):
    window = subprocess.run(["xdotool", "search", "--sync", "--name", "Quorvel Guitar"], env=env, check=True,
                            capture_output=True, text=True).stdout.split()[0]
    (x0, y0), (x1, y1) = PLUCKS[mode]
    run(["xdotool", "mousemove", "--window", window, str(x0), str(y0), "mousedown", "1", "mousemove", "--window",
         window, str(x1), str(y1), "mouseup", "1"], env=env)


def measure_app(binary, extra, mode, prefs, env):
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        shutil.copytree(prefs, scratch / "data")
        run_env = dict(env)
        app = Process([str(binary), "--data-dir", str(scratch / "data")] + extra, run_env)
        try:
            scene = "SoloModeScene" if mode == "solo" else "ChordModeScene"
            figures = {"window_ms": app.when("Window opened"), "splash_ms": app.when("First frame presented"),
                       "first_frame_ms": app.when(f"First frame presented: {scene}"),
                       "playable_ms": app.when("Sounds ready"), "pictures_ms": app.when("Pictures ready")}
            time.sleep(max(0.0, 3 - (time.monotonic() - app.start)))
            pluck(run_env, mode)
            last_input = time.monotonic()
            figures["ringing_cpu_percent"] = cpu_share(app.proc.pid, 1.0)
            time.sleep(max(0.0, 10 - (time.monotonic() - last_input)))
            figures["rest_cpu_percent"] = cpu_share(app.proc.pid, 10.0)
            figures["peak_mib"] = peak_mib(app.proc.pid)
            return figures
        finally:
            app.stop()


def measure_minimal(binary, how, env):
    program = Process([str(binary), how], env)
    try:
        figures = {"window_ms": program.when("Window opened"), "first_frame_ms": program.when("First frame presented")}
        time.sleep(max(0.0, 3 - (time.monotonic() - program.start)))
        figures["cpu_percent"] = cpu_share(program.proc.pid, 2.0 if how == "frames" else 10.0)
        figures["peak_mib"] = peak_mib(program.proc.pid)
        return figures
    finally:
        program.stop()


def prefs_for(binary, mode, out):
    """A data folder whose settings open `mode` (written by a headless start, then edited)."""
    folder = out / f"prefs-{mode}"
    shutil.rmtree(folder, ignore_errors=True)
    run([str(binary), "--headless", "--data-dir", str(folder)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    prefs = folder / "prefs.xml"
    scene = "SoloModeScene" if mode == "solo" else "ChordModeScene"
    text = prefs.read_text()
    for other in ("SoloModeScene", "ChordModeScene"):
        text = text.replace(f"&lt;string&gt;{other}&lt;", f"&lt;string&gt;{scene}&lt;")
    prefs.write_text(text)
    return folder


def median(runs, key):
    values = [r[key] for r in runs if r.get(key) is not None]
    return statistics.median(values) if values else None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--build", default=str(ROOT / "build-release"))
    parser.add_argument("--no-build", action="store_true")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--json")
    parser.add_argument("--baseline", help="another build of the app, measured beside this one in every run")
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool", "cc", "sdl2-config"):
        if not shutil.which(tool):
            print(f"skipped: no {tool}")
            return 0

    build_dir = pathlib.Path(args.build)
    if not args.no_build:
        build(build_dir, args.jobs)
    binary = build_dir / "src" / "quorvel-guitar"
    out = build_dir / "window-bench"
    out.mkdir(parents=True, exist_ok=True)
    minimal = build_minimal(out)

    display = Display()
    # Test machines have no sound card: SDL's dummy driver still runs the real audio callback.
    env = dict(os.environ, DISPLAY=display.name, SDL_AUDIODRIVER="dummy")
    cache = out / "cache"
    shutil.rmtree(cache, ignore_errors=True)
    env["XDG_CACHE_HOME"] = str(cache)
    # The app picks its renderer (software where the display has no direct rendering, as under Xvfb);
    # the "gl" rows make it draw through OpenGL as the minimal program does.
    apps = {mode: (binary, []) for mode in ("solo", "chord")}
    apps.update({f"{mode} gl": (binary, ["--renderer", "accelerated"]) for mode in ("solo", "chord")})
    if args.baseline:
        apps.update({f"{mode} base": (pathlib.Path(args.baseline).resolve(), []) for mode in ("solo", "chord")})
    results = {name: [] for name in apps}
    results.update({"minimal_once": [], "minimal_frames": [], "minimal_sound": []})
    first = {}
    try:
        prefs = {mode: prefs_for(binary, mode, out) for mode in ("solo", "chord")}
        first["minimal_once"] = measure_minimal(minimal, "once", env)
        for name, app in apps.items():
            first[name] = measure_app(*app, name.split()[0], prefs[name.split()[0]], env)
        # Interleaved, so that a change in the machine's load touches every program alike.
        for index in range(args.runs):
            results["minimal_once"].append(measure_minimal(minimal, "once", env))
            results["minimal_frames"].append(measure_minimal(minimal, "frames", env))
            results["minimal_sound"].append(measure_minimal(minimal, "sound", env))
            for name, app in apps.items():
                results[name].append(measure_app(*app, name.split()[0], prefs[name.split()[0]], env))
            print(f"run {index + 1} of {args.runs} done", file=sys.stderr)
    finally:
        display.close()

    summary = {name: {key: median(runs, key) for key in runs[0]} for name, runs in results.items()}
    reference = summary["minimal_once"]
    print(f"medians of {args.runs} runs (ms from exec; CPU in % of one core; memory in MiB)")
    print(f"{'':16}{'window':>9}{'splash':>8}{'1st frame':>11}{'playable':>10}{'pictures':>10}{'ringing':>9}"
          f"{'at rest':>9}{'peak':>8}")
    def row(name, f):
        cells = [f.get("window_ms"), f.get("splash_ms"), f.get("first_frame_ms"), f.get("playable_ms"), f.get("pictures_ms"),
                 f.get("ringing_cpu_percent", f.get("cpu_percent") if name == "minimal 60 fps" else None),
                 f.get("rest_cpu_percent", f.get("cpu_percent") if name.startswith("minimal") and "60" not in name else None),
                 f.get("peak_mib")]
        print(f"{name:16}" + "".join(f"{c:>{w}.1f}" if c is not None else f"{'-':>{w}}"
                                     for c, w in zip(cells, (9, 8, 11, 10, 10, 9, 9, 8))))
    for name in apps:
        row(f"{name} first", first[name])
    row("minimal first", first["minimal_once"])
    for name in apps:
        row(name, summary[name])
    row("minimal once", reference)
    row("minimal 60 fps", summary["minimal_frames"])
    row("minimal + sound", summary["minimal_sound"])
    for name in apps:
        f = summary[name]
        print(f"{name}: first frame {f['first_frame_ms'] / reference['first_frame_ms']:.2f} x, notes playable "
              f"{f['playable_ms'] / reference['first_frame_ms']:.2f} x the minimal program's first present; "
              f"peak {f['peak_mib'] - reference['peak_mib']:.1f} MiB above it")
    if args.json:
        pathlib.Path(args.json).write_text(json.dumps({"first": first, "runs": results, "medians": summary},
                                                      indent=2))
    return 0


if __name__ == "__main__":
    sys.exit(main())
