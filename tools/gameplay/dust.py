"""Mode 0, "Dust": a desert compound inside ochre walls, 64 x 64 m. South to
north: the entry lane and the gate (level 1), the yard (level 3) with the
barracks on its east side (level 2's rooftop), the houses to the north-west
(level 4) and the commander's camp to the north-east (level 5)."""

from pieces import group
from props import (block_house, crates, container, ground, hut, landing, pillar, ramp, sandbags,
                   tank_hull, wall_line, watchtower, Prop)

NAME = "Dust"
HALF = 32  # the perimeter wall's line, metres from the centre
BOUND = 8.0  # the perimeter stops the player this high
WALL = "Ochre Wall"

SKY = {"type": "Environment", "ambientSkyColor": "#7A8FAE", "ambientGroundColor": "#7B6446", "fog": True,
       "fogColor": "#E4D2AC", "fogStartDistance": 35, "fogEndDistance": 160,
       "skyTopColor": "#4C84C4", "skyHorizonColor": "#EBDDBE"}
# Warm and high.
SUN = {"rotation": (58, -32, 0), "color": "#FFE2B3", "intensity": 1.05}


def perimeter():
    h = HALF
    walls = [wall_line(f"Wall{side}", a, b, 4.0, 0.8, WALL, cap="Sandbag", bound=BOUND)
             for side, a, b in (("S", (-h, -h), (h, -h)), ("N", (-h, h), (h, h)),
                                ("W", (-h, -h), (-h, h)), ("E", (h, -h), (h, h)))]
    corners = [pillar(f"Corner{i}", x, z, 1.4, 4.6, WALL) for i, (x, z) in
               enumerate(((-h, -h), (h, -h), (-h, h), (h, h)))]
    return group("Perimeter", walls + corners)


def gate():
    return group("Gate", [
        wall_line("InnerWall", (-HALF, -16), (HALF, -16), 4.0, 0.8, WALL, gaps=((-4.9, 4.9),), cap="Sandbag"),
        pillar("GatePostW", -4.2, -16, 1.4, 5.2, WALL),
        pillar("GatePostE", 4.2, -16, 1.4, 5.2, WALL),
        Prop("Arch").box("Lintel", (0, 4.9, -16), (9.8, 0.6, 1.0), WALL),
        watchtower("GateTowerW", -8, -12.5),
        watchtower("GateTowerE", 8, -12.5),
        sandbags("BagsW", -5, -23, 4),
        sandbags("BagsE", 5.5, -20.5, 4, yaw=10),
        sandbags("BagsFlankW", -13, -19, 3.5, yaw=90),
        sandbags("BagsFlankE", 14, -25, 3.5, yaw=75),
        crates("CratesA", -9, -26, 15, ((0, 0, 0, 1.2), (1.25, 0, 0, 1.2), (0.6, 1.2, 0, 1.2))),
        crates("CratesB", 9.5, -18.5, -20, ((0, 0, 0, 1.1),)),
        crates("CratesC", -18, -22, 5, ((0, 0, 0, 1.3), (0, 1.3, 0, 1.0))),
        crates("CratesD", 19, -21, 30, ((0, 0, 0, 1.2), (1.3, 0, 0.2, 1.0))),
        tank_hull("ParkedTank", -23, -26, 70),
    ])


def barracks():
    """A flat-roofed block facing the yard; a ramp along its north face climbs
    to a landing and through the parapet onto the roof."""
    return group("Barracks", [
        block_house("Barracks", 23, -8, 12, 10, 4.0, WALL, yaw=90, parapet=WALL, opening=("W", 3.0)),
        ramp("Ramp", (13, -1), (25, -1), 4.0, 2.0, "Tower Timber"),
        landing("Landing", 26.5, -1, 3.0, 2.0, 4.0, "Tower Timber"),
        Prop("WaterTank", (26, 4, -11), tag="Metal").cylinder("Tank", (0, 0.8, 0), 0.9, 1.6, "Metal"),
        crates("RoofCrates", 19.5, -12, 0, ((0, 4, 0, 0.9),)),
    ])


def yard():
    return group("Yard", [
        sandbags("NestW", -6, -5, 4),
        sandbags("NestWLeft", -8.2, -6.3, 2.4, yaw=90),
        sandbags("NestWRight", -3.8, -6.3, 2.4, yaw=90),
        sandbags("NestE", 7, -2, 4),
        sandbags("NestELeft", 4.8, -3.3, 2.4, yaw=90),
        sandbags("NestERight", 9.2, -3.3, 2.4, yaw=90),
        crates("CratesA", -1, 1, 10, ((0, 0, 0, 1.3), (1.4, 0, 0, 1.3), (0.7, 1.3, 0, 1.2))),
        crates("CratesB", 4, 7, -15, ((0, 0, 0, 1.2), (0, 1.2, 0, 1.0))),
        crates("CratesC", -11, 4, 25, ((0, 0, 0, 1.4),)),
        crates("CratesD", 12, 6, 0, ((0, 0, 0, 1.2), (1.3, 0, 0, 1.2))),
        container("Container", 11, -9, 90),
        tank_hull("ParkedTank", -13, -10, 0),
    ])


def houses():
    return group("Houses", [
        hut("HouseA", -24, 13, 8, 6, 3.2, WALL, WALL),
        hut("HouseB", -13, 19, 7, 6, 3.2, WALL, WALL),
        hut("HouseC", -25, 25, 7, 6, 3.4, WALL, WALL, yaw=-90),
        crates("HouseACrate", -26, 14.5, 0, ((0, 0, 0, 1.0),)),
        sandbags("Bags", -18, 8, 3.5),
        crates("CratesA", -9, 11, 20, ((0, 0, 0, 1.2),)),
        crates("CratesB", -19, 22, -10, ((0, 0, 0, 1.1), (1.2, 0, 0, 1.1))),
    ])


def camp():
    return group("Camp", [
        hut("CommandPost", 20, 23, 10, 8, 3.6, WALL, "Sandbag", door=2.0),
        watchtower("TowerNE", 28.5, 28.5),
        watchtower("TowerNW", 9, 28.5),
        sandbags("BagsFront", 20, 15, 6),
        sandbags("BagsW", 14.5, 16.5, 3, yaw=90),
        sandbags("BagsE", 25.5, 16.5, 3, yaw=90),
        tank_hull("ParkedTankW", 10, 17, 30),
        tank_hull("ParkedTankE", 27, 10, -75),
        crates("CratesA", 13, 25, 0, ((0, 0, 0, 1.2), (1.3, 0, 0, 1.2), (0, 1.2, 0, 1.2))),
        crates("CratesB", 27, 20, 15, ((0, 0, 0, 1.2),)),
    ])


def sections():
    return [ground("Sand", 100, HALF).json(), perimeter(), gate(), barracks(), yard(), houses(), camp()]
