#!/usr/bin/env python3
"""Writes data/trials/raspberry.json: twelve moving-corn levels of rising difficulty.

The ring drifts a little at first and ever wider and faster later; the corn's counts, speeds
and star times follow the same rules as the shipped corn levels.
"""
from trial_rules import ring_speeds, ring_specials, write_levels

COUNT = 12


def level(n):
    x = n / (COUNT - 1)
    seeds = 10 + round(12 * x)
    bombs = 1 if n >= 2 else 0
    lasers = 1 if n in (5, 8, 11) else 0
    insect = n in (6, 10)
    bombs, bad = ring_specials(seeds, x, bombs, lasers)
    one_pass = 3.8 + 0.6 * x
    corn_speed, hen_speed, one_pass = ring_speeds(n, one_pass, 0.32 + 0.15 * x)
    t3 = round(one_pass * 1.35 + 0.8, 1)
    t2 = round(one_pass * 2.6 + 1.8, 1)
    return {
        "class": "MovingCorn",
        "seedsAmount": seeds,
        "badSeedsAmount": bad,
        "bombsAmount": bombs,
        "radius": round(1.4 + 0.3 * x, 2),
        "speed": float(corn_speed),
        "henSpeed": float(hen_speed),
        "insectPresent": insect,
        "seedsWidth": 1.1,
        "tutorialType": "TT_None",
        "timeFor2Stars": t2,
        "timeFor3Stars": t3,
        "turnsToRespawn": 1.8,
        "hasFog": n == 9,
        "gameplayChangingSeedType": "GCST_Freeze" if n == 7 else "GCST_None",
        "laserSeedsAmount": lasers,
        "colorSeedsAmount": 0,
        "seedPrefab": "RaspberrySeed",
        "insectPrefab": "GoodInsect",
        "laserPrefab": "LaserBeam",
        "laserPrefabBoom": "LaserBoom",
        "middle": "raspberry/middle",
        "back": "raspberry/back",
        # Equal periods swing the berry along a diagonal; different ones trace loops.
        "horizontalAmplitude": round(0.3 + 0.6 * x, 2),
        "horizontalPeriod": round(6.0 - 2.0 * x, 2),
        "verticalAmplitude": round(0.2 + 0.8 * x, 2),
        "verticalPeriod": round(6.0 - 2.0 * x, 2) if n < 3 else round(4.5 - 1.5 * x, 2),
    }


def main():
    levels = [level(n) for n in range(COUNT)]
    if levels[7]["gameplayChangingSeedType"] != "GCST_None":
        levels[7]["bombsAmount"] = levels[7]["laserSeedsAmount"] = 0
    write_levels("raspberry", levels)


if __name__ == "__main__":
    main()
