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
