"""What the trial tables' scripts share: the ring fruits' counts and speeds, and the file they write.

The scripts import it from their own folder: python3 data/trials/make_apple.py.
"""
import json
import os


def ring_specials(seeds, x, bombs, lasers):
    """The bombs and bad seeds of a ring of `seeds` at difficulty `x` (0 to 1): the bombs give way
    while the ring has no room for them and the lasers (seven places each, two kept), and there are
    at least two bad seeds, and at least two for each special."""
    while bombs + lasers > (seeds - 2) // 7:
        bombs -= 1
    bad = max(2, round(seeds * (0.15 + 0.2 * x)), 2 * (bombs + lasers))
    return bombs, bad


def ring_speeds(n, one_pass, ring_share):
    """The ring's and the bird's speeds for level `n` when bird and ring pass each other every
    `one_pass` seconds, the ring taking `ring_share` of the turn; odd levels turn the other way.
    Returns both speeds and the pass they make once rounded."""
    relative = 360.0 / one_pass
    corn_speed = round(relative * ring_share)
    hen_speed = round(relative - corn_speed)
    if n % 2 == 1:
        corn_speed = -corn_speed
    hen_speed = -hen_speed if corn_speed > 0 else hen_speed
    return corn_speed, hen_speed, 360.0 / abs(hen_speed - corn_speed)


def write_levels(name, levels):
    """Writes data/trials/`name`.json in the format of data/levels.json, one level a line."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name + ".json")
    with open(path, "w") as f:
        f.write('{\n  "levels": [\n')
        f.write(",\n".join("    " + json.dumps(l) for l in levels))
        f.write("\n  ]\n}\n")
