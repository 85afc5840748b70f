"""Reads the take an end-to-end script recorded (16-bit PCM WAV) and measures tones in it without
third-party modules."""
import math
import struct
import wave


class Take:
    def __init__(self, path, halve=False):
        """The left channel, at half the rate (pairs averaged) when `halve` is set."""
        with wave.open(path) as w:
            assert w.getsampwidth() == 2, "16-bit PCM expected"
            rate, channels = w.getframerate(), w.getnchannels()
            raw = w.readframes(w.getnframes())
        frames = struct.unpack(f"<{len(raw) // 2}h", raw)[::channels]
        self.loudest = max(abs(s) for s in frames) / 32768 if frames else 0.0
        if halve:
            self.samples = [(frames[i] + frames[i + 1]) / 65536 for i in range(0, len(frames) - 1, 2)]
            self.rate = rate // 2
        else:
            self.samples = [s / 32768 for s in frames]
            self.rate = rate

    def window(self, t0, t1):
        return self.samples[int(t0 * self.rate):int(t1 * self.rate)]

    def power(self, samples, f):
        """Goertzel over a Hann window"""
        n = len(samples)
        k = 2 * math.cos(2 * math.pi * f / self.rate)
        s1 = s2 = 0.0
        for i, x in enumerate(samples):
            s0 = x * (0.5 - 0.5 * math.cos(2 * math.pi * i / (n - 1))) + k * s1 - s2
            s2, s1 = s1, s0
        return s1 * s1 + s2 * s2 - k * s1 * s2

    def peak(self, samples, f, below, above=None):
        """The strongest frequency from `below` semitones under f to `above` over it, by 0.5 Hz steps
        refined by a parabola."""
        above = below if above is None else above
        lo, hi = f * 2 ** (-below / 12), f * 2 ** (above / 12)
        freqs = [lo + 0.5 * i for i in range(int((hi - lo) / 0.5) + 1)]
        p = [self.power(samples, q) for q in freqs]
        i = max(range(len(p)), key=p.__getitem__)
        if 0 < i < len(p) - 1:
            a, b, c = p[i - 1], p[i], p[i + 1]
            d = 0.5 * (a - c) / (a - 2 * b + c) if a - 2 * b + c else 0
            return freqs[i] + 0.5 * d
        return freqs[i]

    def onset(self, after, within=1.5):
        """Where the sound first jumps after `after` seconds (5 ms blocks), or None."""
        block = int(0.005 * self.rate)
        start = int(after * self.rate)
        quiet = rms(self.samples[start - 4 * block:start])
        for i in range(start, start + int(within * self.rate), block):
            if rms(self.samples[i:i + block]) > max(0.02, 8 * quiet):
                return i / self.rate
        return None


def rms(samples):
    return math.sqrt(sum(s * s for s in samples) / max(1, len(samples)))


def cents(f, ref):
    return 1200 * math.log2(f / ref)


def read_clip(path):
    """A note recording (16-bit PCM mono WAV): its samples and rate."""
    with wave.open(path) as w:
        assert w.getsampwidth() == 2 and w.getnchannels() == 1, "16-bit mono PCM expected"
        raw = w.readframes(w.getnframes())
        return [s / 32768 for s in struct.unpack(f"<{len(raw) // 2}h", raw)], w.getframerate()


def resample(clip, clip_rate, rate, n):
    """The first n samples of a clip played at `rate`, read as the mixer reads it (4-point Hermite)."""
    step = clip_rate / rate
    at = lambda k: clip[k] if 0 <= k < len(clip) else 0.0
    out = []
    for i in range(n):
        p = i * step
        j = int(p)
        t = p - j
        xm1, x0, x1, x2 = at(j - 1), at(j), at(j + 1), at(j + 2)
        c1 = 0.5 * (x1 - xm1)
        c2 = xm1 - 2.5 * x0 + 2 * x1 - 0.5 * x2
        c3 = 0.5 * (x2 - xm1) + 1.5 * (x0 - x1)
        out.append(((c3 * t + c2) * t + c1) * t + x0)
    return out


def highpass(samples):
    """The sixth difference: a plucked string's partials (and a fading note) nearly vanish in it, while a
    click, whose spectrum reaches up to the top of the band, keeps most of its energy."""
    c = (1, -6, 15, -20, 15, -6, 1)
    return [sum(k * samples[i + j] for j, k in enumerate(c)) for i in range(len(samples) - 6)]


class ClickCheck:
    """Finds clicks where notes start on one string. At each start the new note is modelled exactly (its
    recording, read as the mixer reads it, placed and scaled to fit its attack best); what is left over,
    high-passed, is what the note change added. A click is left over energy, in any 1.5 ms window from
    50 ms before the expected start to 30 ms after the found one, well above what the ringing before (the
    note being let go, fading out) leaves in a window."""

    WINDOW_S = 0.0015
    SEARCH_S = 0.05  # how far from the expected start a note may begin
    FIT_S = 0.02
    NOISE = 1e-4  # the 16-bit floor through the high-pass is about 5e-6 a window

    def __init__(self, samples, rate):
        self.x = samples
        self.rate = rate

    def _samples(self, seconds):
        return int(seconds * self.rate)

    def _loudest_window(self, h):
        w = self._samples(self.WINDOW_S)
        return max(sum(v * v for v in h[i:i + w]) for i in range(0, max(1, len(h) - w + 1), max(1, w // 4)))

    @staticmethod
    def _unexplained(seg, model):
        """The share of the segment's energy left when the model, scaled to fit best, is taken off, and
        that scale."""
        energy = sum(p * p for p in seg)
        dot = sum(p * q for p, q in zip(seg, model))
        gain = dot / max(sum(q * q for q in model), 1e-12)
        return (energy - gain * dot + 1e-9) / (energy + 1e-9), gain

    def note(self, model, near):
        """A note (`model`: its recording at the take's rate) expected to start at `near` seconds. Returns
        (left over, ringing before, misfit): the loudest windows of the change and of the ringing before
        it, and the share of the attack the model leaves unexplained."""
        ring, search = self._samples(0.3), self._samples(self.SEARCH_S)
        lo = self._samples(near) - ring - search
        y = self.x[lo:self._samples(near + 0.12)]
        # Placed on the second difference, where the previous note's low partials hardly count: first by
        # the attack's first 4 ms, then by its first 20 ms.
        dy = [y[i + 1] - 2 * y[i] + y[i - 1] for i in range(1, len(y) - 1)]
        dm = [model[i + 1] - 2 * model[i] + model[i - 1] for i in range(1, self._samples(self.FIT_S) + 1)]
        short = self._samples(0.004)
        first = ring + search
        n0 = min(range(first - search, first + search),
                 key=lambda n: self._unexplained(dy[n:n + short], dm[:short]))
        n0 = min(range(n0 - 3, n0 + 4), key=lambda n: self._unexplained(dy[n:n + len(dm)], dm))
        misfit, gain = self._unexplained(dy[n0:n0 + len(dm)], dm)
        a, b = ring, n0 + self._samples(0.03)
        h = highpass(y[a:b + 6])
        hm = highpass([0.0] * (n0 - a) + model[:b - n0 + 6])
        at_change = self._loudest_window([p - gain * q for p, q in zip(h, hm)])
        before = self._loudest_window(highpass(y[:a - self._samples(0.01)]))
        return at_change, before, misfit

    def clicks(self, at_change, before):
        return at_change > 2 * before + self.NOISE


def chord_heard(take, onset, notes, absent=()):
    """The failures of a sweep at `onset`: each (name, Hz) of `notes` must sound at its pitch, well above
    the moment before, and each of `absent` far weaker than the weakest of them. Prints what it measures."""
    fail = []
    before, after = take.window(onset - 0.45, onset - 0.05), take.window(onset + 0.25, onset + 0.85)
    strengths = []
    for name, f in notes:
        was, now = take.power(before, f), take.power(after, f)
        measured = take.peak(after, f, 0.6)
        strengths.append(now)
        print(f"{name}: {measured:.1f} Hz ({cents(measured, f):+.0f} cents), {now / max(was, 1e-9):.3g}x the power before")
        if abs(cents(measured, f)) > 30 or now < 20 * was:
            fail.append(f"{name} not heard at its pitch")
    for name, f in absent:
        now = take.power(after, f)
        print(f"{name} (not in the chord): {now / min(strengths):.3g}x the weakest chord note")
        if now > 0.1 * min(strengths):
            fail.append(f"{name} is heard, though the chord does not hold it")
    return fail
