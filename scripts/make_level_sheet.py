#!/usr/bin/env python3
"""Writes the built-in level sheet assets/Configs/Level.json.

Each level is drawn in the figure its name says (Stairs climb, Rows are rows, an Arch bends
over the ball, ...) from a fixed seed, so running this again gives the same sheet. Every
element is kept inside the field as a circle round everything it can cover: a round shape's
larger half-axis, a box's half diagonal, swept along its path or round its orbit; an element
that would leave the field or come near another is left out. Positions are play-field canvas
units: x from -160 to 160, tops up to 270, the lowest bottom edge at least 30 above the ball's
rest height (-273).

Numbers climb from the bottom of a figure to its top: the lowest element holds a 1, and each
element's number is at most one more than the count of elements below it, so a ball that
starts at 1 can grow through the whole level. scripts/check_levels.sh plays every level to
show that each can be won.
"""
import json
import math
import random
from pathlib import Path

SHEET = Path(__file__).resolve().parent.parent / "assets" / "Configs" / "Level.json"
SEED = 20261227
LEVEL_COUNT = 44
LEFT, RIGHT, TOP, BOTTOM = -160.0, 160.0, 270.0, -243.0
GAP = 8.0  # room between two elements' reaches
# Anchor offsets are positions seen from 20 right of and 75 above the field's bottom-left
# corner; the field is 540 x 960.
ANCHOR_SHIFT = (250.0, 405.0)
ORBIT_CENTER_LIFT = 10.0
ROUND, FLOWER, BOX, ROUNDED_BOX, OCTAGON = range(5)
BOXES = (BOX, ROUNDED_BOX, OCTAGON)
MOVING_FROM = 20  # difficulty from which elements move along paths and orbits
SPINNING_FROM = 10
LINE_TYPE = "Kestro.SkyRondelEditor.Serialization.LinearMovementData, Skyrondel.Game"
ORBIT_TYPE = "Kestro.SkyRondelEditor.Serialization.RotationData, Skyrondel.Game"


class Piece:
    """One element of a figure: where it stands, its shape and size, and how it moves."""

    def __init__(self, x, y, shape=ROUND, scale=1.0, stretch=None, turn=0.0, spin=0.0, path=None, orbit=None):
        # Kept as the sheet writes them, so the order by height is the one the sheet shows.
        self.x, self.y, self.shape = round(x, 2), round(y, 2), shape
        # Only unturned, unspun boxes are stretched: a turned parent would skew the label.
        if stretch and shape in BOXES and not turn and not spin:
            self.scale = (stretch[0], stretch[1])
        else:
            self.scale = (scale, scale)
        self.turn, self.spin, self.path, self.orbit = turn, spin, path, orbit

    def reach(self):
        sx, sy = self.scale
        return 20 * max(sx, sy) if self.shape <= FLOWER else 20 * math.hypot(sx, sy)

    def area(self):
        r = self.reach()
        if self.path:
            dx, dy, target = self.path
            return (self.x, self.y), (self.x + dx, self.y + dy), r * max(1.0, target)
        if self.orbit:
            cx, cy, _ = self.orbit
            return (cx, cy), (cx, cy), math.hypot(self.x - cx, self.y - cy) + r
        return (self.x, self.y), (self.x, self.y), r


def segment_distance(a0, a1, b0, b1):
    def point_segment(p, s0, s1):
        dx, dy = s1[0] - s0[0], s1[1] - s0[1]
        length = dx * dx + dy * dy
        t = 0 if length == 0 else max(0.0, min(1.0, ((p[0] - s0[0]) * dx + (p[1] - s0[1]) * dy) / length))
        return math.hypot(p[0] - s0[0] - t * dx, p[1] - s0[1] - t * dy)
    return min(point_segment(a0, b0, b1), point_segment(a1, b0, b1), point_segment(b0, a0, a1), point_segment(b1, a0, a1))


def fits(area):
    (x0, y0), (x1, y1), r = area
    r += 0.5  # the sheet rounds positions to hundredths
    return min(x0, x1) - r >= LEFT and max(x0, x1) + r <= RIGHT and max(y0, y1) + r <= TOP and min(y0, y1) - r >= BOTTOM


def free(area, taken):
    return all(segment_distance(area[0], area[1], other[0], other[1]) >= area[2] + other[2] + GAP for other in taken)


# Figures: each returns the pieces of a level, given the random source and the level's
# difficulty (its start); the pieces are kept in order while they fit.

def row(y, count, left=-130.0, right=130.0, **kind):
    step = 0 if count == 1 else (right - left) / (count - 1)
    return [Piece(left + i * step, y, **kind) for i in range(count)]


def column(x, bottom, top, count, **kind):
    step = 0 if count == 1 else (top - bottom) / (count - 1)
    return [Piece(x, bottom + i * step, **kind) for i in range(count)]


def arc(cx, cy, radius, start, end, count, **kind):
    pieces = []
    for i in range(count):
        a = math.radians(start + (end - start) * (i / (count - 1) if count > 1 else 0.5))
        pieces.append(Piece(cx + radius * math.cos(a), cy + radius * math.sin(a), **kind))
    return pieces


def swing(rng, d, span):
    """A path side to side from difficulty MOVING_FROM on, else none."""
    if d < MOVING_FROM:
        return None
    return (span * rng.choice([-1, 1]), 0.0, 1.0)


def spin(rng, d):
    return rng.choice([-1, 1]) * rng.randint(25, 60) if d >= SPINNING_FROM else 0.0


def warm_up(rng, d):
    return row(20, 4, -105, 105, scale=1.1) + [Piece(0, 140, scale=1.3)]


def pairs(rng, d):
    pieces = []
    for x, y in ((-105, 10), (105, 10), (0, 120), (-95, 200), (95, 200)):
        pieces += [Piece(x - 26, y, scale=1.0), Piece(x + 26, y, FLOWER, 1.0)]
    return pieces


def stairs(rng, d):
    return [Piece(-125 + 50 * i, -60 + 52 * i, BOX, stretch=(1.2, 0.8)) for i in range(6)]


def tilted(rng, d):
    return (row(10, 5, -124, 124, shape=BOX, scale=0.9, turn=45) + row(100, 4, -93, 93, shape=OCTAGON, scale=0.9, turn=30)
            + row(190, 5, -124, 124, shape=ROUNDED_BOX, scale=0.9, turn=15))


def rows(rng, d):
    return row(-20, 7, -132, 132, scale=0.9) + row(70, 6, -110, 110, shape=FLOWER, scale=0.9) + row(160, 7, -132, 132, scale=0.9)


def arch(rng, d):
    return arc(0, -40, 150, 8, 172, 9, scale=0.95) + [Piece(0, 40, BOX, 1.0, spin=spin(rng, d))]


def scatter(rng, d):
    pieces = []
    for _ in range(24):
        s = rng.uniform(0.75, 1.1)
        pieces.append(Piece(rng.uniform(-140, 140), rng.uniform(-80, 240), rng.choice([ROUND, FLOWER, OCTAGON]), s,
                            turn=rng.choice([0, 15, 30])))
    return pieces


def crown(rng, d):
    pieces = row(10, 6, -125, 125, shape=ROUNDED_BOX, stretch=(1.1, 0.9))
    for x, height in ((-110, 2), (0, 3), (110, 2)):
        pieces += column(x, 75, 75 + 55 * (height - 1), height, scale=0.9)
    pieces.append(Piece(0, 250, FLOWER, 0.8))
    return pieces


def ladder(rng, d):
    rails = column(-100, -40, 210, 6, scale=0.9) + column(100, -40, 210, 6, scale=0.9)
    rungs = [Piece(0, y, BOX, stretch=(1.9, 0.75)) for y in (-15, 85, 185)]
    return rails + rungs


def drift(rng, d):
    pieces = []
    for base in (-30, 70, 170):
        pieces += [Piece(x, base - 0.3 * x, FLOWER if i % 2 else ROUND, 0.85) for i, x in enumerate(range(-132, 133, 52))]
    return pieces


def windmill(rng, d):
    cx, cy = 0, 110
    pieces = [Piece(cx, cy, BOX, 1.1, spin=spin(rng, d))]
    for a in (45, 135, 225, 315):
        for r in (70, 118):
            pieces.append(Piece(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)), ROUND, 0.85))
    return pieces


def pendulum(rng, d):
    pieces = row(245, 5, -120, 120, shape=BOX, stretch=(1.3, 0.6))
    for x, y in ((-115, 150), (35, 150), (-40, 40), (110, 40)):
        pieces.append(Piece(x, y, ROUND, 1.2, path=(75.0, 0.0, 1.0) if d >= MOVING_FROM else None))
    pieces += row(-60, 5, -120, 120, shape=FLOWER, scale=0.8)
    return pieces


def comet(rng, d):
    pieces = [Piece(95, 190, ROUND, 1.8)]
    x, y, s = 40, 138, 1.4
    while y > -120:
        pieces.append(Piece(x, y, FLOWER if len(pieces) % 2 else ROUND, s))
        x, y, s = x - 40, y - 38, max(0.75, s - 0.1)
        if x < -130:
            x = -130
    pieces += [Piece(-20, 230, OCTAGON, 0.8), Piece(140, 40, OCTAGON, 0.8), Piece(-130, 180, OCTAGON, 0.8)]
    return pieces


def gears(rng, d):
    pieces = []
    for cx, cy in ((-90, 50), (90, 50), (0, 190)):
        pieces.append(Piece(cx, cy, OCTAGON, 1.1, spin=spin(rng, d)))
        pieces += arc(cx, cy, 56, 0, 300, 6, scale=0.75)
    return pieces


def lantern(rng, d):
    cx, cy = 0, 105
    pieces = [Piece(cx, cy, ROUND, 1.5)] + arc(cx, cy, 82, 0, 315, 8, shape=BOX, scale=0.8)
    pieces += [Piece(0, 240, FLOWER, 0.8), Piece(0, -25, FLOWER, 0.8), Piece(0, -75, ROUND, 0.8)]
    pieces += column(-135, -40, 220, 5, scale=0.8) + column(135, -40, 220, 5, scale=0.8)
    return pieces


def harbour(rng, d):
    pieces = column(-138, -20, 230, 5, shape=ROUNDED_BOX, scale=0.75) + column(138, -20, 230, 5, shape=ROUNDED_BOX, scale=0.75)
    pieces += row(-75, 6, -138, 138, shape=BOX, stretch=(1.1, 0.75))
    pieces += [Piece(-55, 40, FLOWER, 1.2, path=swing(rng, d, 40)), Piece(55, 130, FLOWER, 1.2, path=swing(rng, d, -40)),
               Piece(-40, 215, ROUND, 0.9), Piece(60, 0, ROUND, 0.9)]
    return pieces


def rain(rng, d):
    pieces = []
    for i, x in enumerate(range(-140, 141, 40)):
        start = rng.uniform(-60, 0) + (30 if i % 2 else 0)
        pieces += column(x, start, start + 3 * 62, 4, scale=0.75)
    return pieces


def orbit(rng, d):
    pieces = []
    for cx, cy, r in ((-85, 170, 45), (85, 170, 45), (0, 40, 50)):
        a = rng.uniform(0, 2 * math.pi)
        turns = rng.choice([-1, 1]) * rng.randint(30, 50)
        pieces.append(Piece(cx + r * math.cos(a), cy + r * math.sin(a), ROUND, 1.0,
                            orbit=(cx, cy, turns) if d >= MOVING_FROM else None))
    pieces += row(-110, 6, -130, 130, shape=FLOWER, scale=0.8) + row(250, 5, -120, 120, scale=0.75)
    pieces += [Piece(-140, 60, OCTAGON, 0.8), Piece(140, 60, OCTAGON, 0.8)]
    return pieces


def quarry(rng, d):
    pieces = []
    for j, y in enumerate(range(-40, 241, 56)):
        for i, x in enumerate(range(-132, 133, 66)):
            if (i + j) % 5 != 2:  # a few blocks already dug out
                pieces.append(Piece(x, y, rng.choice(BOXES), 0.85))
    return pieces


def glacier(rng, d):
    pieces = []
    for j, y in enumerate((-50, 20, 90, 160, 230)):
        width = 5 - abs(2 - j) if j < 4 else 2
        pieces += row(y, width + 1, -40.0 * width - 20, 40.0 * width + 20, shape=ROUNDED_BOX, stretch=(1.6, 0.75))
    return pieces


def lattice(rng, d):
    pieces = []
    for j, y in enumerate(range(-60, 241, 50)):
        offset = 0 if j % 2 else 35
        pieces += [Piece(x + offset, y, OCTAGON, 0.75, turn=45) for x in range(-140, 106, 70)]
    return pieces


def mosaic(rng, d):
    pieces = []
    for j, y in enumerate(range(-50, 251, 60)):
        for i, x in enumerate(range(-128, 129, 64)):
            pieces.append(Piece(x, y, BOX if (i + j) % 2 else ROUND, 0.85 if (i + j) % 2 else 1.0))
    return pieces


def beacon(rng, d):
    pieces = column(0, -70, 140, 5, shape=BOX, stretch=(1.4, 0.8)) + [Piece(0, 222, ROUND, 1.6)]
    for x, y in ((-95, 230), (95, 230), (-120, 140), (120, 140)):
        pieces.append(Piece(x, y, FLOWER, 0.8, path=(0.0, -50.0, 1.0) if d >= MOVING_FROM else None))
    pieces += row(-20, 2, -125, 125, shape=OCTAGON, scale=0.9) + row(60, 2, -100, 100, shape=OCTAGON, scale=0.9)
    return pieces


def cascade(rng, d):
    pieces = []
    for j, y in enumerate(range(240, -81, -53)):
        x = -120 + 80 * (j % 4) if (j // 4) % 2 == 0 else 120 - 80 * (j % 4)
        pieces += [Piece(x - 26, y, ROUND, 0.9), Piece(x + 26, y, FLOWER, 0.9)]
    return pieces


def tide(rng, d):
    pieces = []
    for j, base in enumerate((-40, 60, 160)):
        for i, x in enumerate(range(-120, 121, 60)):
            pieces.append(Piece(x, base + 22 * math.sin(0.9 * i + 1.5 * j), ROUND if j % 2 else FLOWER, 0.9,
                                path=(24.0, 0.0, 1.0) if d >= MOVING_FROM and i == 2 else None))
    return pieces


def ember(rng, d):
    pieces = []
    for _ in range(28):
        pieces.append(Piece(rng.uniform(-145, 145), rng.uniform(-100, 120) + rng.uniform(0, 120) * rng.random(),
                            rng.choice([ROUND, FLOWER]), rng.uniform(0.75, 1.0),
                            path=(0.0, 35.0, 0.8) if d >= MOVING_FROM and rng.random() < 0.25 else None))
    return pieces


def canyon(rng, d):
    walls = []
    for y in range(-80, 241, 46):
        walls += [Piece(-136, y, ROUNDED_BOX, 0.75), Piece(136, y, ROUNDED_BOX, 0.75)]
    ledges = [Piece(-88, y, BOX, stretch=(1.2, 0.75)) for y in (0, 140)] + [Piece(88, y, BOX, stretch=(1.2, 0.75)) for y in (70, 210)]
    return walls + ledges + [Piece(0, 250, FLOWER, 0.8)]


def pinwheel(rng, d):
    cx, cy = 0, 100
    pieces = [Piece(cx, cy, OCTAGON, 1.0, spin=spin(rng, d))]
    for arm in range(4):
        for k in range(1, 4):
            a = math.radians(arm * 90 + k * 24)
            r = 34 + 42 * k
            pieces.append(Piece(cx + r * math.cos(a), cy + r * math.sin(a), FLOWER if k % 2 else ROUND, 0.8))
    pieces += row(-110, 5, -120, 120, shape=BOX, scale=0.8)
    return pieces


def meteor(rng, d):
    pieces = []
    for k, (x, y) in enumerate(((-120, 230), (-30, 240), (60, 230), (-140, 120), (-50, 140))):
        head = Piece(x, y, ROUND, 1.2, path=(40.0, -40.0, 1.0) if d >= MOVING_FROM and k % 2 == 0 else None)
        pieces += [head, Piece(x - 30, y + 20, FLOWER, 0.75)]
    pieces += row(-60, 6, -130, 130, shape=ROUNDED_BOX, scale=0.8) + row(20, 4, -30, 130, shape=OCTAGON, scale=0.8)
    return pieces


def vortex(rng, d):
    pieces = []
    for k in range(26):
        a = k * 0.55
        r = 25 + 5.2 * k
        pieces.append(Piece(r * math.cos(a), 90 + r * math.sin(a), ROUND if k % 3 else FLOWER, 0.8))
    return pieces


def citadel(rng, d):
    towers = column(-135, -60, 200, 5, shape=BOX, scale=0.8) + column(135, -60, 200, 5, shape=BOX, scale=0.8)
    wall = row(-60, 4, -75, 75, shape=ROUNDED_BOX, stretch=(1.2, 0.9))
    keep = column(0, 40, 180, 3, shape=OCTAGON, scale=1.1) + [Piece(-70, 120, ROUND, 0.8), Piece(70, 120, ROUND, 0.8),
                                                            Piece(0, 250, FLOWER, 0.75)]
    return towers + wall + keep


def aurora(rng, d):
    pieces = []
    for j, base in enumerate((-20, 80, 180)):
        for i, x in enumerate(range(-132, 133, 44)):
            if (i + j) % 2:
                continue
            pieces.append(Piece(x, base + 35 * math.sin(0.9 * i + j), FLOWER if j % 2 else ROUND, 0.8,
                                path=(0.0, 20.0, 1.0) if d >= MOVING_FROM and i % 4 == 0 else None))
    pieces += row(250, 5, -120, 120, scale=0.75)
    return pieces


def labyrinth(rng, d):
    pieces = []
    walls = [(-110, -60), (-20, -60), (70, -60), (-60, 40), (40, 40), (130, 40), (-120, 140), (-30, 140), (60, 140), (-60, 235),
             (40, 235)]
    for x, y in walls:
        pieces.append(Piece(x, y, BOX, stretch=(1.5, 0.75)))
    for x, y in ((-145, 90), (145, 190), (0, 90), (110, -10), (-110, 190)):
        pieces.append(Piece(x, y, ROUND, 0.75))
    return pieces


def monsoon(rng, d):
    pieces = []
    for i, x in enumerate(range(-144, 145, 36)):
        start = -80 + (i % 3) * 22
        for k in range(4):
            pieces.append(Piece(x, start + 80 * k, ROUND, 0.75,
                                path=(0.0, -28.0, 1.0) if d >= MOVING_FROM and (i + k) % 5 == 0 else None))
    return pieces


def eclipse(rng, d):
    cx, cy = 0, 100
    return ([Piece(cx, cy, ROUND, 1.9)] + arc(cx, cy, 92, 0, 337.5, 16, shape=FLOWER, scale=0.8)
            + row(-100, 5, -120, 120, shape=OCTAGON, scale=0.8))


def summit(rng, d):
    pieces = []
    for j, y in enumerate(range(-70, 231, 55)):
        count = 6 - j
        if count < 1:
            break
        pieces += row(y, count, -30.0 * (count - 1), 30.0 * (count - 1), shape=BOX, scale=0.8)
    return pieces


def tempest(rng, d):
    pieces = []
    for _ in range(36):
        moving = d >= MOVING_FROM and rng.random() < 0.35
        pieces.append(Piece(rng.uniform(-140, 140), rng.uniform(-80, 240), rng.choice([ROUND, FLOWER, OCTAGON]), rng.uniform(0.75, 1.0),
                            turn=rng.choice([0, 45]), path=(rng.uniform(-50, 50), rng.uniform(-20, 20), 1.0) if moving else None))
    return pieces


def nebula(rng, d):
    pieces = []
    for cx, cy in ((-90, 0), (80, 40), (-60, 170), (90, 200)):
        for k in range(8):
            a = rng.uniform(0, 2 * math.pi)
            r = rng.uniform(0, 70)
            pieces.append(Piece(cx + r * math.cos(a), cy + r * math.sin(a), rng.choice([ROUND, FLOWER]), rng.uniform(0.75, 0.95)))
    return pieces


def avalanche(rng, d):
    pieces = []
    for j, y in enumerate(range(-80, 241, 48)):
        count = 7 - j
        if count < 1:
            break
        left = -135 + 20 * j
        pieces += row(y, count, left, left + 44 * (count - 1), shape=ROUNDED_BOX if j % 2 else ROUND, scale=0.8)
    return pieces


def zenith(rng, d):
    pieces = column(0, -60, 240, 7, shape=OCTAGON, scale=0.75)
    for j in range(6):
        y = 220 - 50 * j
        for side in (-1, 1):
            pieces.append(Piece(side * (48 + 20 * j), y, ROUND if j % 2 else FLOWER, 0.8))
    return pieces


def maelstrom(rng, d):
    """A whirl drawn inwards round the field's middle, with one element orbiting above it."""
    pieces = [Piece(0, 232, FLOWER, 0.8, orbit=(0, 205, rng.choice([-1, 1]) * 45) if d >= MOVING_FROM else None)]
    for k in range(30):
        a = 0.2 + k * 0.62
        r = 150 - 4.6 * k
        pieces.append(Piece(r * math.cos(a), 60 + r * 0.85 * math.sin(a), ROUND if k % 3 else OCTAGON, 0.75))
    return pieces


def inferno(rng, d):
    pieces = []
    for j, y in enumerate(range(-80, 231, 44)):
        width = 130 - 16 * j
        count = max(1, round(width / 26))
        pieces += row(y, count, -width, width, shape=FLOWER if j % 2 else ROUND, scale=0.8,
                      path=None)
        if d >= MOVING_FROM and j % 3 == 2:
            pieces[-1].path = (0.0, 20.0, 1.0)
    return pieces


def cyclone(rng, d):
    pieces = [Piece(0, 100, OCTAGON, 1.0, spin=spin(rng, d))]
    for ring, (r, count) in enumerate(((60, 6), (110, 10), (160, 14))):
        for k in range(count):
            a = 2 * math.pi * k / count + ring * 0.3
            pieces.append(Piece(r * math.cos(a), 100 + r * 0.9 * math.sin(a), ROUND if k % 2 else FLOWER, 0.75))
    return pieces


FIGURES = [("Warm Up", warm_up), ("Pairs", pairs), ("Stairs", stairs), ("Tilted", tilted), ("Rows", rows), ("Arch", arch),
           ("Scatter", scatter), ("Crown", crown), ("Ladder", ladder), ("Drift", drift), ("Windmill", windmill),
           ("Pendulum", pendulum), ("Comet", comet), ("Gears", gears), ("Lantern", lantern), ("Harbour", harbour),
           ("Rain", rain), ("Orbit", orbit), ("Quarry", quarry), ("Glacier", glacier), ("Lattice", lattice),
           ("Mosaic", mosaic), ("Beacon", beacon), ("Cascade", cascade), ("Tide", tide), ("Ember", ember),
           ("Canyon", canyon), ("Pinwheel", pinwheel), ("Meteor", meteor), ("Vortex", vortex), ("Citadel", citadel),
           ("Aurora", aurora), ("Labyrinth", labyrinth), ("Monsoon", monsoon), ("Eclipse", eclipse), ("Summit", summit),
           ("Tempest", tempest), ("Nebula", nebula), ("Avalanche", avalanche), ("Zenith", zenith),
           ("Maelstrom", maelstrom), ("Inferno", inferno), ("Cyclone", cyclone)]


def vec(x, y):
    return {"x": round(x, 2), "y": round(y, 2)}


def record(rng, piece, number):
    moves = None
    if piece.path:
        dx, dy, target = piece.path
        moves = {"$type": LINE_TYPE, "startPhaseOffset": round(rng.random(), 2), "frequency": round(rng.uniform(0.2, 0.5), 2),
                 "Path": vec(dx, dy), "targetScale": target}
    elif piece.orbit:
        cx, cy, turns = piece.orbit
        moves = {"$type": ORBIT_TYPE, "startPhaseOffset": 0.0,
                 "Center": {"x": round(cx + ANCHOR_SHIFT[0], 2), "y": round(cy + ANCHOR_SHIFT[1] - ORBIT_CENTER_LIFT, 2), "z": 0},
                 "DegPerSecond": float(turns)}
    entry = {
        "AnchorOffset": vec(piece.x + ANCHOR_SHIFT[0], piece.y + ANCHOR_SHIFT[1]),
        "ColorId": rng.randint(1, 6),
        "RelativeNumber": 0.0,
        "Rotation": float(piece.turn),
        "Scale": vec(*piece.scale),
        "SelfRotationSpeed": float(piece.spin),
        "ShapeId": piece.shape,
        "TrueNumber": number,
        "hasDiamond": False,
        "LocalPos": vec(piece.x, piece.y),
    }
    if moves:
        entry["Movement"] = moves
    return entry


def numbers(rng, pieces, highest):
    """From 1 at the bottom of the figure up to the highest at its top, never above one more
    than the count of elements below."""
    order = sorted(range(len(pieces)), key=lambda i: (pieces[i].area()[0][1] - pieces[i].area()[2], i))
    result = [1] * len(pieces)
    last = max(1, len(pieces) - 1)
    for rank, index in enumerate(order):
        climb = 1 + (highest - 1) * (rank / last) ** 1.3
        result[index] = max(1, min(rank + 1, highest, round(climb + rng.uniform(-1.5, 1.0))))
    return result


def level(rng, level_id, name, figure, start, end):
    mid = (start + end) / 2
    taken, pieces = [], []
    for piece in figure(rng, start):
        area = piece.area()
        if fits(area) and free(area, taken):
            taken.append(area)
            pieces.append(piece)
    highest = max(2, min(round(1 + 0.45 * mid), len(pieces) - 2))
    elements = [record(rng, piece, number) for piece, number in zip(pieces, numbers(rng, pieces, highest))]
    top = max(element["TrueNumber"] for element in elements)
    for element in elements:
        element["RelativeNumber"] = element["TrueNumber"] / top
    min_moves = min(12, 5 + round(mid / 12))
    limits = sorted({min_moves, max(1, round(min_moves * 0.7)), max(1, round(min_moves * 0.4))})
    powerups = []
    if start >= 8 and level_id % 3 == 0:
        for _ in range(rng.randint(1, 2)):
            for _ in range(300):
                pos = (rng.uniform(LEFT + 20, RIGHT - 20), rng.uniform(-40, TOP - 20))
                area = (pos, pos, 20.0)
                if fits(area) and free(area, taken):
                    taken.append(area)
                    powerups.append({"Id": rng.randint(0, 5), "LocalPos": vec(*pos)})
                    break
    return {
        "Id": level_id, "Name": name, "MinDifficulty": start, "MaxDifficulty": end,
        "MinMoves": min_moves, "MaxMoves": min_moves + rng.randint(3, 8), "DiamondTurnLimits": limits,
        "DropDistance": 0.0, "Elements": elements, "Powerups": powerups,
    }


def first_shot():
    # One wide box straight above the ball: a shot up to about 15 degrees off vertical hits it,
    # and three misses still leave turns to play.
    box = record(random.Random(1), Piece(0.0, 120.0, BOX, stretch=(5.0, 1.5)), 1)
    box["RelativeNumber"] = 1.0
    return {"Id": 1, "Name": "First Shot", "MinDifficulty": 0, "MaxDifficulty": 0, "MinMoves": 6, "MaxMoves": 9,
            "DiamondTurnLimits": [2, 4, 6], "DropDistance": 0.0, "Elements": [box], "Powerups": []}


def main():
    rng = random.Random(SEED)
    levels = [first_shot()]
    spacing = 99 / (LEVEL_COUNT - 1)
    for i in range(1, LEVEL_COUNT):
        centre = 1 + (i - 1) * spacing + spacing / 2
        start, end = max(1, round(centre - 6)), min(100, round(centre + 6))
        name, figure = FIGURES[i - 1]
        levels.append(level(rng, i + 1, name, figure, start, end))
    SHEET.write_text(json.dumps(levels, indent=1) + "\n")


if __name__ == "__main__":
    main()
