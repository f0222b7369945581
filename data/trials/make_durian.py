#!/usr/bin/env python3
"""Writes data/trials/durian.json: twelve durian levels of rising difficulty.

The hull carries more detonators as the levels go on; the ring inside holds 15, 18, 20 or 24
equal slices, with more bad ones, bombs and lasers later.
"""
from trial_rules import ring_speeds, ring_specials, write_levels

COUNT = 12
RINGS = [15, 15, 18, 18, 20, 15, 20, 24, 18, 24, 20, 24]


def level(n):
    x = n / (COUNT - 1)
    seeds = RINGS[n]
    detonators = 2 + round(8 * x)
    bombs = 1 if n >= 3 else 0
    lasers = 1 if n in (6, 9, 11) else 0
    bombs, bad = ring_specials(seeds, x, bombs, lasers)
    one_pass = 4.0 + 0.6 * x
    corn_speed, hen_speed, one_pass = ring_speeds(n, one_pass, 0.3 + 0.15 * x)
    # The hull takes about one pass to clear, the ring about one and a half.
    t3 = round(one_pass * 2.6 + 1.2, 1)
    t2 = round(one_pass * 4.6 + 2.5, 1)
    return {
        "class": "Durian",
        "seedsAmount": seeds,
        "badSeedsAmount": bad,
        "bombsAmount": bombs,
        "radius": round(1.25 + 0.2 * x, 2),
        "speed": float(corn_speed),
        "henSpeed": float(hen_speed),
        "insectPresent": n in (5, 10),
        "seedsWidth": 1.1,
        "tutorialType": "TT_None",
        "timeFor2Stars": t2,
        "timeFor3Stars": t3,
        "turnsToRespawn": 1.8,
        "hasFog": n == 8,
        "gameplayChangingSeedType": "GCST_UFO" if n == 7 else "GCST_None",
        "laserSeedsAmount": lasers,
        "colorSeedsAmount": 0,
        "seedPrefab": "DurianSeed",
        "insectPrefab": "GoodInsect",
        "laserPrefab": "LaserBeam",
        "laserPrefabBoom": "LaserBoom",
        "middle": "durian/middle",
        "back": "",
        "detonatorsOnStart": detonators,
        "detonatorReference": "DurianDetonator",
    }


def main():
    levels = [level(n) for n in range(COUNT)]
    levels[7]["bombsAmount"] = levels[7]["laserSeedsAmount"] = 0
    write_levels("durian", levels)


if __name__ == "__main__":
    main()
