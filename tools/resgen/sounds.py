"""The sixteen sound effects, synthesised with sox and encoded to small mono mp3 files with lame.

sox runs in repeatable mode (-R), so noise and dither are seeded and a rebuild gives the same
samples; lame encodes at a fixed bit rate and writes no information frame (-t), which decoders that
do not know it play as a frame of silence before a throw or a cut.
"""
import os
import shutil
import subprocess
import tempfile

from common import AUDIO

RATE = "44100"


class Synth:
    def __init__(self, tmp):
        self.tmp = tmp
        self.n = 0

    def _path(self):
        self.n += 1
        return os.path.join(self.tmp, "p%03d.wav" % self.n)

    def sox(self, *args):
        subprocess.run(["sox", "-R", "-D"] + [str(a) for a in args], check=True)

    def gen(self, dur, *synth_and_effects):
        """`synth DUR ...` from nothing, then effects; returns the wav path."""
        out = self._path()
        self.sox("-n", "-r", RATE, "-c", "1", "-b", "16", out, "synth", dur, *synth_and_effects)
        return out

    def note(self, freq, dur, wave="sine", gain=-6, decay=None):
        decay = dur * 0.8 if decay is None else decay
        return self.gen(dur, wave, freq, "fade", "q", 0.005, dur, decay, "gain", gain)

    def cat(self, *paths, effects=()):
        out = self._path()
        self.sox(*paths, out, *effects)
        return out

    def mix(self, *paths, effects=()):
        out = self._path()
        self.sox("-m", *paths, out, *effects)
        return out

    def pad(self, path, before):
        out = self._path()
        self.sox(path, out, "pad", before)
        return out

    def post(self, path, *effects):
        out = self._path()
        self.sox(path, out, *effects)
        return out


def jingle(s, notes, step, last, wave="triangle"):
    """Rising notes, each starting `step` after the previous one, ringing over the next."""
    parts = []
    for i, f in enumerate(notes):
        dur = last if i == len(notes) - 1 else step * 2.2
        parts.append(s.pad(s.note(f, dur, wave, gain=-9), i * step))
    return s.mix(*parts, effects=("reverb", 25, "norm", -2)) if len(parts) > 1 else parts[0]


def effects(s):
    out = {}
    out["throw"] = s.gen(0.28, "pinknoise", "sinc", "700-4200", "fade", "q", 0.09, 0.28, 0.16, "tremolo", 18, 40,
                         "norm", -4)
    # six different splatters: a short slap, a squish, a double splat, a wet smack, a bubbly
    # squelch and a big splash with drips
    def burst(dur, noise, band, gain=-2, trem=None):
        fx = [noise, "gain", -6, "sinc", band, "fade", "q", 0.003, dur, dur * 0.85]
        if trem:
            fx += ["tremolo", trem, 70]
        return s.gen(dur, *(fx + ["gain", gain]))

    def thud(dur, f0, f1, gain=-5):
        return s.gen(dur, "sine", "%d-%d" % (f0, f1), "fade", "q", 0.002, dur, dur * 0.9, "gain", gain)

    def drip(freq, at, gain=-14):
        return s.pad(s.gen(0.05, "sine", "%d-%d" % (freq, freq * 2), "fade", "q", 0.002, 0.05, 0.045, "gain", gain),
                     at)

    out["splatter_0"] = s.mix(burst(0.12, "pinknoise", "400-3000"), thud(0.12, 240, 80))
    out["splatter_1"] = s.mix(burst(0.16, "brownnoise", "-1200"), thud(0.16, 620, 180, -4))
    out["splatter_2"] = s.mix(burst(0.07, "pinknoise", "500-3500"), s.pad(burst(0.09, "pinknoise", "300-2500"), 0.09),
                              thud(0.18, 200, 70, -7))
    out["splatter_3"] = s.mix(burst(0.1, "whitenoise", "800-5000", -4), thud(0.1, 150, 50, -3))
    out["splatter_4"] = s.mix(burst(0.22, "brownnoise", "200-1800", -1, trem=32), thud(0.22, 330, 110, -8))
    out["splatter_5"] = s.mix(burst(0.3, "pinknoise", "250-4000"), thud(0.2, 180, 60), drip(1100, 0.14),
                              drip(1500, 0.22))
    for i in range(6):
        out["splatter_%d" % i] = s.post(out["splatter_%d" % i], "norm", -3)
    out["miss"] = s.gen(0.45, "square", "420-110", "gain", -10, "lowpass", 1800, "fade", "q", 0.01, 0.45, 0.2, "tremolo", 9, 50,
                        "norm", -5)
    out["coin"] = s.cat(s.note(988, 0.07, "square", gain=-14), s.note(1319, 0.28, "square", gain=-14),
                        effects=("gain", -6, "lowpass", 6000, "norm", -4))
    out["diamond"] = jingle(s, [1568, 2093, 2637, 3136], 0.05, 0.4, wave="sine")
    out["levelup"] = jingle(s, [523, 659, 784, 1047, 1319], 0.11, 0.6)
    shing = s.mix(s.note(2480, 0.3, "sine", gain=-10, decay=0.29), s.note(3720, 0.25, "sine", gain=-14, decay=0.24),
                  s.gen(0.12, "whitenoise", "gain", -10, "highpass", 5000, "fade", "q", 0.002, 0.12, 0.11, "gain", -16))
    out["weapon_change"] = s.post(shing, "norm", -4)
    sweep = s.gen(0.3, "sine", "400-1600", "fade", "q", 0.01, 0.3, 0.05, "gain", -10)
    bell = s.pad(jingle(s, [1760, 2217, 2637], 0.06, 0.45, wave="sine"), 0.25)
    out["weapon_unlock"] = s.mix(sweep, bell, effects=("norm", -3))
    out["great"] = jingle(s, [523, 659, 784], 0.09, 0.35)
    out["amazing"] = jingle(s, [659, 784, 988, 1319], 0.08, 0.4)
    out["unbelievable"] = jingle(s, [784, 988, 1175, 1568, 1976], 0.075, 0.55)
    return out


def build():
    os.makedirs(AUDIO, exist_ok=True)
    tmp = tempfile.mkdtemp(prefix="resgen-audio-")
    try:
        s = Synth(tmp)
        for name, wav in sorted(effects(s).items()):
            mp3 = os.path.join(AUDIO, name + ".mp3")
            subprocess.run(["lame", "--quiet", "-t", "-m", "m", "-b", "64", "--resample", "44.1", wav, mp3], check=True)
    finally:
        shutil.rmtree(tmp)
