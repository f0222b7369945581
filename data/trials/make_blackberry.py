#!/usr/bin/env python3
"""Writes data/trials/blackberry.json: twelve blackberry levels of rising difficulty.

Drupelets grow back after 1.8 passes of bird and berry at first and ever sooner later, on
larger berries with more bad drupelets, bombs and lasers.
"""
from trial_rules import ring_speeds, ring_specials, write_levels

COUNT = 12


def level(n):
    x = n / (COUNT - 1)
    seeds = 10 + round(10 * x)
    bombs = 1 if n >= 3 else 0
    lasers = 1 if n in (6, 9, 11) else 0
    bombs, bad = ring_specials(seeds, x, bombs, lasers)
    one_pass = 3.8 + 0.4 * x
    corn_speed, hen_speed, one_pass = ring_speeds(n, one_pass, 0.3 + 0.15 * x)
    t3 = round(one_pass * 1.5 + 0.8, 1)
    t2 = round(one_pass * 3.2 + 2.0, 1)
    return {
        "class": "BlackBerry",
        "seedsAmount": seeds,
        "badSeedsAmount": bad,
        "bombsAmount": bombs,
        "radius": round(1.35 + 0.25 * x, 2),
        "speed": float(corn_speed),
        "henSpeed": float(hen_speed),
        "insectPresent": n in (5, 10),
        "seedsWidth": 1.1,
        "tutorialType": "TT_None",
        "timeFor2Stars": t2,
        "timeFor3Stars": t3,
        "turnsToRespawn": round(1.8 - 0.5 * x, 2),
        "hasFog": n == 8,
        "gameplayChangingSeedType": "GCST_Freeze" if n == 7 else "GCST_None",
        "laserSeedsAmount": lasers,
        "seedPrefab": "BlackBerrySeed",
        "insectPrefab": "GoodInsect",
        "laserPrefab": "LaserBeam",
        "laserPrefabBoom": "LaserBoom",
        "middle": "blackberry/middle",
        "middleSecond": "blackberry/middle_second",
    }


def main():
    levels = [level(n) for n in range(COUNT)]
    levels[7]["bombsAmount"] = levels[7]["laserSeedsAmount"] = 0
    write_levels("blackberry", levels)


if __name__ == "__main__":
    main()
