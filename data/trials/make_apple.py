#!/usr/bin/env python3
"""Writes data/trials/apple.json: twelve apple levels of rising difficulty.

The ring turns back more often as the levels go on (a shorter period) and holds more slices,
more bad ones, bombs and lasers.
"""
from trial_rules import ring_speeds, ring_specials, write_levels

COUNT = 12
RINGS = [15, 15, 18, 15, 18, 20, 18, 20, 24, 20, 24, 24]


def level(n):
    x = n / (COUNT - 1)
    seeds = RINGS[n]
    bombs = 1 if n >= 2 else 0
    lasers = 1 if n in (5, 8, 11) else 0
    bombs, bad = ring_specials(seeds, x, bombs, lasers)
    one_pass = 3.8 + 0.6 * x
    corn_speed, hen_speed, one_pass = ring_speeds(n, one_pass, 0.3 + 0.2 * x)
    # A reversal slows the ring against the bird for a while: a little more time than a corn.
    t3 = round(one_pass * 1.6 + 1.0, 1)
    t2 = round(one_pass * 3.0 + 2.0, 1)
    return {
        "class": "Apple",
        "seedsAmount": seeds,
        "badSeedsAmount": bad,
        "bombsAmount": bombs,
        "radius": round(1.4 + 0.3 * x, 2),
        "speed": float(corn_speed),
        "henSpeed": float(hen_speed),
        "insectPresent": n in (6, 10),
        "seedsWidth": 1.1,
        "tutorialType": "TT_None",
        "timeFor2Stars": t2,
        "timeFor3Stars": t3,
        "turnsToRespawn": 1.8,
        "hasFog": n == 9,
        "gameplayChangingSeedType": "GCST_Fire" if n == 7 else "GCST_None",
        "laserSeedsAmount": lasers,
        "colorSeedsAmount": 0,
        "seedPrefab": "AppleSeed",
        "insectPrefab": "GoodInsect",
        "laserPrefab": "LaserBeam",
        "laserPrefabBoom": "LaserBoom",
        "middle": "apple/middle",
        "back": "apple/back",
        "period": round(3.0 - 1.6 * x, 2),
    }


def main():
    levels = [level(n) for n in range(COUNT)]
    levels[7]["bombsAmount"] = levels[7]["laserSeedsAmount"] = 0
    write_levels("apple", levels)


if __name__ == "__main__":
    main()
