#!/usr/bin/env python3
"""Writes data/trials/blackberry.json: twelve blackberry levels of rising difficulty.

Drupelets grow back after 1.8 passes of bird and berry at first and ever sooner later, on
larger berries with more bad drupelets, bombs and lasers.
"""
import json
import os

COUNT = 12


def level(n):
    x = n / (COUNT - 1)
    seeds = 10 + round(10 * x)
    bombs = 1 if n >= 3 else 0
    lasers = 1 if n in (6, 9, 11) else 0
    while bombs + lasers > (seeds - 2) // 7:
        bombs -= 1
    bad = max(2, round(seeds * (0.15 + 0.2 * x)), 2 * (bombs + lasers))
    one_pass = 3.8 + 0.4 * x
    relative = 360.0 / one_pass
    corn_speed = round(relative * (0.3 + 0.15 * x))
    hen_speed = round(relative - corn_speed)
    if n % 2 == 1:
        corn_speed = -corn_speed
    hen_speed = -hen_speed if corn_speed > 0 else hen_speed
    one_pass = 360.0 / abs(hen_speed - corn_speed)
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
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "blackberry.json")
    with open(path, "w") as f:
        f.write('{\n  "levels": [\n')
        f.write(",\n".join("    " + json.dumps(l) for l in levels))
        f.write("\n  ]\n}\n")


if __name__ == "__main__":
    main()
