# The cherries' trial table: python3 data/trials/make_cherry.py writes data/trials/cherry.json.
from trial_rules import write_levels

def level(n, bad, bombs, r, speed, hen, mult, t3, lasers=0, colours=0, insect=None, gcst="GCST_None", fog=False):
    e = {"class": "Shrink", "seedsAmount": n, "badSeedsAmount": bad, "bombsAmount": bombs, "radius": r,
         "speed": speed, "henSpeed": hen, "insectPresent": insect is not None, "seedsWidth": 1.1,
         "tutorialType": "TT_None", "timeFor2Stars": round(t3 + 6, 1), "timeFor3Stars": t3, "turnsToRespawn": 1.8,
         "hasFog": fog, "gameplayChangingSeedType": gcst, "speedMultiplicator": mult,
         "laserSeedsAmount": lasers, "colorSeedsAmount": colours}
    if insect: e["insectPrefab"] = insect
    return e

levels = [
    level(10, 2, 0, 1.5, 30, -65, 1.5, 9.0),
    level(11, 2, 0, 1.55, -30, 65, 1.6, 9.0),
    level(12, 2, 1, 1.6, 32, -66, 1.7, 9.0),
    level(13, 3, 1, 1.6, -32, 68, 1.8, 9.0),
    level(14, 3, 0, 1.65, 34, -68, 1.9, 9.0, lasers=1),
    level(15, 3, 1, 1.7, -34, 70, 2.0, 9.0, insect="GoodInsect"),
    level(16, 3, 0, 1.7, 36, -70, 2.0, 9.0, gcst="GCST_UFO"),
    level(17, 4, 1, 1.75, -36, 72, 2.1, 9.0, colours=1),
    level(18, 4, 1, 1.8, 38, -72, 2.2, 9.0, gcst="GCST_Freeze"),
    level(19, 5, 1, 1.85, -40, 74, 2.3, 9.0, lasers=1, insect="GoodInsect", fog=True),
    level(20, 6, 2, 1.9, 42, -76, 2.4, 9.0, gcst="GCST_Fire"),
    level(22, 6, 2, 2.0, -45, 80, 2.5, 9.0, lasers=1, colours=1),
]
# Star times from the bot's worst time over every clock second, with a second to spare.
for l, t3 in zip(levels, [4.0, 3.9, 3.2, 3.3, 4.8, 3.6, 5.0, 4.7, 4.4, 4.5, 4.7, 4.0]):
    l["timeFor3Stars"] = t3
    l["timeFor2Stars"] = round(t3 + 4, 1)
write_levels("cherry", levels)
