#!/usr/bin/env python3
"""Writes data/levels.json: the 260 levels, thirteen fruits in thirteen blocks of 20.

    python3 data/make_levels.py                 # the table, with the star times of data/level_stars.json
    python3 data/make_levels.py --stars RAW     # first derive the star times from levelcheck's trials

The game reads only the JSON; this script is the design, read from the top:

1. FRUITS: the order in which the fruits come, one new fruit for each block of 20 levels.
2. BLOCK: which fruit each level of a block uses (the new fruit, or one met before).
3. One function per fruit saying how its levels grow with its difficulty d (0 on the day the
   fruit is met, 1 on the last level), within the ranges its trial table (data/trials) plays.
4. The specials (bombs, lasers, colour seeds, power-ups, insects, fog) and when each is first met.
5. The star times, measured (see STAR TIMES below).

Every level is another template: the fruit's own settings move with the level number.
"""
import argparse
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
LEVELS = 260
BLOCK_SIZE = 20

# ---------------------------------------------------------------------------------------------
# 1. The order of the fruits. Each block brings one, in this order. The corn teaches tapping, the
# watermelon (a wide, slow slice) and the pea (the bird walks its pods) are easy to read; the
# pomegranate and the cherry bring rings that change as they are eaten; the blackberry regrows;
# the moving corn and the rotator move the target; the pistachio, the durian, the apple, the
# almond and the hazelnut each bring a rule of their own, the nuts last, since a closed nut ends
# the level and the hazelnut's rings of nuts are the game's hardest fruit.
FRUITS = ["corn", "watermelon", "pea", "garnet", "cherry", "blackberry", "raspberry", "rotator",
          "pistachio", "durian", "apple", "almond", "hazelnut"]

# ---------------------------------------------------------------------------------------------
# 2. One block of 20: "N" is the block's new fruit, "o" a fruit met before (in turn, so every
# older fruit comes back; see fruit_plan). The new fruit has the first eight levels to itself (the first one
# gentle), then it comes back between the older ones and ends the block at its hardest.
BLOCK = "NNNNNNNN" "oNooNooNoN" "oN"
# Levels a little easier than their neighbours: a rest after each climb.
BREATHERS = {5, 11, 16}


def fruit_plan():
    """The fruit of every level."""
    plan = []
    for block in range(LEVELS // BLOCK_SIZE):
        # The older fruits, the latest first; the mix steps through them a few at a time (starting
        # one further on in each block), so recent and early fruits both come back.
        older = list(reversed(FRUITS[:block])) or FRUITS[:1]
        step = next(k for k in (3, 2, 5, 7, 1) if math.gcd(k, len(older)) == 1)
        slot = 0
        for p, kind in enumerate(BLOCK):
            n = block * BLOCK_SIZE + p
            if kind == "N" or block == 0:
                plan.append(FRUITS[block])
            elif n in FIRST.values():
                plan.append("corn")  # something new comes on the fruit the player knows best
            else:
                plan.append(older[(step * slot + block) % len(older)])
                slot += 1
    return plan


def introduced(fruit):
    return FRUITS.index(fruit) * BLOCK_SIZE


def difficulty(fruit, n):
    """How far this fruit has come at level n: 0 on the level that brings it, 1 on the last level
    of the game; a breather takes some off, and the block's last level is its peak."""
    start = introduced(fruit)
    t, span = n - start, max(1, LEVELS - 1 - start)
    # The fruit's own block climbs to `taught` (a third of its range, more for the late fruits
    # that have fewer levels left), the rest of the game takes it to the top.
    taught = min(1.0, max(0.3, (BLOCK_SIZE - 1) / span))
    if t < BLOCK_SIZE:
        d = taught * t / (BLOCK_SIZE - 1)
    else:
        d = taught + (1 - taught) * ((t - BLOCK_SIZE + 1) / max(1, span - BLOCK_SIZE + 1)) ** 0.9
    if n % BLOCK_SIZE in BREATHERS:
        d *= 0.85
    return min(1.0, max(0.0, d))


def lerp(a, b, d):
    return a + (b - a) * d


def pick(options, d):
    return options[min(len(options) - 1, int(d ** 0.7 * len(options)))]


def turning(n, one_pass, fruit_share, minimum_hen=10):
    """Fruit and bird speeds for one pass of the ring in `one_pass` seconds, the fruit taking
    `fruit_share` of it; odd levels turn the other way."""
    relative = 360.0 / one_pass
    fruit = round(relative * fruit_share, 1)
    hen = max(minimum_hen, round(relative - fruit, 1))
    if n % 2 == 1:
        fruit = -fruit
    hen = -hen if fruit >= 0 else hen
    return float(fruit), float(hen), 360.0 / abs(hen - fruit)


COMMON = {"insectPresent": False, "seedsWidth": 1.1, "tutorialType": "TT_None", "turnsToRespawn": 1.8,
          "hasFog": False, "gameplayChangingSeedType": "GCST_None", "insectPrefab": "GoodInsect"}
BEAMS = {"laserPrefab": "LaserBeam", "laserPrefabBoom": "LaserBoom"}

# ---------------------------------------------------------------------------------------------
# 3. How each fruit grows. Each returns its template without specials, a count of the seeds a
# pass of the bird passes over (`_pass`: seconds of one pass, used for the first guess of the star
# times) and what specials it can carry (`_can`).
RING = ("bombs", "lasers", "colors", "power")


def corn(d, n):
    # The cob grows from 10 to 26 seeds with a growing bad share; one pass of the ring takes
    # 3.6 s at first and 4.4 s at the end, so a seed passes under the beak in 0.36 s and then in
    # 0.17 s: ever more precise taps on ever longer rings.
    seeds = 10 + round(16 * d ** 0.8)
    speed, hen, one_pass = turning(n, 3.6 + 0.8 * d, 0.32 + 0.2 * d)
    return {"class": "Corn", "seedsAmount": seeds, "_badShare": 0.15 + 0.27 * d ** 0.8,
            "radius": round(1.5 + 0.4 * (seeds - 10) / 16, 2), "speed": speed, "henSpeed": hen,
            "seedPrefab": "CornSeed", "middle": "corn/middle", "back": "corn/back", **BEAMS,
            "_pass": one_pass, "_can": RING}


def moving_corn(d, n):
    # The raspberry swings on two axes: wider and faster swings, a tighter ellipse later.
    seeds = 10 + round(12 * d)
    speed, hen, one_pass = turning(n, 3.8 + 0.8 * d, 0.32 + 0.14 * d)
    return {"class": "MovingCorn", "seedsAmount": seeds, "_badShare": 0.18 + 0.18 * d,
            "radius": round(1.4 + 0.3 * d, 2), "speed": speed, "henSpeed": hen,
            "seedPrefab": "RaspberrySeed", "middle": "raspberry/middle", "back": "raspberry/back", **BEAMS,
            "horizontalAmplitude": round(0.3 + 0.6 * d, 2), "horizontalPeriod": round(6.0 - 2.0 * d, 2),
            "verticalAmplitude": round(0.2 + 0.8 * d, 2),
            "verticalPeriod": round(6.0 - (0 if n % 3 == 0 else 3.0) * d, 2),
            "_pass": one_pass, "_can": RING}


def rotator(d, n):
    # Every strike spins the sector ring up by `rotationSpeedStep`; the spin bleeds off in
    # `timeToStop` and never falls below `topSpeed` once the good sectors are gone.
    seeds = 13 + round(7 * d)
    return {"class": "Rotator", "seedsAmount": seeds, "_badShare": 0.23 + 0.22 * d,
            "radius": round(1.4 + 0.2 * d, 2), "speed": round(25 * d * (1 if n % 2 == 0 else -1), 1),
            "henSpeed": -round(60 + 12 * d, 1), "seedPrefab": "SectorSeed", "middle": "rotator/middle",
            "back": "rotator/back", **BEAMS, "rotationSpeedStep": round(20 + 20 * d, 1), "layerDepth": 0.5,
            "topSpeed": round(25 + 55 * d, 1), "timeToStop": round(2 + 2 * d, 1),
            "_pass": 360.0 / (60 + 12 * d), "_can": RING}


def pistachio(d, n):
    # The nuts rest between a fifth and a half of one turn of the ring, so a faster ring opens
    # and closes them faster. The first pistachio turns slowly (see first_of_fruit).
    seeds = 8 + round(8 * d)
    speed = round(lerp(12 if d == 0 else 30, 48, d), 1)
    hen = round(lerp(55, 70, d), 1)
    if n % 2 == 1:
        speed, hen = -speed, -hen
    return {"class": "Pistachio", "seedsAmount": seeds, "_badShare": 0.12 + 0.2 * d, "radius": 1.6,
            "speed": float(speed), "henSpeed": float(-hen), "seedPrefab": "PistachioSeed",
            "middle": "pistachio/middle", "back": "pistachio/back", **BEAMS,
            "_pass": 360.0 / (abs(speed) + abs(hen)), "_can": RING}


def almond(d, n):
    # The first peck cracks an almond, the second eats it: twice the taps of a corn.
    seeds = 8 + round(10 * d)
    speed, hen = round(30 + 16 * d, 1), round(55 + 17 * d, 1)
    if n % 2 == 1:
        speed, hen = -speed, -hen
    return {"class": "Almond", "seedsAmount": seeds, "_badShare": 0.12 + 0.2 * d, "radius": 1.6,
            "speed": float(speed), "henSpeed": float(-hen), "seedPrefab": "AlmondSeed",
            "middle": "almond/middle", "back": "almond/back", **BEAMS,
            "_pass": 360.0 / (abs(speed) + abs(hen)), "_can": RING}


SLICES = [15, 18, 20, 24]  # the shapes of the durian's and the apple's equal slices


def durian(d, n):
    # Detonators round the hull, then the ring inside: more detonators and slices later.
    seeds = pick(SLICES, d)
    speed, hen, one_pass = turning(n, 4.0 + 0.6 * d, 0.3 + 0.15 * d)
    return {"class": "Durian", "seedsAmount": seeds, "_badShare": 0.15 + 0.2 * d,
            "radius": round(1.25 + 0.2 * d, 2), "speed": speed, "henSpeed": hen, "seedPrefab": "DurianSeed",
            "middle": "durian/middle", "back": "", **BEAMS, "detonatorsOnStart": 3 + round(7 * d),
            "detonatorReference": "DurianDetonator", "_pass": 2 * one_pass, "_can": ("bombs", "lasers", "power")}


def apple(d, n):
    # The apple turns one way for `period` seconds, then the other: shorter periods later.
    seeds = pick(SLICES, d)
    speed, hen, one_pass = turning(n, 4.2 + 0.8 * d, 0.3 + 0.2 * d)
    return {"class": "Apple", "seedsAmount": seeds, "_badShare": 0.13 + 0.2 * d,
            "radius": round(1.4 + 0.3 * d, 2), "speed": speed, "henSpeed": hen, "seedPrefab": "AppleSeed",
            "middle": "apple/middle", "back": "apple/back", **BEAMS, "period": round(3.0 - 1.6 * d, 2),
            "_pass": one_pass, "_can": ("bombs", "lasers", "power")}


def blackberry(d, n):
    # Eaten drupelets grow back after `turnsToRespawn` relative turns: sooner later on.
    seeds = 10 + round(10 * d)
    speed, hen, one_pass = turning(n, 3.8 + 0.4 * d, 0.3 + 0.15 * d)
    return {"class": "BlackBerry", "seedsAmount": seeds, "_badShare": 0.17 + 0.18 * d,
            "radius": round(1.35 + 0.25 * d, 2), "speed": speed, "henSpeed": hen,
            "turnsToRespawn": round(1.8 - 0.5 * d, 2), "seedPrefab": "BlackBerrySeed",
            "middle": "blackberry/middle", "middleSecond": "blackberry/middle_second", **BEAMS,
            "_pass": one_pass, "_can": ("bombs", "lasers", "power")}


def cherry(d, n):
    # The ring closes over every eaten cherry and the bird speeds up towards
    # `speedMultiplicator` times its start speed.
    seeds = 10 + round(12 * d)
    speed, hen = round(30 + 15 * d, 1), round(65 + 15 * d, 1)
    if n % 2 == 1:
        speed, hen = -speed, -hen
    return {"class": "Shrink", "seedsAmount": seeds, "_badShare": 0.18 + 0.1 * d,
            "radius": round(1.5 + 0.5 * d, 2), "speed": float(speed), "henSpeed": float(-hen),
            "speedMultiplicator": round(1.5 + d, 2), "_pass": 360.0 / (abs(speed) + abs(hen)), "_can": RING}


def pea_arc(cx, cy, rx, ry, a0, a1, points=5):
    out = []
    for i in range(points):
        a = math.radians(a0 + (a1 - a0) * i / (points - 1))
        out.append([round(cx + rx * math.cos(a), 3), round(cy + ry * math.sin(a), 3)])
    return out


# Pods laid counter-clockwise round the centre, so the bird stands on their inside.
PODS = [
    ("two", lambda: [pea_arc(0, 0.2, 2.0, 1.7, 200, 340), pea_arc(0, -0.2, 2.0, 1.7, 20, 160)]),
    ("three", lambda: [pea_arc(0, 0, 2.1, 2.0, 215, 325), pea_arc(0, 0, 2.1, 2.0, -15, 95),
                       pea_arc(0, 0, 2.1, 2.0, 115, 185)]),
    ("wave", lambda: [[[-2.0, -1.2], [-1.0, -1.8], [0.0, -1.2], [1.0, -0.7], [2.0, -1.2]],
                      pea_arc(0, 0.2, 2.0, 1.8, 10, 170, 7)]),
    ("four", lambda: [pea_arc(0, 0, 2.1, 2.1, 230, 310), pea_arc(0, 0, 2.1, 2.1, 320, 400),
                      pea_arc(0, 0, 2.1, 2.1, 50, 130), pea_arc(0, 0, 2.1, 2.1, 140, 220)]),
    ("five", lambda: [pea_arc(0, 0, 2.2, 2.2, 250 + 72 * i - 28, 250 + 72 * i + 28) for i in range(5)]),
]


def pea(d, n):
    # The peas roll along the pods at `peaSpeed`; more pods, more peas and faster rolling later,
    # and late pods turn round the centre as well.
    seeds = 10 + round(17 * d)
    shape = PODS[min(len(PODS) - 1, int(d * 4.6))]
    if shape[0] == "four" and n % 3 == 0:
        shape = PODS[2]  # the wave now and then, for a change of shape
    spin = 0.0 if d < 0.45 else round((6 + 6 * d) * (1 if n % 2 == 0 else -1))
    return {"class": "Pea", "seedsAmount": seeds, "_badShare": 0.1 + 0.2 * d, "radius": 2.0,
            "speed": float(spin), "henSpeed": round(1.4 + 0.7 * d, 2), "peaSpeed": round(0.35 + 0.35 * d, 3),
            "pods": shape[1](), "_pass": 6.0, "_can": ("bombs", "power")}


def rows_with(rows, share, minimum=1):
    return [max(minimum, round(r * share)) for r in rows]


MELON_ROWS = [[7, 6], [8, 7, 6], [8, 8, 7], [9, 8, 8, 7], [9, 9, 8, 7], [10, 9, 8, 8], [10, 9, 9, 8],
              [10, 10, 9, 8], [10, 10, 9, 9, 8], [11, 10, 10, 9, 8]]


def watermelon(d, n):
    # Rows of pips opened one after the other: more and longer rows, a wider swing later.
    rows = pick(MELON_ROWS, d)
    return {"class": "Watermelon", "seedsOnRadiuses": rows, "_badShare": 0.14 + 0.24 * d, "radius": 3.1,
            "speed": round(14 + 8 * d, 1), "henSpeed": -round(24 + 12 * d, 1),
            "angleAmplitude": round(40 + 15 * d, 1), "seedHeight": 0.11 if d < 0.8 else 0.1,
            "goodSeedsColors": ["#ff4d5e", "#ff7a6b", "#f2385a", "#ff5f86"],
            "badSeedsColors": ["#3a2f36", "#2f3a44", "#4a3342"], "seedPrefab": "WatermelonCell",
            "middle": "watermelon/slice", "_pass": 3.0, "_can": ("bombs", "lasers", "colors")}


GARNET_RINGS = [[14, 10], [16, 12], [16, 13, 10], [18, 14, 11], [18, 15, 12], [20, 16, 13],
                [20, 16, 13, 10], [20, 17, 14, 11]]


def garnet(d, n):
    # Rings inside rings, each uncovered when the one outside it is eaten: more rings later.
    rings = pick(GARNET_RINGS, d)
    speed, hen = round(22 + 10 * d, 1), round(50 + 16 * d, 1)
    if n % 2 == 1:
        speed, hen = -speed, -hen
    return {"class": "Garnet", "seedsOnRadiuses": rings, "_badShare": 0.08 + 0.22 * d, "radius": 2.0,
            "speed": float(speed), "henSpeed": float(-hen), "radiusShift": 0.35, "seedPrefab": "GarnetSeed",
            "middle": "garnet/body", **BEAMS, "_pass": 360.0 / (abs(speed) + abs(hen)),
            "_can": ("bombs", "lasers", "colors", "power")}


def hazelnut(d, n):
    # The pomegranate's rings filled with nuts that open and close: a nut rests between a fifth
    # and a half of one turn of the cluster.
    rings = pick(GARNET_RINGS, d)
    speed, hen = round(20 + 10 * d, 1), round(45 + 17 * d, 1)
    if n % 2 == 1:
        speed, hen = -speed, -hen
    return {"class": "Hazelnut", "seedsOnRadiuses": rings, "_badShare": 0.08 + 0.22 * d, "radius": 2.0,
            "speed": float(speed), "henSpeed": float(-hen), "radiusShift": 0.35, "seedPrefab": "HazelnutSeed",
            "middle": "hazelnut/cluster", **BEAMS, "_pass": 360.0 / (abs(speed) + abs(hen)),
            "_can": ("bombs", "lasers", "colors", "power")}


GROW = {"corn": corn, "watermelon": watermelon, "pea": pea, "garnet": garnet, "cherry": cherry,
        "blackberry": blackberry, "raspberry": moving_corn, "rotator": rotator, "pistachio": pistachio,
        "durian": durian, "apple": apple, "almond": almond, "hazelnut": hazelnut}


def first_of_fruit(fruit, level):
    """The level that brings a fruit in is gentle, and where the fruit has a rule of its own, the
    rule cannot cost that level by surprise."""
    if fruit == "durian":
        # A detonator in every place round the hull: whatever the first strike, it presses one
        # and shows the countdown; the next levels have few and must be aimed at.
        level["detonatorsOnStart"] = 24
    if fruit == "almond":
        # No bad almond at all: the player learns that a peck cracks and the next one eats.
        level["_badShare"] = 0
    if fruit == "pistachio":
        # Every nut starts open and the ring turns slowly, so no nut closes for the first six
        # seconds: the first pass eats open nuts only, and the first shells are seen to close
        # before a closed nut can be struck. No bad nut either.
        level["openOnStart"] = True
        level["_badShare"] = 0
    if fruit == "hazelnut":
        # Two small rings turning a little faster, so the nuts open and close more often and
        # the first cluster is not a long wait.
        level["seedsOnRadiuses"] = [12, 9]
        level["speed"], level["henSpeed"] = 36.0, -60.0
    level["_gentle"] = True


# ---------------------------------------------------------------------------------------------
# 4. Specials. Each is first met on the level named here, always on a fruit the player knows and
# alone on that level (no other new thing, no fog), and from then on comes back more often.
FIRST = {"worm": 1, "bomb": 2, "laser": 8, "color": 15, "GoodInsect": 28, "GCST_UFO": 33,
         "fog": 48, "GCST_Freeze": 53, "BadInsect": 68, "GCST_Fire": 73}


def wanted_specials(n):
    """What level n would carry by the game's rhythm, before the fruit's room decides."""
    x = n / (LEVELS - 1)
    w = {"bombs": 0, "lasers": 0, "colors": 0, "power": "GCST_None", "insect": None, "fog": False}
    if n >= FIRST["bomb"]:
        w["bombs"] = 1 if n % 3 != 1 or n < 20 else 0
        if n >= 100 and n % 4 == 0:
            w["bombs"] = 2
    if n >= FIRST["laser"] and (n % 4 == 0 or (n >= 120 and n % 7 == 0)):
        w["lasers"] = 1
    if n >= FIRST["color"] and (n % 5 == 0 or (n >= 150 and n % 11 == 0)):
        w["colors"] = 1
    for power, phase in (("GCST_UFO", 6), ("GCST_Freeze", 3), ("GCST_Fire", 0)):
        if n >= FIRST[power] and n % 9 == phase and (n % 2 == 1 or x > 0.5):
            w["power"] = power
    if n >= FIRST["GoodInsect"] and n % 7 == 0:
        w["insect"] = "BadInsect" if n >= FIRST["BadInsect"] and n % 2 == 0 else "GoodInsect"
    if n >= FIRST["fog"] and n % 10 == 8:
        w["fog"] = True
    for feature, level in FIRST.items():
        if level == n:
            forced = {"bomb": ("bombs", 1), "laser": ("lasers", 1), "color": ("colors", 2),
                      "fog": ("fog", True), "GoodInsect": ("insect", "GoodInsect"),
                      "BadInsect": ("insect", "BadInsect"), "GCST_UFO": ("power", "GCST_UFO"),
                      "GCST_Freeze": ("power", "GCST_Freeze"), "GCST_Fire": ("power", "GCST_Fire")}.get(feature)
            if forced:
                w[forced[0]] = forced[1]
    return w


def new_features(n):
    return {feature for feature, level in FIRST.items() if level == n}


def place_specials(level, n, teaching):
    """Puts the wanted specials on the fruit, as far as its room allows."""
    w = wanted_specials(n)
    new = new_features(n)
    if level.get("_gentle"):
        w = {"bombs": 0, "lasers": 0, "colors": 0, "power": "GCST_None", "insect": None, "fog": False}
    elif teaching:
        # While a fruit is being taught it carries bombs and, later, the power-ups it has met.
        w.update({"lasers": 0, "colors": 0, "insect": None, "fog": False})
    if new:
        # A level that brings something new brings only that.
        keep = {"bomb": "bombs", "laser": "lasers", "color": "colors", "fog": "fog", "GoodInsect": "insect",
                "BadInsect": "insect", "GCST_UFO": "power", "GCST_Freeze": "power", "GCST_Fire": "power"}
        kept = {keep[f] for f in new if f in keep}
        for key in w:
            if key not in kept:
                w[key] = {"bombs": 0, "lasers": 0, "colors": 0, "power": "GCST_None", "insect": None,
                          "fog": False}[key]
    if "color" in new and "seedsAmount" in level:
        # The level that brings colour seeds shows one whatever the clock second: a wider ring,
        # two of them and few bad seeds, since a bad draw may land on a colour place.
        level["seedsAmount"] = max(level["seedsAmount"], 16)
        level["_badShare"] = min(level["_badShare"], 0.18)
    can = level["_can"]
    if "power" not in can:
        w["power"] = "GCST_None"
    if w["power"] != "GCST_None":
        # The ring's spacing test looks across its end one way only, so a special next to the
        # power-up seed may turn it bad: a power-up level carries its power-up alone.
        w["bombs"] = w["lasers"] = w["colors"] = 0
    for key in ("bombs", "lasers", "colors"):
        if key not in can:
            w[key] = 0
    if "seedsOnRadiuses" in level:
        spread_on_rows(level, w)
    else:
        fit_on_ring(level, w)
    level["gameplayChangingSeedType"] = w["power"]
    level["insectPresent"] = w["insect"] is not None
    level["insectPrefab"] = w["insect"] or "GoodInsect"
    if "GoodInsect" in new:
        level["insectPrefab"] = "TutorInsect"  # the first good insect comes with its arrow
    level["hasFog"] = w["fog"]


def fit_on_ring(level, w):
    seeds = level["seedsAmount"]
    # Each special (and the power-up place) keeps the three places on either side free, so k
    # specials always find a place when seeds >= 7k + 2. A ring short of room keeps its laser
    # (rarer) over its bomb, and both over a colour seed.
    room = max(0, (seeds - 2) // 7 - (w["power"] != "GCST_None"))
    if seeds < 16:
        # A bad draw may land on a colour place; a small ring has too few other places to draw.
        w["colors"] = 0
    while w["bombs"] + w["lasers"] + w["colors"] > room:
        for key in ("colors", "bombs", "lasers"):
            if w[key]:
                w[key] -= 1
                break
    level["bombsAmount"] = w["bombs"]
    if level["class"] not in ("Pea",):
        level["laserSeedsAmount"] = w["lasers"]
    if level["class"] not in ("Pea", "BlackBerry"):
        level["colorSeedsAmount"] = w["colors"]
    # Every bomb, laser and power-up seed turns its two neighbours bad (not on the pistachio);
    # the target covers them so a ring never holds more bad seeds than its level says.
    flanked = 0 if level["class"] == "Pistachio" else 2 * (w["bombs"] + w["lasers"] + (w["power"] != "GCST_None"))
    floor = 0 if level["_badShare"] == 0 else 1 if level.get("_gentle") else 2
    level["badSeedsAmount"] = max(floor, round(seeds * level["_badShare"]), flanked)


def spread_on_rows(level, w):
    rows = level["seedsOnRadiuses"]
    k = len(rows)
    bombs, lasers, colors = [0] * k, [0] * k, [0] * k
    # Specials go on the outer rows first (the ones the player meets first), one per row, each
    # row keeping room for its special and the two bad seeds beside it.
    free = [i for i in range(k) if rows[i] >= 9]
    for key, counts in (("lasers", lasers), ("bombs", bombs), ("colors", colors)):
        for _ in range(w[key]):
            if not free:
                break
            counts[free.pop(0)] = 1
    level["seedsAmount"] = sum(rows)
    bad = rows_with(rows, level["_badShare"], 0 if level["_badShare"] == 0 else 1)
    for i in range(k):
        bad[i] = max(bad[i], 2 * (bombs[i] + lasers[i]))
    level["badSeedsOnRadiuses"] = bad
    level["badSeedsAmount"] = sum(bad)
    level["bombsAmount"] = 0
    level["bombsOnRadiuses"] = bombs
    level["laserSeedsAmount"] = lasers
    level["colorSeedsAmount"] = colors


# ---------------------------------------------------------------------------------------------
# 5. STAR TIMES, from measured play. levelcheck --raw writes every trial (level, clock second,
# the bot's time); `--stars RAW` turns them into data/level_stars.json:
#   3 stars: the bot's 90th percentile over the 60 clock seconds, plus 10 % and 0.3 s: a good
#            player (the bot is one) makes it in most seconds.
#   2 stars: the bot's worst second plus one more pass of the bird round the fruit, and at
#            least 1.6 times the 3-star time: room for an ordinary player's extra pass.
# Without a measurement a level gets a first guess from its pass time, to be measured.
STARS_FILE = os.path.join(HERE, "level_stars.json")


def star_times_from_raw(path, levels):
    times = {}
    with open(path, encoding="utf-8") as raw:
        for line in raw:
            if line.startswith("#") or not line.strip():
                continue
            cols = line.rstrip("\n").split("\t")
            level, won, seconds = int(cols[0]), cols[7] == "1", float(cols[9])
            if won:
                times.setdefault(level, []).append(seconds)
    stars = {}
    for level, ts in sorted(times.items()):
        ts.sort()
        p90 = ts[min(len(ts) - 1, math.ceil(0.9 * len(ts)) - 1)]
        worst = ts[-1]
        one_pass = levels[level]["_pass"]
        t3 = round(p90 * 1.1 + 0.3, 1)
        t2 = round(max(worst + one_pass + 1.0, t3 * 1.6), 1)
        stars[str(level)] = [t3, t2]
    return stars


def apply_star_times(levels):
    measured = {}
    if os.path.exists(STARS_FILE):
        with open(STARS_FILE, encoding="utf-8") as f:
            measured = json.load(f)
    for n, level in enumerate(levels):
        if str(n) in measured:
            level["timeFor3Stars"], level["timeFor2Stars"] = measured[str(n)]
        else:
            level["timeFor3Stars"] = round(level["_pass"] * 2.0 + 1.0, 1)
            level["timeFor2Stars"] = round(level["_pass"] * 4.0 + 3.0, 1)


# ---------------------------------------------------------------------------------------------
def make_level(n, fruit, nudge=0.0):
    d = min(1.0, difficulty(fruit, n) + nudge)
    level = {**COMMON, **GROW[fruit](d, n)}
    p = n % BLOCK_SIZE
    if n == introduced(fruit):
        first_of_fruit(fruit, level)
    teaching = FRUITS.index(fruit) == n // BLOCK_SIZE and p < BLOCK.index("o")
    place_specials(level, n, teaching and n >= BLOCK_SIZE)
    # Cards: the tap hint and good and bad seeds on the first level, the worm card on the first
    # level with worms (the corn sends worms on a card level only when the card is the worm's),
    # the bomb card on the first bomb.
    if n == 0:
        level["tutorialType"] = "TT_GoodAndBad"
    elif n == FIRST["worm"]:
        level["tutorialType"] = "TT_Worm"
    elif n == FIRST["bomb"]:
        level["tutorialType"] = "TT_Bomb"
    return level


KEY_ORDER = ["class", "seedsAmount", "badSeedsAmount", "bombsAmount", "radius", "speed", "henSpeed",
             "insectPresent", "seedsWidth", "tutorialType", "timeFor2Stars", "timeFor3Stars", "turnsToRespawn",
             "hasFog", "gameplayChangingSeedType"]


def finished(level):
    out = {k: level[k] for k in KEY_ORDER if k in level}
    out.update({k: v for k, v in level.items() if k not in out and not k.startswith("_")})
    return out


def build():
    plan = fruit_plan()
    levels, seen = [], set()
    for n, fruit in enumerate(plan):
        # No two levels are the same template: a level that would repeat an earlier one (a
        # breather landing on an earlier level's difficulty) is made a shade harder.
        for nudge in range(20):
            level = make_level(n, fruit, 0.01 * nudge)
            key = json.dumps(finished(level), sort_keys=True)
            if key not in seen:
                break
        assert key not in seen, f"level {n} repeats an earlier template"
        seen.add(key)
        levels.append(level)
    check_introductions(levels)
    return plan, levels


def check_introductions(levels):
    """Each special is first met where FIRST says."""
    def count(level, field):
        v = level.get(field, 0)
        return sum(v) if isinstance(v, list) else v

    def has(level, feature):
        return {"bomb": count(level, "bombsAmount") + count(level, "bombsOnRadiuses") > 0,
                "laser": count(level, "laserSeedsAmount") > 0, "color": count(level, "colorSeedsAmount") > 0,
                "fog": level["hasFog"], "GoodInsect": level["insectPresent"] and level["insectPrefab"] != "BadInsect",
                "BadInsect": level["insectPresent"] and level["insectPrefab"] == "BadInsect",
                "worm": level["tutorialType"] in ("TT_None", "TT_Worm") or level["class"] == "Pea",
                }.get(feature, level["gameplayChangingSeedType"] == feature)

    for feature, n in FIRST.items():
        first = next(i for i, level in enumerate(levels) if has(level, feature))
        assert first == n, f"{feature} first comes on level {first}, not {n}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--stars", metavar="RAW", help="levelcheck --raw output to derive the star times from")
    args = parser.parse_args()
    plan, levels = build()
    if args.stars:
        # Levels the measurement does not cover keep their times, so a few changed levels can
        # be measured again alone (levelcheck --levels 161,241 --raw RAW).
        stars = {}
        if os.path.exists(STARS_FILE):
            with open(STARS_FILE, encoding="utf-8") as f:
                stars = json.load(f)
        stars.update(star_times_from_raw(args.stars, levels))
        stars = dict(sorted(stars.items(), key=lambda item: int(item[0])))
        with open(STARS_FILE, "w", encoding="utf-8") as f:
            f.write("{\n" + ",\n".join(f'  "{k}": {json.dumps(v)}' for k, v in stars.items()) + "\n}\n")
    apply_star_times(levels)
    with open(os.path.join(HERE, "levels.json"), "w", encoding="utf-8") as out:
        out.write('{\n  "levels": [\n')
        out.write(",\n".join("    " + json.dumps(finished(level), ensure_ascii=False) for level in levels))
        out.write("\n  ]\n}\n")
    for block in range(LEVELS // BLOCK_SIZE):
        mix = plan[block * BLOCK_SIZE:(block + 1) * BLOCK_SIZE]
        print(f"levels {block * 20 + 1:3}-{block * 20 + 20:3}: new {FRUITS[block]:10} with "
              + ", ".join(f"{f} {mix.count(f)}" for f in dict.fromkeys(mix)))


if __name__ == "__main__":
    main()
