"""The pieces the cutscenes are made of, in primitives and flat colours like
the levels: a transport aircraft, paratroopers and their chutes, a stack of
fuel drums and its blast, and the trucks of a convoy. None of them is solid:
they are seen, never walked into. Each stands on its root's origin (feet,
wheels, the bottom of the stack) and faces +Z."""

import math

from pieces import Prop

CHUTE = "Parachute Canopy"
SMOKE = "Smoke"
SCORCHED = "Scorched"
BLAST_TEMPLATE = "effects/Explosion"


def transport(name):
    """A four-engined transport, its belly at the origin, nose toward +Z."""
    prop = Prop(name)
    body = "Player Grey-Blue"
    prop.cylinder("Fuselage", (0, 1.6, 0), 1.6, 14, body, solid=False, rotation=(90, 0, 0))
    prop.sphere("Nose", (0, 1.6, 7), (3.2, 3.2, 3.4), body)
    prop.sphere("Cockpit", (0, 2.5, 6.9), (1.9, 1.1, 1.8), "Gun Metal")
    prop.box("Ramp", (0, 1.9, -7.6), (2.4, 1.6, 1.8), body, solid=False, rotation=(-25, 0, 0))
    prop.box("Wing", (0, 2.9, 0.8), (26, 0.3, 3.4), body, solid=False)
    prop.box("Fin", (0, 4.3, -6.6), (0.3, 3.6, 2.6), body, solid=False)
    prop.box("Tailplane", (0, 3.3, -6.9), (8, 0.25, 1.8), body, solid=False)
    for i, x in enumerate((-8.5, -4.5, 4.5, 8.5)):
        prop.cylinder(f"Engine{i}", (x, 2.4, 1.6), 0.55, 2.6, "Gun Metal", solid=False, rotation=(90, 0, 0))
    return prop


def trooper(name):
    """One of the player's squad: helmet, body, pack; feet on the origin."""
    prop = Prop(name)
    prop.capsule("Body", (0, 0.95, 0), 0.3, 1.5, "Player Grey-Blue")
    prop.sphere("Head", (0, 1.78, 0.02), (0.36, 0.4, 0.36), "Enemy Skin")
    prop.sphere("Helmet", (0, 1.88, 0), (0.44, 0.3, 0.46), "Player Glove")
    prop.box("Pack", (0, 1.15, -0.3), (0.45, 0.6, 0.25), "Player Glove", solid=False)
    return prop


# Where a chute's four lines meet its canopy, from the trooper's shoulders.
CHUTE_SPREAD, CHUTE_RISE, SHOULDERS = 2.0, 4.2, 1.6


def chute(name):
    """An open canopy over the trooper it belongs to (same origin), with four lines."""
    prop = Prop(name)
    prop.sphere("Canopy", (0, SHOULDERS + CHUTE_RISE + 0.5, 0), (5.2, 1.5, 5.2), CHUTE)
    length = math.hypot(CHUTE_SPREAD, CHUTE_RISE)
    tilt = math.degrees(math.atan2(CHUTE_SPREAD, CHUTE_RISE))
    middle = SHOULDERS + CHUTE_RISE / 2
    for i, (dx, dz, rotation) in enumerate(((1, 0, (0, 0, -tilt)), (-1, 0, (0, 0, tilt)),
                                             (0, 1, (tilt, 0, 0)), (0, -1, (-tilt, 0, 0)))):
        prop.cylinder(f"Line{i}", (dx * CHUTE_SPREAD / 2, middle, dz * CHUTE_SPREAD / 2), 0.02, length,
                      "Player Glove", solid=False, rotation=rotation)
    return prop


def drum_stack(name, position, yaw=0):
    """Six fuel drums, three, two and one high."""
    prop = Prop(name, position, yaw, tag="Metal")
    radius, height = 0.36, 1.2
    for row, count in enumerate((3, 2, 1)):
        for i in range(count):
            x = (i - (count - 1) / 2) * 2 * radius
            prop.cylinder(f"Drum{row}{i}", (x, height * (row + 0.5), 0), radius, height, "Barrel Red", solid=False)
    return prop


def blast(name, position):
    """What is left where the drums or a tank went up: the fireball (the
    pooled explosion's particles and flash, its sound left to the timeline),
    smoke and two burst drums. The fireball and smoke rise on the timeline."""
    prop = Prop(name, position)
    prop.pieces.append({"template": BLAST_TEMPLATE, "name": "Explosion", "position": [0, 0.8, 0],
                        "overrides": [{"component": "ExplosionEffect", "set": {"explosionSounds": []}}]})
    prop.sphere("Fireball", (0, 1.6, 0), (3.6, 3.0, 3.6), "Explosion Glow")
    prop.sphere("FireballTop", (0.4, 3.2, 0.2), (2.4, 2.0, 2.4), "Explosion Glow")
    prop.sphere("Smoke", (-0.6, 4.4, 0.3), (3.8, 2.6, 3.8), SMOKE)
    prop.sphere("SmokeHigh", (0.5, 6.0, -0.2), (3.0, 2.2, 3.0), SMOKE)
    for i, (x, z, yaw) in enumerate(((-1.6, 0.9, 30), (1.8, -0.6, -60))):
        prop.cylinder(f"Burst{i}", (x, 0.36, z), 0.36, 1.1, SCORCHED, solid=False, rotation=(90, yaw, 0))
    return prop


def truck(name, cargo, yaw=0):
    """A six-wheeled army truck: cab at +Z, `cargo` "box" (a canvas tilt) or
    "tank" (a fuel tank, its own piece named Tank so that it can go up alone)."""
    prop = Prop(name, yaw=yaw)
    paint = "Enemy Olive"
    prop.box("Chassis", (0, 0.9, 0), (2.4, 0.4, 7.0), "Gun Metal", solid=False)
    prop.box("Cab", (0, 1.9, 2.6), (2.4, 1.8, 1.8), paint, solid=False)
    prop.box("Windscreen", (0, 2.3, 3.51), (2.0, 0.7, 0.04), "Gun Metal", solid=False)
    for i, z in enumerate((2.4, -1.2, -2.7)):
        for side, x in (("L", -1.1), ("R", 1.1)):
            prop.cylinder(f"Wheel{i}{side}", (x, 0.55, z), 0.55, 0.4, "Player Glove", solid=False,
                          rotation=(0, 0, 90))
    if cargo == "tank":
        prop.cylinder("Tank", (0, 2.15, -1.4), 1.1, 4.6, "Barrel Red", solid=False, rotation=(90, 0, 0))
    else:
        prop.box("Tilt", (0, 2.1, -1.4), (2.4, 2.0, 4.4), paint, solid=False)
    return prop
