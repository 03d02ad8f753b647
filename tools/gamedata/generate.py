#!/usr/bin/python3
"""Writes the game's two data files: the fruit patterns (game_style.json) and the dish motions
(game_rotation.json).

The board is an 11 x 11 grid; slot s names cell s - 1, row (s - 1) // 11 from the top, column
(s - 1) % 11 from the left, slot 61 is the centre. A fruit is drawn 50 points wide while one cell is
about 27 points on the dish, so the patterns keep fruit two cells apart (or a knight's step) and only
the hardest band packs them tighter.

Patterns come in three bands of eleven that the game draws from as a level goes on: the first sparse
and friendly, the second busier, the third dense. Motions come in three bands of ten: gentle, lively
and quick. Every pattern group gets its own fruit kind, at most 8 groups per pattern.

    tools/gamedata/generate.py [OUTPUT_DIR]      (default: resources/res beside this script)
"""

import json
import math
import os
import random
import sys

SIDE = 11
CENTRE = (5, 5)


def slot(row, col):
    if not (0 <= row < SIDE and 0 <= col < SIDE):
        raise ValueError(f"cell ({row}, {col}) is off the board")
    return row * SIDE + col + 1


def cells(points):
    return [slot(r, c) for r, c in points]


MIN_GAP = 2.0  # cells between fruit centres, so that neighbours do not cover each other


def apart(p, others):
    return all(math.dist(p, q) >= MIN_GAP for q in others)


def ring(radius, count, phase=0.0, avoid=()):
    """Cells nearest to `count` points evenly spaced on a circle around the centre (radius in cells);
    a point that would crowd an earlier one is dropped."""
    out = []
    for k in range(count):
        a = phase + 2 * math.pi * k / count
        p = (round(CENTRE[0] - radius * math.sin(a)), round(CENTRE[1] + radius * math.cos(a)))
        if apart(p, out) and apart(p, avoid):
            out.append(p)
    return out


def spiral(count, start_radius, step, turn, arm_phase=0.0, avoid=()):
    """Up to `count` cells along a spiral arm, skipping any that would crowd earlier ones."""
    out = []
    k = 0
    while len(out) < count and k < count * 6:
        r = start_radius + step * k
        a = arm_phase + turn * k
        k += 1
        p = (round(CENTRE[0] - r * math.sin(a)), round(CENTRE[1] + r * math.cos(a)))
        if 0 <= p[0] < SIDE and 0 <= p[1] < SIDE and apart(p, out) and apart(p, avoid):
            out.append(p)
    return out


def mirror4(points):
    """The points and their mirror images across both axes through the centre."""
    out = []
    for r, c in points:
        for p in ((r, c), (r, 10 - c), (10 - r, c), (10 - r, 10 - c)):
            if p not in out:
                out.append(p)
    return out


def clusters(seed, centres, size, spread=2):
    """Scattered clusters: a few cells near each centre, kept a knight's step apart, fixed by `seed`."""
    rng = random.Random(seed)
    taken = set(centres)
    groups = []
    for cr, cc in centres:
        group = [(cr, cc)]
        tries = 0
        while len(group) < size and tries < 200:
            tries += 1
            p = (cr + rng.randint(-spread, spread), cc + rng.randint(-spread, spread))
            if not (0 <= p[0] < SIDE and 0 <= p[1] < SIDE) or p in taken:
                continue
            if not apart(p, taken):
                continue
            group.append(p)
            taken.add(p)
        groups.append(group)
    return groups


def style(*groups):
    """A pattern: groups of cells; a group of one is written as a bare slot number."""
    out = []
    placed = []
    for g in groups:
        if not g:
            raise ValueError("empty group")
        for p in g:
            if not apart(p, placed):
                raise ValueError(f"cell {p} crowds another fruit")
            placed.append(p)
        slots = cells(g)
        out.append(slots[0] if len(slots) == 1 else slots)
    if len(out) > 8:
        raise ValueError("more than 8 groups")
    return out


def sector(p):
    """Which eighth of a turn round the centre a cell lies in (0 to 7)."""
    a = math.atan2(CENTRE[0] - p[0], p[1] - CENTRE[1]) % (2 * math.pi)
    return int(a / (2 * math.pi) * 8 + 0.5) % 8


def first_band():
    """Sparse and friendly: 4 to 9 fruit, wide gaps, a few kinds."""
    return [
        # plus: the centre and four arms
        style([CENTRE], [(2, 5), (8, 5), (5, 2), (5, 8)]),
        # square: the diagonal pairs in two kinds
        style([(3, 3), (7, 7)], [(3, 7), (7, 3)]),
        # hexagon ring round a centre fruit
        style(ring(3, 6), [CENTRE]),
        # two rows of three
        style([(3, 3), (3, 5), (3, 7)], [(7, 3), (7, 5), (7, 7)]),
        # triangle
        style([(2, 5)], [(5, 3), (5, 7)], [(8, 1), (8, 5), (8, 9)]),
        # diamond of eight, alternating kinds
        style(ring(4, 8)[0::2], ring(4, 8)[1::2]),
        # letter T
        style([(2, 1), (2, 3), (2, 5), (2, 7), (2, 9)], [(4, 5), (6, 5), (8, 5)]),
        # letter L
        style([(1, 3), (3, 3), (5, 3), (7, 3), (9, 3)], [(9, 5), (9, 7)]),
        # three scattered pairs
        style([(2, 2), (2, 4)], [(6, 8), (8, 8)], [(8, 2), (6, 3)]),
        # letter V
        style([(1, 1), (3, 2), (5, 3), (7, 4)], [(9, 5)], [(7, 6), (5, 7), (3, 8), (1, 9)]),
        # a short spiral arm
        style(spiral(7, 1.5, 0.6, math.pi / 3)),
    ]


def second_band():
    """Busier: 10 to 18 fruit in three to six kinds."""
    return [
        # ring of ten round a centre trio
        style(ring(4.5, 10)[0::2], ring(4.5, 10)[1::2], [(5, 3), (5, 5), (5, 7)]),
        # cross with diagonal tips
        style([(1, 5), (3, 5), (7, 5), (9, 5)], [(5, 1), (5, 3), (5, 7), (5, 9)], [CENTRE],
              [(2, 2), (2, 8), (8, 2), (8, 8)]),
        # letter H
        style([(1, 2), (3, 2), (5, 2), (7, 2), (9, 2)], [(1, 8), (3, 8), (5, 8), (7, 8), (9, 8)],
              [(5, 4), (5, 6)]),
        # letter X
        style([(1, 1), (3, 3), (7, 7), (9, 9)], [(1, 9), (3, 7), (7, 3), (9, 1)], [CENTRE],
              [(5, 1), (5, 9)]),
        # two rings
        style(ring(2, 4), ring(4.5, 8, math.pi / 8), [CENTRE]),
        # letter S
        style([(1, 3), (1, 5), (1, 7), (3, 2)], [(5, 3), (5, 5), (5, 7)], [(7, 8), (9, 3), (9, 5), (9, 7)]),
        # spiral of fourteen
        style(spiral(14, 1.0, 0.3, 0.6)[0:7], spiral(14, 1.0, 0.3, 0.6)[7:14]),
        # four-fold blocks
        style(mirror4([(1, 1), (1, 3)]), mirror4([(3, 1)]), [CENTRE]),
        # scattered clusters
        style(*clusters(21, [(2, 2), (2, 8), (8, 5), (5, 5)], 4)),
        # letter Z
        style([(1, 1), (1, 3), (1, 5), (1, 7), (1, 9)], [(3, 7), (5, 5), (7, 3)],
              [(9, 1), (9, 3), (9, 5), (9, 7), (9, 9)]),
        # five-armed star
        style(*[[ring(2, 5)[k], ring(4.5, 5)[k]] for k in range(5)], [CENTRE]),
    ]


def third_band():
    """Dense and demanding: 20 to 36 fruit in six to eight kinds."""
    grid = [(r, c) for r in range(1, 10, 2) for c in range(1, 10, 2)]
    inner = ring(2.5, 6)
    outer = ring(4.8, 14, math.pi / 14, avoid=inner)
    honeycomb = [(r, c) for r in range(0, 11, 2) for c in range(r % 4 // 2, 11, 2)]
    arm1 = spiral(10, 1.2, 0.42, 0.62)
    arm2 = spiral(10, 1.2, 0.42, 0.62, math.pi, avoid=arm1)
    return [
        # a full lattice of 25, one kind per diagonal stripe
        style(*[[p for p in grid if (p[0] + p[1]) // 2 % 7 == k] for k in range(7)]),
        # two rings round a centre fruit
        style(inner[0::2], inner[1::2], outer[0::4], outer[1::4], outer[2::4], outer[3::4], [CENTRE]),
        # letter O with an X inside
        style(ring(4.8, 14)[0::2], ring(4.8, 14)[1::2], [(3, 3), (7, 7)], [(3, 7), (7, 3)], [CENTRE],
              [(5, 2), (5, 8)]),
        # letter K next to an I
        style([(1, 1), (3, 1), (5, 1), (7, 1), (9, 1)], [(3, 3), (1, 4)], [(5, 3)], [(7, 3), (9, 4)],
              [(1, 8), (3, 8), (5, 8), (7, 8), (9, 8)], [(1, 10), (9, 10)], [(1, 6), (9, 6)]),
        # double spiral
        style(arm1[0:5], arm1[5:], arm2[0:5], arm2[5:]),
        # scattered clusters, eight kinds
        style(*clusters(32, [(1, 1), (1, 9), (9, 1), (9, 9), (1, 5), (9, 5), (5, 1), (5, 9)], 3)),
        # concentric squares
        style([(r, c) for r in (0, 10) for c in (0, 2, 4, 6, 8, 10)],
              [(r, c) for r in (2, 4, 6, 8) for c in (0, 10)],
              [(r, c) for r in (2, 8) for c in (2, 4, 6, 8)], [(r, c) for r in (4, 6) for c in (2, 8)],
              [(4, 4), (4, 6), (6, 4), (6, 6)]),
        # letter W over an M
        style([(0, 0), (2, 1), (4, 2), (2, 3)], [(0, 5)], [(2, 7), (4, 8), (2, 9), (0, 10)],
              [(10, 0), (8, 1), (6, 2), (8, 3)], [(10, 5), (8, 5)], [(8, 7), (6, 8), (8, 9), (10, 10)],
              [(4, 5), (6, 5)]),
        # flower: six petals of three
        style(*[[ring(2, 6, k * math.pi / 3 + 0.001)[0], ring(3.8, 6, k * math.pi / 3 + 0.25)[0],
                 ring(3.8, 6, k * math.pi / 3 - 0.25)[0]] for k in range(6)], [CENTRE]),
        # snowflake: four arms with side spurs, and the corners
        style(*[[(5 + dr * d, 5 + dc * d) for d in (2, 4)] + [(5 + dr * 4 + dc * 2, 5 + dc * 4 + dr * 2),
                                                           (5 + dr * 4 - dc * 2, 5 + dc * 4 - dr * 2)]
                for dr, dc in ((1, 0), (-1, 0), (0, 1), (0, -1))],
              mirror4([(1, 1)]), [CENTRE]),
        # honeycomb: offset rows packed across the whole board, one kind per eighth of a turn
        style(*[[p for p in honeycomb if sector(p) == k] for k in range(8)]),
    ]


def motion(mode, *frames):
    return {"mode": mode, "frames": [{"duration": d, "rotation": r} for d, r in frames]}


def rotations():
    """Every window of 3 s (at the listed speed) turns the dish through at least half a turn, so that a
    fruit left alone always comes onto the blade's path (tools/gamedata/check.py proves it). A reversal
    is where that is hardest: the dish turns at 120 degrees a second or more on both sides of one, and
    the gentle band keeps its slower stretches for the middle of a long turn."""
    gentle = [
        motion(0, (5.0, 360)),
        motion(0, (5.0, -360)),
        motion(1, (1.4, 180), (3.0, 200), (1.4, 180)),
        motion(0, (2.0, 180), (0.3, 0), (2.0, 180), (0.3, 0)),
        motion(1, (1.3, -180), (1.4, -100), (0.4, 0), (1.4, -100), (1.3, -180)),
        motion(0, (3.0, -240), (0.5, 0), (3.0, -240)),
        motion(0, (1.5, 120), (2.0, 200), (1.5, 120)),
        motion(0, (4.5, 360), (0.6, 0)),
        motion(1, (1.3, -180), (2.8, -200), (1.3, -180)),
        motion(0, (1.5, 200), (1.5, -200), (0.4, 0), (2.4, -300)),
    ]
    lively = [
        motion(0, (2.5, 360)),
        motion(0, (2.5, -360)),
        motion(1, (1.2, 200), (0.3, 0)),
        motion(0, (1.6, 240), (0.4, 0), (1.6, -240), (0.4, 0)),
        motion(1, (1.2, 210), (0.3, 0), (1.2, 210)),
        motion(0, (2.0, 300), (0.4, 0), (1.4, -210)),
        motion(1, (1.5, -270), (0.3, 0)),
        motion(0, (1.2, 180), (1.2, 180), (0.5, 0), (1.5, -240)),
        motion(1, (0.9, 160), (0.3, 0), (0.9, 160)),
        motion(0, (1.8, 300), (0.3, 0), (1.4, -210), (0.3, 0)),
    ]
    quick = [
        motion(0, (1.5, 360)),
        motion(0, (1.2, -360)),
        motion(1, (1.0, 240), (0.3, 0)),
        motion(0, (0.8, 180), (0.3, 0), (0.8, -180), (0.3, 0), (1.2, 360)),
        motion(1, (0.6, 120), (0.2, 0), (0.6, 120), (0.3, 0)),
        motion(0, (1.0, 300), (0.25, 0), (0.6, -150), (1.0, 300)),
        motion(1, (0.8, -270), (0.3, 0)),
        motion(0, (0.5, 90), (0.5, -90), (0.5, 180), (0.3, 0), (1.0, -360)),
        motion(1, (0.7, 240), (0.2, 0), (0.5, -100), (0.2, 0)),
        motion(0, (1.0, 360), (0.2, 0), (0.4, -120), (0.2, 0), (1.0, 360), (0.4, 0)),
    ]
    return gentle + lively + quick


def write(path, entries):
    # One entry per line: small diffs, readable by eye, still plain JSON.
    text = "[\n" + ",\n".join("  " + json.dumps(e, separators=(", ", ": ")) for e in entries) + "\n]\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources", "res")
    os.makedirs(out, exist_ok=True)
    styles = first_band() + second_band() + third_band()
    write(os.path.join(out, "game_style.json"), styles)
    write(os.path.join(out, "game_rotation.json"), rotations())
    print(f"wrote {len(styles)} patterns and {len(rotations())} motions to {os.path.normpath(out)}")


if __name__ == "__main__":
    main()
