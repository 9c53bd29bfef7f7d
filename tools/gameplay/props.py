"""The kinds of prop both environments are made of, each a small function of
where it stands. Heights are measured from the ground (y = 0) up."""

import math

from pieces import Prop

METAL_TAG = "Metal"  # bullets leave metal impacts on these


def spans(lo, hi, gaps):
    """The stretches of [lo, hi] left between the (from, to) gaps."""
    found, cursor = [], lo
    for a, b in sorted(gaps):
        found.append((cursor, a))
        cursor = b
    found.append((cursor, hi))
    return [(a, b) for a, b in found if b - a > 0.01]


GROUND_MARGIN = 3.0  # metres of floor kept solid past the perimeter, for what lands just over it


def ground(material, size, walled):
    """The floor drawn `size` across; solid only up to `walled` metres from the
    centre (the perimeter) plus a margin: nothing walks beyond the perimeter,
    and the navigation mesh built over what is solid is that much smaller."""
    prop = Prop("Ground")
    prop.plane("Surface", (0, 0, 0), size, material)
    solid = 2 * (walled + GROUND_MARGIN)
    return prop.collider((0, -0.5, 0), (solid, 1, solid))


def wall_line(name, start, end, height, thick, material, gaps=(), cap=None, bound=None):
    """A straight wall along X or Z from `start` to `end` (x, z), broken by
    `gaps` (from, to) measured along the wall; `cap` tops it with a coping.
    `bound` makes it stop the player up to that height, above what is drawn,
    so that no jump from a roof clears it."""
    (x0, z0), (x1, z1) = start, end
    along_x = z0 == z1
    if not along_x and x0 != x1:
        raise ValueError(f"{name}: walls run along X or Z")
    lo, hi = (min(x0, x1), max(x0, x1)) if along_x else (min(z0, z1), max(z0, z1))
    prop = Prop(name)
    for i, (a, b) in enumerate(spans(lo, hi, gaps)):
        mid, length = (a + b) / 2, b - a
        center = (mid, height / 2, z0) if along_x else (x0, height / 2, mid)
        size = (length, height, thick) if along_x else (thick, height, length)
        prop.box(f"Segment{i}", center, size, material, solid=bound is None)
        if bound:
            prop.collider((center[0], bound / 2, center[2]), (size[0], bound, size[2]))
        if cap:
            # Sunk a little into the wall: no two faces in one plane.
            top = (center[0], height + 0.05, center[2])
            prop.box(f"Coping{i}", top, (size[0] + 0.2, 0.2, size[2] + 0.2), cap, solid=False)
    return prop


def rim(prop, label, width, depth, floor, height, thick, material, opening=None):
    """A low wall round the edge of a floor at height `floor`, inside its
    width x depth; `opening` = (side "N"/"S"/"E"/"W", offset along that side)
    leaves a 2 m way through."""
    hw, hd = width / 2 - thick / 2, depth / 2 - thick / 2
    sides = (("N", hd, width, True), ("S", -hd, width, True),
             ("E", hw, depth - 2 * thick, False), ("W", -hw, depth - 2 * thick, False))
    for side, at, length, along_x in sides:
        gaps = [(opening[1] - 1.0, opening[1] + 1.0)] if opening and opening[0] == side else []
        for i, (a, b) in enumerate(spans(-length / 2, length / 2, gaps)):
            mid, y = (a + b) / 2, floor + height / 2
            center = (mid, y, at) if along_x else (at, y, mid)
            size = (b - a, height, thick) if along_x else (thick, height, b - a)
            prop.box(f"{label}{side}{i}", center, size, material)
    return prop


def pillar(name, x, z, width, height, material):
    return Prop(name, (x, 0, z)).box("Pillar", (0, height / 2, 0), (width, height, width), material)


def crates(name, x, z, yaw=0, layout=((0, 0, 0, 1.2),), material="Crate Wood"):
    """A stack of crates: (dx, base height, dz, size) each."""
    prop = Prop(name, (x, 0, z), yaw)
    for i, (dx, base, dz, size) in enumerate(layout):
        prop.box(f"Crate{i}", (dx, base + size / 2, dz), (size, size, size), material)
    return prop


def sandbags(name, x, z, length, yaw=0, material="Sandbag", height=1.2):
    """Three courses of bags, each a little narrower, as one solid row."""
    prop = Prop(name, (x, 0, z), yaw)
    course = height / 3
    for i in range(3):
        prop.box(f"Course{i}", (0, course * (i + 0.5), 0), (length - 0.15 * i, course, 0.9 - 0.1 * i), material,
                 solid=False)
    return prop.collider((0, height / 2, 0), (length, height, 0.9))


def watchtower(name, x, z, yaw=0, height=4.5, material="Tower Timber"):
    prop = Prop(name, (x, 0, z), yaw)
    half, roof = 1.2, height + 2.3
    for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        prop.box(f"Leg{i}", (sx * half, roof / 2, sz * half), (0.3, roof, 0.3), material)
    prop.box("Floor", (0, height - 0.125, 0), (2.8, 0.25, 2.8), material)
    for i, (c, s) in enumerate((((0, 1.3), (2.8, 1, 0.12)), ((0, -1.3), (2.8, 1, 0.12)),
                                ((1.3, 0), (0.12, 1, 2.8)), ((-1.3, 0), (0.12, 1, 2.8)))):
        prop.box(f"Rail{i}", (c[0], height + 0.5, c[1]), s, material)
    prop.box("Roof", (0, roof + 0.08, 0), (3.2, 0.16, 3.2), material, solid=False)
    return prop


def tank_hull(name, x, z, yaw=0, paint="Enemy Olive"):
    """A parked tank: hull, tracks, deck, turret and gun, all metal."""
    prop = Prop(name, (x, 0, z), yaw, tag=METAL_TAG)
    prop.box("Hull", (0, 0.75, 0), (3.0, 0.9, 6.2), paint, solid=False)
    for side in (-1, 1):
        prop.box(f"Track{'L' if side < 0 else 'R'}", (side * 1.75, 0.5, 0), (0.65, 1.0, 6.6), "Metal", solid=False)
    prop.box("Deck", (0, 1.45, -0.3), (2.8, 0.5, 4.4), paint, solid=False)
    prop.cylinder("Turret", (0, 2.05, -0.4), 1.15, 0.7, paint, solid=False)
    prop.cylinder("Gun", (0, 2.1, 2.4), 0.11, 3.8, "Metal", solid=False, rotation=(90, 0, 0))
    prop.collider((0, 0.6, 0), (4.1, 1.2, 6.6))
    prop.collider((0, 1.45, -0.3), (2.8, 0.5, 4.4))
    return prop.collider((0, 2.05, -0.4), (2.3, 0.7, 2.3))


def container(name, x, z, yaw=0):
    prop = Prop(name, (x, 0, z), yaw, tag=METAL_TAG)
    prop.box("Box", (0, 1.3, 0), (2.4, 2.6, 6.0), "Metal")
    return prop.box("Doors", (0, 1.3, 3.01), (2.2, 2.4, 0.04), "Enemy Olive", solid=False)


def block_house(name, x, z, width, depth, height, material, yaw=0, parapet=None, opening=None):
    """A closed building with a flat roof one can stand on, its door on the
    south face (-Z before the yaw). `parapet` is the material of a low wall
    round the roof; `opening` = (side "N"/"S"/"E"/"W", offset along it) leaves
    a 2 m way through it."""
    prop = Prop(name, (x, 0, z), yaw)
    prop.box("Block", (0, height / 2, 0), (width, height, depth), material)
    prop.box("Door", (0, 1.1, -depth / 2 - 0.03), (1.4, 2.2, 0.06), "Metal", solid=False)
    for i, wx in enumerate((-width / 3, width / 3)):
        prop.box(f"Window{i}", (wx, 2.3, -depth / 2 - 0.03), (1.0, 0.8, 0.06), "Metal", solid=False)
    if parapet:
        rim(prop, "Parapet", width, depth, height, 0.9, 0.3, parapet, opening)
    return prop


def hut(name, x, z, width, depth, height, wall, roof, yaw=0, door=1.6, pitched=False, roof_cap=None):
    """A hollow building with a doorway in its south wall (-Z before the yaw)."""
    prop = Prop(name, (x, 0, z), yaw)
    t, hw, hd = 0.35, width / 2, depth / 2
    prop.box("WallN", (0, height / 2, hd - t / 2), (width, height, t), wall)
    prop.box("WallE", (hw - t / 2, height / 2, 0), (t, height, depth - 2 * t), wall)
    prop.box("WallW", (-hw + t / 2, height / 2, 0), (t, height, depth - 2 * t), wall)
    side = (width - door) / 2
    for label, sx in (("WallSW", -1), ("WallSE", 1)):
        prop.box(label, (sx * (door / 2 + side / 2), height / 2, -hd + t / 2), (side, height, t), wall)
    prop.box("Lintel", (0, height - 0.3, -hd + t / 2), (door, 0.6, t), wall, solid=False)
    if pitched:
        # Two slopes meeting over the middle, ridge along Z.
        slope = math.degrees(math.atan2(1.4, hw))
        span = math.hypot(hw, 1.4) + 0.4
        for label, sx in (("RoofW", -1), ("RoofE", 1)):
            prop.box(label, (sx * hw / 2, height + 0.7, 0), (span, 0.18, depth + 0.6), roof, solid=False,
                     rotation=(0, 0, -sx * slope))
        if roof_cap:
            prop.box("Ridge", (0, height + 1.45, 0), (0.5, 0.16, depth + 0.7), roof_cap, solid=False)
    else:
        prop.box("Roof", (0, height + 0.05, 0), (width + 0.4, 0.2, depth + 0.4), roof)
    return prop


def ramp(name, foot, top, height, width, material):
    """A walkable slope from `foot` (x, z) on the ground to `top` (x, z) at `height`."""
    (fx, fz), (tx, tz) = foot, top
    run = math.hypot(tx - fx, tz - fz)
    tilt = math.degrees(math.atan2(height, run))
    yaw = math.degrees(math.atan2(-(tz - fz), tx - fx))  # the yaw that turns +X toward the top
    thick = 0.4
    # Centre of the slab: mid-slope, half a thickness under the walking surface.
    t = math.radians(tilt)
    normal_y, normal_along = math.cos(t), -math.sin(t)
    mx, mz, my = (fx + tx) / 2, (fz + tz) / 2, height / 2
    ux, uz = (tx - fx) / run, (tz - fz) / run
    center = (mx - ux * normal_along * thick / 2, my - normal_y * thick / 2, mz - uz * normal_along * thick / 2)
    prop = Prop(name, center, yaw, tilt=tilt)
    return prop.box("Slab", (0, 0, 0), (math.hypot(run, height) + 0.3, thick, width), material)


def landing(name, x, z, width, depth, height, material):
    return Prop(name, (x, 0, z)).box("Block", (0, height / 2, 0), (width, height, depth), material)


def pine(name, x, z, size=1.0, solid=True):
    """Trunk and three tiers of needles narrowing to a tip."""
    s = size
    prop = Prop(name, (x, 0, z))
    prop.cylinder("Trunk", (0, 1.1 * s, 0), 0.22 * s, 2.2 * s, "Pine Trunk", solid=False)
    for i, (radius, y) in enumerate(((1.7, 2.3), (1.25, 3.3), (0.8, 4.2))):
        prop.cylinder(f"Tier{i}", (0, y * s, 0), radius * s, 0.95 * s, "Pine", solid=False)
    prop.cylinder("Tip", (0, 4.95 * s, 0), 0.35 * s, 0.7 * s, "Pine", solid=False)
    if solid:
        prop.collider((0, 2.6 * s, 0), (0.9 * s, 5.2 * s, 0.9 * s))
    return prop


def barrels(name, x, z, spots, yaw=0, material="Barrel Red"):
    """Upright fuel drums at (dx, dz) each."""
    prop = Prop(name, (x, 0, z), yaw, tag=METAL_TAG)
    for i, (dx, dz) in enumerate(spots):
        prop.cylinder(f"Drum{i}", (dx, 0.6, dz), 0.36, 1.2, material)
    return prop


def snow_bank(name, x, z, length, yaw=0):
    prop = Prop(name, (x, 0, z), yaw)
    lumps = max(2, round(length / 1.6))
    for i in range(lumps):
        dx = -length / 2 + length * (i + 0.5) / lumps
        prop.sphere(f"Lump{i}", (dx, 0.35, 0), (length / lumps * 1.5, 1.3, 1.6), "Snow")
    return prop.collider((0, 0.55, 0), (length, 1.1, 1.3))


def fuel_tank(name, x, z, yaw=0):
    """A long tank lying on two cradles, its axis along X."""
    prop = Prop(name, (x, 0, z), yaw, tag=METAL_TAG)
    prop.cylinder("Tank", (0, 1.7, 0), 1.3, 6.0, "Metal", solid=False, rotation=(0, 0, 90))
    for i, dx in enumerate((-2, 2)):
        prop.box(f"Cradle{i}", (dx, 0.45, 0), (0.5, 0.9, 2.2), "Timber")
    return prop.collider((0, 1.7, 0), (6.0, 2.6, 2.6))


def log_pile(name, x, z, yaw=0):
    prop = Prop(name, (x, 0, z), yaw)
    for i, (dz, y) in enumerate(((-0.32, 0.3), (0.32, 0.3), (0, 0.82))):
        prop.cylinder(f"Log{i}", (0, y, dz), 0.3, 3.0, "Pine Trunk", solid=False, rotation=(0, 0, 90))
    return prop.collider((0, 0.55, 0), (3.0, 1.1, 1.2))


def mast(name, x, z, height=10.0):
    prop = Prop(name, (x, 0, z), tag=METAL_TAG)
    prop.box("Base", (0, 0.4, 0), (1.2, 0.8, 1.2), "Metal")
    prop.cylinder("Pole", (0, height / 2, 0), 0.09, height, "Metal")
    return prop.box("Aerial", (0, height - 0.6, 0), (1.6, 0.08, 0.08), "Metal", solid=False)


def boom_gate(name, x, z, span, yaw=0, lean=12):
    """A checkpoint post with its striped boom raised, leaning toward -X."""
    prop = Prop(name, (x, 0, z), yaw)
    prop.box("Post", (0, 0.6, 0), (0.4, 1.2, 0.4), "Metal")
    a = math.radians(lean)
    center = (-math.sin(a) * span / 2, 1.2 + math.cos(a) * span / 2, 0)
    return prop.box("Boom", center, (0.15, span, 0.15), "Barrel Red", solid=False, rotation=(0, 0, lean))


def platform(name, x, z, size, height, opening):
    """A log deck on six legs with a railing; `opening` = (side, offset) as
    for block_house leaves the way in from a ramp's landing."""
    prop = Prop(name, (x, 0, z))
    half = size / 2 - 0.4
    for i, (lx, lz) in enumerate(((-half, -half), (half, -half), (-half, half), (half, half), (0, -half), (0, half))):
        prop.cylinder(f"Leg{i}", (lx, (height - 0.3) / 2, lz), 0.25, height - 0.3, "Pine Trunk")
    prop.box("Deck", (0, height - 0.15, 0), (size, 0.3, size), "Timber")
    return rim(prop, "Rail", size, size, height, 1.0, 0.15, "Timber", opening)
