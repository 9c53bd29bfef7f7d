"""Mode 1, "Frost": a snowy forest base inside a log palisade, 64 x 64 m,
built at x = -287. A frozen road runs south to north through it: the
checkpoint (level 1), the watch platform east of the road (level 2), the fuel
depot in the middle (level 3), the huts to the north-west (level 4) and the
commander's lodge to the north-east (level 5). Pines stand inside as cover and
outside as the forest."""

import math

from pieces import group
from props import (barrels, boom_gate, crates, fuel_tank, ground, hut, landing, log_pile, mast, pillar, pine,
                   platform, ramp, sandbags, snow_bank, wall_line, Prop)

NAME = "Frost"
HALF = 32
BOUND = 8.0  # the perimeter stops the player this high
LOGS = "Timber"

SKY = {"type": "Environment", "ambientSkyColor": "#8A9CB8", "ambientGroundColor": "#B4BFCC", "fog": True,
       "fogColor": "#CAD6E3", "fogStartDistance": 20, "fogEndDistance": 120,
       "skyTopColor": "#5F7C9C", "skyHorizonColor": "#DCE4EC"}
# Cool and low.
SUN = {"rotation": (17, 125, 0), "color": "#E4ECFF", "intensity": 0.9}


def perimeter():
    h = HALF
    walls = [wall_line(f"Palisade{side}", a, b, 3.4, 0.6, LOGS, cap="Snow", bound=BOUND)
             for side, a, b in (("S", (-h, -h), (h, -h)), ("N", (-h, h), (h, h)),
                                ("W", (-h, -h), (-h, h)), ("E", (h, -h), (h, h)))]
    posts = [pillar(f"Corner{i}", x, z, 0.9, 4.0, "Pine Trunk") for i, (x, z) in
             enumerate(((-h, -h), (h, -h), (-h, h), (h, h)))]
    # The road's gates, shut: drawn on the palisade, which stops the player.
    gates = [Prop(f"RoadGate{side}").box("Doors", (0, 1.9, z), (7.4, 3.8, 0.3), "Pine Trunk", solid=False)
             for side, z in (("S", -h + 0.45), ("N", h - 0.45))]
    road = Prop("FrozenRoad").box("Ice", (0, 0.02, 0), (7, 0.04, 100), "Road Ice", solid=False)
    return group("Perimeter", walls + posts + gates + [road])


def forest():
    """A ring of pines outside the palisade, clear of the road."""
    trees = []
    for i in range(24):
        angle = math.radians(i * 15 + (i % 3) * 4)
        radius = 38 + (i * 7) % 9
        x, z = radius * math.sin(angle), radius * math.cos(angle)
        if abs(x) > 6:
            trees.append(pine(f"Pine{i}", x, z, 1.1 + (i % 4) * 0.12, solid=False))
    return group("Forest", trees)


def checkpoint():
    return group("Checkpoint", [
        wall_line("Fence", (-HALF, -16), (HALF, -16), 2.6, 0.5, LOGS, gaps=((-4.8, 4.8),), cap="Snow"),
        pillar("GatePostW", -4.4, -16, 0.8, 3.2, "Pine Trunk"),
        pillar("GatePostE", 4.4, -16, 0.8, 3.2, "Pine Trunk"),
        boom_gate("Boom", 4.3, -17.2, 7.0),
        hut("GuardHutW", -8, -12.5, 3.5, 3.5, 2.6, LOGS, LOGS, door=1.2, pitched=True, roof_cap="Snow"),
        hut("GuardHutE", 8, -12.5, 3.5, 3.5, 2.6, LOGS, LOGS, door=1.2, pitched=True, roof_cap="Snow"),
        barrels("DrumsW", -6, -24, ((0, 0), (0.8, 0.2), (0.4, 0.8))),
        barrels("DrumsE", 7, -21, ((0, 0), (0.8, 0))),
        snow_bank("BankW", -13, -20, 4, yaw=80),
        snow_bank("BankE", 12.5, -26, 4.5, yaw=20),
        crates("CratesE", 15, -20, 10, ((0, 0, 0, 1.2), (0, 1.2, 0, 1.0))),
        crates("CratesW", -17, -27, -15, ((0, 0, 0, 1.2), (1.3, 0, 0, 1.2))),
        pine("PineA", -24, -22),
        pine("PineB", -21, -28.5, 0.9),
        pine("PineC", 24, -24, 1.1),
        pine("PineD", 26.5, -19, 0.95),
    ])


def watch_platform():
    """A log deck east of the road; a ramp along its south side climbs to a
    landing beside the deck's south-east corner."""
    return group("WatchPlatform", [
        platform("Platform", 22, -6, 8, 3.5, opening=("S", 3.0)),
        ramp("Ramp", (12, -11), (24, -11), 3.5, 2.0, LOGS),
        landing("Landing", 25.5, -11, 3.0, 2.0, 3.5, LOGS),
    ])


def depot():
    return group("Depot", [
        fuel_tank("StorageTank", -9, 3),
        barrels("DrumsA", -5, -5, ((0, 0), (0.8, 0), (0, 0.8), (0.8, 0.8))),
        barrels("DrumsB", 6, -3, ((0, 0), (0.75, 0.3), (0.2, 0.85))),
        barrels("DrumsC", 10, 6, ((0, 0), (0.8, 0))),
        crates("CratesA", 4, 4, 15, ((0, 0, 0, 1.3), (1.4, 0, 0, 1.3), (0.7, 1.3, 0, 1.2))),
        crates("CratesB", -12, -8, -10, ((0, 0, 0, 1.2),)),
        snow_bank("Bank", 5.5, -9, 4, yaw=10),
        pine("PineA", -14, -3),
        pine("PineB", 13, -6, 1.1),
        pine("PineC", -4.5, 10, 0.9),
    ])


def huts():
    cap = {"pitched": True, "roof_cap": "Snow"}
    return group("Huts", [
        hut("HutA", -24, 13, 7, 5.5, 2.8, LOGS, LOGS, **cap),
        hut("HutB", -13, 20, 6, 5, 2.8, LOGS, LOGS, **cap),
        hut("HutC", -25, 25, 6, 5.5, 2.8, LOGS, LOGS, yaw=-90, **cap),
        log_pile("WoodpileA", -18, 9),
        log_pile("WoodpileB", -20, 20, 90),
        pine("PineA", -9, 13, 0.95),
        pine("PineB", -29, 19.5, 1.05),
        pine("PineC", -15, 28, 1.0),
    ])


def lodge():
    return group("Lodge", [
        hut("Lodge", 20, 23, 10, 8, 3.4, LOGS, LOGS, door=2.0, pitched=True, roof_cap="Snow"),
        mast("RadioMast", 28, 28),
        barrels("DrumsW", 11, 16, ((0, 0), (0.8, 0), (0.4, 0.75))),
        barrels("DrumsE", 27, 14, ((0, 0), (0.8, 0.1), (0, 0.8), (0.8, 0.9))),
        sandbags("SnowWallFront", 20, 15, 6, material="Snow"),
        sandbags("SnowWallW", 14.5, 16.5, 3, yaw=90, material="Snow"),
        sandbags("SnowWallE", 25.5, 16.5, 3, yaw=90, material="Snow"),
        crates("Crates", 14, 24, 0, ((0, 0, 0, 1.2), (0, 1.2, 0, 1.0))),
        pine("PineA", 12, 27.5, 1.1),
        pine("PineB", 30, 21, 0.9),
    ])


def sections():
    return [ground("Snow", 110, HALF).json(), perimeter(), forest(), checkpoint(), watch_platform(),
            depot(), huts(), lodge()]
