#!/usr/bin/env python3
"""Writes the built-in level sheet assets/Configs/Level.json.

The levels are drawn from a fixed seed, so running this again gives the same sheet. Every
element is kept inside the field as a circle round everything it can cover: a round shape's
larger half-axis, a box's half diagonal (boxes may be turned), swept along its path or round
its orbit. Positions are play-field canvas units: x from -160 to 160, tops up to 270, and the
lowest bottom edge at least 30 above the ball's rest height (-273).
"""
import json
import math
import random
from pathlib import Path

SHEET = Path(__file__).resolve().parent.parent / "assets" / "Configs" / "Level.json"
SEED = 20261226
LEVEL_COUNT = 44
LEFT, RIGHT, TOP, BOTTOM = -160.0, 160.0, 270.0, -243.0
GAP = 8.0  # room between two elements' reaches
# Anchor offsets are positions seen from 20 right of and 75 above the field's bottom-left
# corner; the field is 540 x 960.
ANCHOR_SHIFT = (250.0, 405.0)
ORBIT_CENTER_LIFT = 10.0
NAMES = ["Warm Up", "Pairs", "Stairs", "Tilted", "Rows", "Arch", "Scatter", "Crown", "Ladder", "Drift",
         "Windmill", "Pendulum", "Comet", "Gears", "Lantern", "Harbour", "Rain", "Orbit", "Quarry", "Glacier",
         "Lattice", "Mosaic", "Beacon", "Cascade", "Tide", "Ember", "Canyon", "Pinwheel", "Meteor", "Vortex",
         "Citadel", "Aurora", "Labyrinth", "Monsoon", "Eclipse", "Summit", "Tempest", "Nebula", "Avalanche",
         "Zenith", "Maelstrom", "Inferno", "Cyclone"]


def reach(scale, shape):
    sx, sy = scale
    return 20 * max(sx, sy) if shape <= 1 else 20 * math.hypot(sx, sy)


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


def vec(x, y):
    return {"x": round(x, 2), "y": round(y, 2)}


def element_record(rng, pos, shape, scale, number, moves, difficulty):
    rotation = rng.choice([0, 15, 30, 45]) if shape >= 2 else 0
    spin = 0.0
    if shape >= 2 and difficulty >= 10 and rng.random() < 0.3:
        spin = rng.choice([-1, 1]) * rng.randint(20, 60)
    record = {
        "AnchorOffset": vec(pos[0] + ANCHOR_SHIFT[0], pos[1] + ANCHOR_SHIFT[1]),
        "ColorId": rng.randint(1, 6),
        "RelativeNumber": 0.0,
        "Rotation": float(rotation),
        "Scale": vec(*scale),
        "SelfRotationSpeed": float(spin),
        "ShapeId": shape,
        "TrueNumber": number,
        "hasDiamond": False,
        "LocalPos": vec(*pos),
    }
    if moves:
        record["Movement"] = moves
    return record


def place(rng, taken, shape, scale, difficulty, lowest):
    """One element's position and movement whose reach is inside the field and clear of the others."""
    r = reach(scale, shape)
    for _ in range(400):
        pos = (rng.uniform(LEFT + r, RIGHT - r), rng.uniform(lowest, TOP - r))
        kind = rng.random() if difficulty >= 20 else 1.0
        if kind < 0.15:
            path = (rng.choice([-1, 1]) * rng.uniform(30, 110), rng.uniform(-30, 30))
            target = rng.choice([0.8, 1.0, 1.2])
            area = (pos, (pos[0] + path[0], pos[1] + path[1]), r * max(1.0, target))
            moves = {"$type": "Kestro.SkyRondelEditor.Serialization.LinearMovementData, Skyrondel.Game", "startPhaseOffset": round(rng.random(), 2),
                     "frequency": round(rng.uniform(0.2, 0.6), 2), "Path": vec(*path), "targetScale": target}
        elif kind < 0.25:
            radius = rng.uniform(30, 60)
            angle = rng.uniform(0, 2 * math.pi)
            center = (pos[0] - radius * math.cos(angle), pos[1] - radius * math.sin(angle))
            area = (center, center, radius + r)
            moves = {"$type": "Kestro.SkyRondelEditor.Serialization.RotationData, Skyrondel.Game", "startPhaseOffset": round(rng.random(), 2),
                     "Center": {"x": round(center[0] + ANCHOR_SHIFT[0], 2),
                                "y": round(center[1] + ANCHOR_SHIFT[1] - ORBIT_CENTER_LIFT, 2), "z": 0},
                     "DegPerSecond": float(rng.choice([-1, 1]) * rng.randint(20, 60))}
        else:
            area = (pos, pos, r)
            moves = None
        if fits(area) and free(area, taken):
            taken.append(area)
            return pos, moves
    return None


def level(rng, level_id, name, start, end):
    mid = (start + end) / 2
    highest = max(2, round(1 + 0.6 * mid))
    wanted = min(40, max(3, round(4 + 0.3 * mid + rng.uniform(-2, 2))))
    largest_scale = 2.0 if wanted < 10 else (1.4 if wanted < 20 else (1.0 if wanted < 25 else 0.85))
    dense = wanted >= 25
    taken, elements = [], []
    attempts = 0
    while len(elements) < wanted:
        shape = rng.randint(0, 1) if dense and rng.random() < 0.7 else rng.randint(0, 4)
        s = rng.uniform(0.75, largest_scale)
        scale = (s, s) if shape <= 1 else (s, rng.uniform(0.75, largest_scale))
        scale = (round(scale[0], 2), round(scale[1], 2))
        placed = place(rng, taken, shape, scale, start, -100 if dense else -60)
        if not placed:
            if len(elements) >= 3 or attempts > 50:
                break
            attempts += 1
            continue
        number = highest if not elements else rng.randint(1, highest)
        elements.append(element_record(rng, placed[0], shape, scale, number, placed[1], start))
    for element in elements:
        element["RelativeNumber"] = element["TrueNumber"] / highest
    min_moves = min(12, 4 + round(mid / 12))
    limits = sorted({min_moves, max(1, round(min_moves * 0.7)), max(1, round(min_moves * 0.4))})
    powerups = []
    if start >= 8 and level_id % 3 == 0:
        for _ in range(rng.randint(1, 2)):
            for _ in range(200):
                pos = (rng.uniform(LEFT + 20, RIGHT - 20), rng.uniform(-40, TOP - 20))
                area = (pos, pos, 20.0)
                if free(area, taken):
                    taken.append(area)
                    powerups.append({"Id": rng.randint(0, 5), "LocalPos": vec(*pos)})
                    break
    return {
        "Id": level_id, "Name": name, "MinDifficulty": start, "MaxDifficulty": end,
        "MinMoves": min_moves, "MaxMoves": min_moves + rng.randint(3, 8), "DiamondTurnLimits": limits,
        "DropDistance": 0.0, "Elements": elements, "Powerups": powerups,
    }


def main():
    rng = random.Random(SEED)
    first_shot = {
        "Id": 1, "Name": "First Shot", "MinDifficulty": 0, "MaxDifficulty": 0, "MinMoves": 3, "MaxMoves": 6,
        "DiamondTurnLimits": [1, 2, 3], "DropDistance": 0.0,
        "Elements": [element_record(random.Random(1), (0.0, 120.0), 0, (1.5, 1.5), 1, None, 0)], "Powerups": [],
    }
    first_shot["Elements"][0]["RelativeNumber"] = 1.0
    levels = [first_shot]
    spacing = 99 / (LEVEL_COUNT - 1)
    for i in range(1, LEVEL_COUNT):
        centre = 1 + (i - 1) * spacing + spacing / 2
        start, end = max(1, round(centre - 6)), min(100, round(centre + 6))
        levels.append(level(rng, i + 1, NAMES[i - 1], start, end))
    SHEET.write_text(json.dumps(levels, indent=1) + "\n")


if __name__ == "__main__":
    main()
