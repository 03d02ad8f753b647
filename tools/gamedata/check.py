#!/usr/bin/python3
"""Validates the game's two data files in a folder: game_style.json (fruit patterns) and
game_rotation.json (dish motions). Prints every problem with where it is and exits 1 when there is
any; prints a one-line summary and exits 0 otherwise.

    tools/gamedata/check.py RESOURCE_DIR

What is checked, beyond the shapes the game reads:
- patterns: at least 33 in bands of eleven; 1 to 8 groups each; slots 1 to 121, none twice; fruit at
  least two cells apart; each band busier than the one before (and the third band's lightest pattern
  busier than the first band's heaviest);
- motions: at least 30 in bands of ten; an integer mode, at least one frame, durations above zero,
  whole-degree turns; every motion moves; each band faster than the one before; modes 1 and others,
  reversals and pauses all occur;
- no unwinnable round: under every motion, every fruit of every pattern crosses the blade's path
  within CROSSING_BOUND seconds, from whatever moment it is left alone (see `least_sweep`).
"""

import json
import math
import os
import sys

SLOTS = 121
SIDE = 11
MAX_GROUPS = 8
STYLE_BAND = 11
MOTION_BAND = 10
STYLE_MIN = 3 * STYLE_BAND
MOTION_MIN = 3 * MOTION_BAND
# Seconds at the listed speed (levels 11 to 100; the first ten levels play slower, 6 s and 3.75 s) within
# which every fruit must cross the blade's path, whatever the moment.
CROSSING_BOUND = 3.0


def is_int(v):
    return isinstance(v, int) and not isinstance(v, bool)


def is_number(v):
    return (isinstance(v, (int, float)) and not isinstance(v, bool)) and math.isfinite(v)


def load(path, problems):
    name = os.path.basename(path)
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except FileNotFoundError:
        problems.append(f"{name}: missing")
    except (OSError, UnicodeDecodeError) as e:
        problems.append(f"{name}: unreadable ({e})")
    except json.JSONDecodeError as e:
        problems.append(f"{name}: not valid JSON ({e})")
    return None


def check_styles(data, problems):
    name = "game_style.json"
    if not isinstance(data, list):
        problems.append(f"{name}: the root must be an array of patterns")
        return
    if len(data) < STYLE_MIN:
        problems.append(f"{name}: {len(data)} patterns, at least {STYLE_MIN} needed")
    counts = []
    for i, style in enumerate(data):
        where = f"{name}: pattern {i}"
        if not isinstance(style, list) or not style:
            problems.append(f"{where}: must be a non-empty array of groups")
            counts.append(0)
            continue
        if len(style) > MAX_GROUPS:
            problems.append(f"{where}: {len(style)} groups, at most {MAX_GROUPS}")
        seen = []
        for g, group in enumerate(style):
            slots = [group] if is_int(group) else group
            if not isinstance(slots, list) or not slots:
                problems.append(f"{where}, group {g}: must be a slot number or a non-empty array of them")
                continue
            for s in slots:
                if not is_int(s) or not 1 <= s <= SLOTS:
                    problems.append(f"{where}, group {g}: {json.dumps(s)} is not a slot from 1 to {SLOTS}")
                    continue
                if s in seen:
                    problems.append(f"{where}, group {g}: slot {s} is listed twice")
                    continue
                cell = ((s - 1) // SIDE, (s - 1) % SIDE)
                for other in seen:
                    o = ((other - 1) // SIDE, (other - 1) % SIDE)
                    if math.dist(cell, o) < 2:
                        problems.append(f"{where}, group {g}: slot {s} crowds slot {other}")
                        break
                seen.append(s)
        counts.append(len(seen))
    bands = [counts[k * STYLE_BAND:(k + 1) * STYLE_BAND] for k in range(3)]
    if all(len(b) == STYLE_BAND for b in bands):
        means = [sum(b) / len(b) for b in bands]
        if not means[0] < means[1] < means[2]:
            problems.append(f"{name}: the bands must get busier (mean fruit {means[0]:.1f}, {means[1]:.1f}, "
                            f"{means[2]:.1f})")
        if max(bands[0]) >= min(bands[2]):
            problems.append(f"{name}: the first band's heaviest pattern ({max(bands[0])} fruit) must be "
                            f"lighter than the third band's lightest ({min(bands[2])})")
    return counts


def pace(frames):
    """Degrees per second at speed factor 1 over one pass of the frames."""
    total = sum(f["duration"] for f in frames)
    return sum(abs(f["rotation"]) for f in frames) / total if total > 0 else 0.0


def played_frames(entry):
    """(duration, rotation) pairs of one cycle as the game plays it: mode 1 adds the way back."""
    frames = [(float(f["duration"]), float(f["rotation"])) for f in entry["frames"]]
    if entry["mode"] == 1:
        frames += [(d, -r) for d, r in reversed(frames)]
    return frames


def least_sweep(entry, bound):
    """The smallest angle the dish turns through in any `bound` seconds of the motion, and the start of
    that window within the cycle: (degrees, seconds).

    Why this decides whether a round can be won: the blade flies straight up through the dish's centre,
    so a fruit off the centre is on its path whenever the dish has turned it to straight above or below
    the centre, every 180 degrees. The dish keeps its angle from round to round and game to game, so a
    fruit may be left alone at any angle and at any moment of the motion. Every such fruit reaches the
    path within `bound` seconds exactly when every window of `bound` seconds turns the dish through at
    least 180 degrees (the angles a window passes form one interval; the centre fruit is always on the
    path).

    The dish's angle is piecewise linear in time. Within a stretch of window starts where neither end of
    the window crosses a frame boundary, the angles at the two ends are linear and the boundaries inside
    are fixed, so the turn (highest minus lowest of those) is convex: its least value is at the stretch's
    ends or where two of those angles meet. Those points are all tried."""
    frames = played_frames(entry)
    period = sum(d for d, _ in frames)
    times, angles = [0.0], [0.0]
    while times[-1] < period + bound:
        for d, r in frames:
            times.append(times[-1] + d)
            angles.append(angles[-1] + r)

    def piece(t):
        lo, hi = 0, len(times) - 1
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if times[mid] <= t:
                lo = mid
            else:
                hi = mid
        return lo

    def angle(t):
        k = piece(t)
        return angles[k] + (angles[k + 1] - angles[k]) * (t - times[k]) / (times[k + 1] - times[k])

    def slope(t):
        k = piece(t)
        return (angles[k + 1] - angles[k]) / (times[k + 1] - times[k])

    def turn(t0):
        inside = [a for t, a in zip(times, angles) if t0 < t < t0 + bound]
        values = [angle(t0), angle(t0 + bound)] + inside
        return max(values) - min(values)

    events = sorted({t for t in times if t <= period} | {t - bound for t in times if bound <= t <= period + bound})
    starts = set(events)
    for a, b in zip(events, events[1:]):
        mid = (a + b) / 2
        u, v = slope(mid), slope(mid + bound)
        p, q = angle(a), angle(a + bound)
        inside = [c for t, c in zip(times, angles) if mid < t < mid + bound]
        crossings = [(q - p, u - v)] + [(c - p, u) for c in inside] + [(c - q, v) for c in inside]
        for gap, rate in crossings:
            if rate != 0 and 0 < gap / rate < b - a:
                starts.add(a + gap / rate)
    return min((turn(t0), t0) for t0 in starts if t0 <= period)


def check_motions(data, problems):
    name = "game_rotation.json"
    if not isinstance(data, list):
        problems.append(f"{name}: the root must be an array of motions")
        return
    if len(data) < MOTION_MIN:
        problems.append(f"{name}: {len(data)} motions, at least {MOTION_MIN} needed")
    paces, modes, reversals, pauses, sweeps = [], [], [], [], []
    for i, entry in enumerate(data):
        where = f"{name}: motion {i}"
        ok = True
        if not isinstance(entry, dict):
            problems.append(f"{where}: must be an object with \"mode\" and \"frames\"")
            paces.append(None)
            modes.append(None)
            continue
        mode = entry.get("mode")
        if not is_int(mode):
            problems.append(f"{where}: \"mode\" must be an integer")
            ok = False
        frames = entry.get("frames")
        if not isinstance(frames, list) or not frames:
            problems.append(f"{where}: \"frames\" must be a non-empty array")
            frames, ok = [], False
        for k, frame in enumerate(frames):
            fw = f"{where}, frame {k}"
            if not isinstance(frame, dict):
                problems.append(f"{fw}: must be an object with \"duration\" and \"rotation\"")
                ok = False
                continue
            if not is_number(frame.get("duration")) or frame["duration"] <= 0:
                problems.append(f"{fw}: \"duration\" must be a number of seconds above zero")
                ok = False
            if not is_int(frame.get("rotation")):
                problems.append(f"{fw}: \"rotation\" must be a whole number of degrees")
                ok = False
        if not ok:
            paces.append(None)
            modes.append(None)
            continue
        if all(f["rotation"] == 0 for f in frames):
            problems.append(f"{where}: never turns")
        else:
            swept, at = least_sweep(entry, CROSSING_BOUND)
            sweeps.append(swept)
            if swept < 180 - 1e-6:
                problems.append(f"{where}: in the {CROSSING_BOUND:g} s from {at:.2f} s into its cycle the dish "
                                f"turns through only {swept:.0f} degrees, so a fruit can stay off the blade's "
                                f"path (every window of {CROSSING_BOUND:g} s must turn it through 180)")
        signs = {f["rotation"] > 0 for f in frames if f["rotation"] != 0}
        paces.append(pace(frames))
        modes.append(mode)
        reversals.append((i, mode == 1 or len(signs) > 1))
        pauses.append((i, any(f["rotation"] == 0 for f in frames)))
    if None in paces or len(paces) < MOTION_MIN:
        return None
    bands = [paces[k * MOTION_BAND:(k + 1) * MOTION_BAND] for k in range(3)]
    means = [sum(b) / len(b) for b in bands]
    if not means[0] < means[1] < means[2]:
        problems.append(f"{name}: the bands must get faster (mean {means[0]:.0f}, {means[1]:.0f}, "
                        f"{means[2]:.0f} degrees a second)")
    if max(bands[0]) >= min(bands[2]):
        problems.append(f"{name}: the first band's fastest motion ({max(bands[0]):.0f} degrees a second) must "
                        f"be slower than the third band's slowest ({min(bands[2]):.0f})")
    for k in range(3):
        lo, hi = k * MOTION_BAND, (k + 1) * MOTION_BAND
        band_modes = modes[lo:hi]
        if 1 not in band_modes or all(m == 1 for m in band_modes):
            problems.append(f"{name}: band {k} needs both mode 1 (there and back) and other modes")
        if not any(r for i, r in reversals if lo <= i < hi):
            problems.append(f"{name}: band {k} has no reversal")
        if not any(p for i, p in pauses if lo <= i < hi):
            problems.append(f"{name}: band {k} has no pause")
    return paces, min(sweeps)


def main():
    if len(sys.argv) != 2:
        print("usage: check.py RESOURCE_DIR", file=sys.stderr)
        return 2
    folder = sys.argv[1]
    problems = []
    styles = load(os.path.join(folder, "game_style.json"), problems)
    motions = load(os.path.join(folder, "game_rotation.json"), problems)
    counts = check_styles(styles, problems) if styles is not None else None
    motion_figures = check_motions(motions, problems) if motions is not None else None
    if problems:
        for p in problems:
            print(p)
        return 1
    paces, least = motion_figures
    print(f"ok: {len(styles)} patterns ({min(counts)} to {max(counts)} fruit), {len(motions)} motions "
          f"({min(paces):.0f} to {max(paces):.0f} degrees a second, at least {least:.0f} degrees in any "
          f"{CROSSING_BOUND:g} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
