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
    # Rings grow from 10 to 26 seeds over the game, in steps every 12 levels.
    seeds = min(10 + n // 12 + (2 if n >= 8 else 0), 26)
    bad_share = min(0.15 + n * 0.0018, 0.42)
    bad = max(2, round(seeds * bad_share))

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

    # Keep the specials where the spacing of the ring can hold them (four places apart).
    room = max(0, (seeds - 7) // 4 + 1)
    while bombs + lasers + colors > room:
        if colors:
            colors -= 1
        elif lasers:
            lasers -= 1
        else:
            bombs -= 1

    insect = n >= 20 and n % 7 == 6
    insect_prefab = "BadInsect" if insect and n >= 40 and n % 2 == 0 else "GoodInsect"
    fog = n >= 30 and n % 10 == 9

    # The cob turns faster through the game; the bird runs against it, alternating sides.
    corn_speed = round(30 + 60 * n / (LEVELS - 1))
    hen_speed = round(70 + 70 * n / (LEVELS - 1))
    if n % 2 == 1:
        corn_speed = -corn_speed
    hen_speed = -hen_speed if corn_speed > 0 else hen_speed
    relative = abs(hen_speed - corn_speed)

    # A good player eats every good seed in about one pass of the ring; fewer goods are faster.
    one_pass = 360.0 / relative
    t3 = round(one_pass * 1.4 + 1.5 + 0.08 * seeds, 1)
    t2 = round(t3 * 2 + 2, 1)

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
