#!/usr/bin/env python3
"""Writes data/levels.json: the 260 corn levels and their difficulty curve.

Run from anywhere: python3 data/make_levels.py. The game reads only the JSON; this script is how
the curve is kept readable and regenerated after a change.
"""
import json
import os

LEVELS = 260
COLOR_INTRO = 15


def corn_level(n):
    x = n / (LEVELS - 1)  # progress through the game, 0 to 1
    # Rings grow from 10 to 26 seeds and carry a growing share of bad seeds.
    seeds = 10 + round(16 * x ** 0.8)
    bad_share = 0.15 + 0.27 * x ** 0.8

    bombs = 0
    if n >= 2:
        bombs = 1
    if n >= 60 and n % 3 == 0:
        bombs = 2
    lasers = 1 if (n >= 8 and n % 4 == 0) or (n >= 120 and n % 7 == 0) else 0
    colors = 1 if n >= COLOR_INTRO and n % 5 == 0 else 0
    if n == COLOR_INTRO:
        # The level that brings colour seeds in must show one whatever the clock second: a bomb
        # crowds the ring's room for specials and a bad draw may land on a colour place, so it
        # has a wider ring, no bomb and two colour seeds (checked for all 60 seconds by a test).
        seeds, bombs, colors = 16, 0, 2

    special = "GCST_None"
    if n >= 25 and n % 9 == 7:
        special = "GCST_UFO"
    elif n >= 35 and n % 9 == 3:
        special = "GCST_Freeze"
    elif n >= 45 and n % 9 == 5:
        special = "GCST_Fire"
    if special != "GCST_None":
        # The ring's spacing test looks across the end of the ring one way only, so a special
        # seed drawn next to the power-up seed may turn it (or be turned) bad: a power-up level
        # carries its power-up alone.
        bombs = lasers = colors = 0

    # Room for the specials: each one (and the empty power-up place) keeps the three places on
    # either side free, so k specials always find a place when seeds >= 7k + 2.
    # A level short of room keeps its laser (lasers are rarer) over its bomb.
    while bombs + lasers + colors > (seeds - 2) // 7:
        if colors:
            colors -= 1
        elif bombs:
            bombs -= 1
        else:
            lasers -= 1

    # Every bomb, laser and power-up seed turns its two neighbours bad; the target covers them so
    # a ring never holds more bad seeds than its level says.
    bad = max(2, round(seeds * bad_share), 2 * (bombs + lasers + (special != "GCST_None")))

    insect = n >= 20 and n % 7 == 6
    insect_prefab = "BadInsect" if insect and n >= 40 and n % 2 == 0 else "GoodInsect"
    fog = n >= 30 and n % 10 == 9

    # The bird runs against the turning cob. One pass of the whole ring takes 3.6 s at first and
    # 4.4 s at the end, so a seed passes under the beak in 0.36 s at first and in 0.17 s at the
    # end: the levels ask for ever more precise taps on ever longer rings.
    one_pass = 3.6 + 0.8 * x
    relative = 360.0 / one_pass
    corn_speed = round(relative * (0.32 + 0.2 * x))  # the cob speeds up, the bird slows down
    hen_speed = round(relative - corn_speed)
    if n % 2 == 1:
        corn_speed = -corn_speed
    hen_speed = -hen_speed if corn_speed > 0 else hen_speed
    one_pass = 360.0 / abs(hen_speed - corn_speed)

    # A skilled player eats every good seed in one pass, or a little more when an isolated seed
    # has to wait for a second pass: three stars. Two stars leave room for one more pass.
    # The seeds a colour switch turns good are there to be eaten as well: a little more time.
    switched = 0.8 if colors else 0.0
    t3 = round(one_pass * 1.25 + 0.6 + switched, 1)
    t2 = round(one_pass * 2.4 + 1.5 + switched, 1)

    # Cards teach good and bad seeds, then the bomb. A level with a card sends no worms, so the
    # worms (first met on level 1, with the worm arrow) come without one.
    tutorial = "TT_None"
    if n == 0:
        tutorial = "TT_GoodAndBad"
    elif n == 2:
        tutorial = "TT_Bomb"

    return {
        "class": "Corn",
        "seedsAmount": seeds,
        "badSeedsAmount": bad,
        "bombsAmount": bombs,
        "radius": round(1.5 + 0.4 * (seeds - 10) / 16, 2),
        "speed": float(corn_speed),
        "henSpeed": float(hen_speed),
        "insectPresent": insect,
        "seedsWidth": 1.1,
        "tutorialType": tutorial,
        "timeFor2Stars": t2,
        "timeFor3Stars": t3,
        "turnsToRespawn": 1.8,
        "hasFog": fog,
        "gameplayChangingSeedType": special,
        "laserSeedsAmount": lasers,
        "colorSeedsAmount": colors,
        "seedPrefab": "CornSeed",
        "insectPrefab": insect_prefab,
        "laserPrefab": "LaserBeam",
        "laserPrefabBoom": "LaserBoom",
        "middle": "corn/middle",
        "back": "corn/back",
    }


def features(level):
    """The power-ups and creatures a level carries."""
    found = set()
    if level["colorSeedsAmount"] > 0:
        found.add("color")
    if level["gameplayChangingSeedType"] != "GCST_None":
        found.add(level["gameplayChangingSeedType"])
    if level["insectPresent"]:
        found.add("BadInsect" if level["insectPrefab"] == "BadInsect" else "GoodInsect")
    return found


def teach(levels):
    """The level that brings in a power-up or a creature brings in nothing else: no other
    power-up, no other creature and no fog, so the player sees what the new thing does. The first
    good insect comes with its tutorial arrow (the worm's arrow on level 1 is the game's own)."""
    seen = set()
    for level in levels:
        new = features(level) - seen
        if new:
            if "color" not in new:
                level["colorSeedsAmount"] = 0
            if level["gameplayChangingSeedType"] not in new:
                level["gameplayChangingSeedType"] = "GCST_None"
            if not new & {"GoodInsect", "BadInsect"}:
                level["insectPresent"] = False
                level["insectPrefab"] = "GoodInsect"
            if "GoodInsect" in new:
                level["insectPrefab"] = "TutorInsect"
            level["hasFog"] = False
        seen |= features(level)
    return levels


def main():
    levels = teach([corn_level(n) for n in range(LEVELS)])
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "levels.json")
    with open(path, "w", encoding="utf-8") as out:
        out.write('{\n  "levels": [\n')
        out.write(",\n".join("    " + json.dumps(level, ensure_ascii=False) for level in levels))
        out.write("\n  ]\n}\n")


if __name__ == "__main__":
    main()
