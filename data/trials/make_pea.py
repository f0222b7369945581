# The pea pods' trial table: python3 data/trials/make_pea.py writes data/trials/pea.json.
import math

from trial_rules import write_levels

def arc(cx, cy, rx, ry, a0, a1, n=5):
    pts = []
    for i in range(n):
        a = math.radians(a0 + (a1 - a0) * i / (n - 1))
        pts.append([round(cx + rx * math.cos(a), 3), round(cy + ry * math.sin(a), 3)])
    return pts

# Pods laid counter-clockwise round the centre, so the bird stands on their inside.
def two_pods():
    return [arc(0, 0.2, 2.0, 1.7, 200, 340), arc(0, -0.2, 2.0, 1.7, 20, 160)]

def three_pods():
    return [arc(0, 0, 2.1, 2.0, 215, 325), arc(0, 0, 2.1, 2.0, -15, 95), arc(0, 0, 2.1, 2.0, 115, 185)]

def four_pods():
    return [arc(0, 0, 2.1, 2.1, 230, 310), arc(0, 0, 2.1, 2.1, 320, 400), arc(0, 0, 2.1, 2.1, 50, 130), arc(0, 0, 2.1, 2.1, 140, 220)]

def wave_pods():
    # An S-bent pod along the bottom and a wide arch over the top.
    return [[[-2.0, -1.2], [-1.0, -1.8], [0.0, -1.2], [1.0, -0.7], [2.0, -1.2]],
            arc(0, 0.2, 2.0, 1.8, 10, 170, 7)]

def five_pods():
    return [arc(0, 0, 2.2, 2.2, 250 + 72 * i - 28, 250 + 72 * i + 28) for i in range(5)]

def level(pods, n, bad, bombs, hen, pea, t3, t2, speed=0.0, insect=None, gcst="GCST_None", fog=False):
    e = {"class": "Pea", "seedsAmount": n, "badSeedsAmount": bad, "bombsAmount": bombs, "radius": 2.0,
         "speed": speed, "henSpeed": hen, "insectPresent": insect is not None, "seedsWidth": 1.1,
         "tutorialType": "TT_None", "timeFor2Stars": t2, "timeFor3Stars": t3, "turnsToRespawn": 1.8,
         "hasFog": fog, "gameplayChangingSeedType": gcst, "peaSpeed": pea, "pods": pods}
    if insect: e["insectPrefab"] = insect
    return e

levels = [
    level(two_pods(), 10, 1, 0, 1.4, 0.35, 12, 20),
    level(two_pods(), 12, 2, 0, 1.5, 0.4, 12, 20),
    level(three_pods(), 12, 2, 1, 1.5, 0.4, 12, 20),
    level(three_pods(), 14, 3, 1, 1.6, 0.45, 12, 20),
    level(wave_pods(), 14, 3, 0, 1.6, 0.5, 12, 20, insect="GoodInsect"),
    level(three_pods(), 15, 3, 0, 1.7, 0.5, 12, 20, gcst="GCST_UFO"),
    level(four_pods(), 18, 4, 1, 1.7, 0.5, 12, 20, speed=8),
    level(four_pods(), 20, 5, 0, 1.8, 0.55, 12, 20, gcst="GCST_Freeze"),
    level(wave_pods(), 20, 5, 1, 1.8, 0.6, 12, 20, speed=-6, gcst="GCST_Fire"),
    level(four_pods(), 22, 6, 1, 1.9, 0.6, 12, 20, insect="BadInsect", fog=True),
    level(five_pods(), 24, 6, 2, 2.0, 0.65, 12, 20, speed=10),
    level(five_pods(), 27, 8, 2, 2.1, 0.7, 12, 20, speed=-12, insect="GoodInsect"),
]
# Star times from the bot's worst time over every clock second, with a little to spare.
for l, t3 in zip(levels, [9.0, 8.6, 9.3, 9.0, 9.0, 8.6, 8.2, 8.0, 8.2, 7.5, 6.6, 7.4]):
    l["timeFor3Stars"] = t3
    l["timeFor2Stars"] = round(t3 + 6, 1)
write_levels("pea", levels)
