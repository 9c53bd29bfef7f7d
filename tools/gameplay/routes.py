#!/usr/bin/env python3
"""Where an AI soldier can walk: the solid boxes of a mode's environment,
grown by the navigation agent's radius, and the floors they offer. The level
generator refuses a soldier whose start or waypoint is not on a floor or
lies inside a grown box; `propose` drops new waypoints around a soldier the
way the waypoint creator does (within 5 m either way of its root, a quarter
of the root's height over it) and keeps only the ones that pass.

  python3 tools/gameplay/routes.py MODE LEVEL SOLDIER [--count N] [--seed S]

prints N waypoints (x, z in the environment's axes) proposed for that
soldier of that level (MODE and LEVEL from 0, SOLDIER as the scene names it:
Soldier3)."""

import argparse
import json
import math
import random
import sys
from dataclasses import dataclass

sys.dont_write_bytecode = True  # runs from the checkout without leaving bytecode in it

import content

# The waypoint creator's square around the root, and its height over it per unit of the root's scale.
PROPOSAL_SPREAD = 5.0
PROPOSAL_HEIGHT = 0.25
# A floor counts under a point this far below or above it (the mesh lies on its surface).
FLOOR_TOLERANCE = 0.05


@dataclass(frozen=True)
class Agent:
    radius: float
    height: float
    climb: float


def agent():
    settings = json.loads((content.ROOT / "settings.json").read_text())["navigation"]
    return Agent(settings["agent_radius"], settings["agent_height"], settings["agent_climb"])


def _euler(x, y, z):
    """The rotation matrix of Euler degrees: about Z, then X, then Y."""
    cx, sx = math.cos(math.radians(x)), math.sin(math.radians(x))
    cy, sy = math.cos(math.radians(y)), math.sin(math.radians(y))
    cz, sz = math.cos(math.radians(z)), math.sin(math.radians(z))
    rx = ((1, 0, 0), (0, cx, -sx), (0, sx, cx))
    ry = ((cy, 0, sy), (0, 1, 0), (-sy, 0, cy))
    rz = ((cz, -sz, 0), (sz, cz, 0), (0, 0, 1))
    return _mul(ry, _mul(rx, rz))


def _mul(a, b):
    return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))


def _apply(m, v):
    return tuple(sum(m[i][k] * v[k] for k in range(3)) for i in range(3))


@dataclass(frozen=True)
class Box:
    """A solid box in the environment's axes: turned only about Y (`flat`) or
    any way (a ramp's slab), kept as its centre, half sizes and rotation."""
    name: str
    center: tuple
    half: tuple
    rotation: tuple

    def corners(self):
        return [tuple(c + d for c, d in zip(self.center, _apply(self.rotation, (sx * self.half[0], sy * self.half[1],
                                                                                  sz * self.half[2]))))
                for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]

    @property
    def flat(self):
        return abs(self.rotation[1][1] - 1.0) < 1e-9

    @property
    def bottom(self):
        return min(c[1] for c in self.corners())

    @property
    def top(self):
        return max(c[1] for c in self.corners())

    def covers(self, x, z, margin):
        """(x, z) within the box's outline seen from above, grown by `margin` (shrunk when negative)."""
        if not self.flat:
            xs, zs = [c[0] for c in self.corners()], [c[2] for c in self.corners()]
            return min(xs) - margin <= x <= max(xs) + margin and min(zs) - margin <= z <= max(zs) + margin
        dx, dz = x - self.center[0], z - self.center[2]
        # Into the box's axes: the transpose of its rotation.
        lx = self.rotation[0][0] * dx + self.rotation[2][0] * dz
        lz = self.rotation[0][2] * dx + self.rotation[2][2] * dz
        return abs(lx) <= self.half[0] + margin and abs(lz) <= self.half[2] + margin


def solid_boxes(environment):
    """Every box collider of an environment's JSON, placed in its axes."""
    boxes = []

    def walk(entry, origin, rotation, path):
        name = entry.get("name", "")
        here = f"{path}/{name}" if path else name
        local = _euler(*entry.get("rotation", (0, 0, 0)))
        position = tuple(o + p for o, p in zip(origin, _apply(rotation, entry.get("position", (0, 0, 0)))))
        turned = _mul(rotation, local)
        for component in entry.get("components", []):
            if component.get("type") != "BoxCollider" or component.get("isTrigger"):
                continue
            center = tuple(p + c for p, c in zip(position, _apply(turned, component.get("center", (0, 0, 0)))))
            half = tuple(s / 2 for s in component.get("size", (1, 1, 1)))
            boxes.append(Box(here, center, half, turned))
        for child in entry.get("children", []):
            walk(child, position, turned, here)

    walk(environment, (0, 0, 0), _euler(0, 0, 0), "")
    return boxes


def point_fault(point, boxes, walker):
    """Why an agent cannot stand at `point` (x, floor height, z), or None."""
    x, y, z = point
    floors = [b for b in boxes if b.flat and abs(b.top - y) <= FLOOR_TOLERANCE and b.covers(x, z, -walker.radius)]
    if not floors:
        return f"no floor {y} m high under it (at least {walker.radius} m from the edge)"
    for box in boxes:
        if box.bottom < y + walker.height and box.top > y + walker.climb and box.covers(x, z, walker.radius):
            return f"within {walker.radius} m of {box.name}"
    return None


def check_route(where, name, start, waypoints, boxes, walker):
    """Raises naming the level, the soldier and the point (its start, or one of its
    waypoints, each x, floor height, z) that is off the walkable floor."""
    for label, point in [("start", start)] + [(f"waypoint {i + 1}", p) for i, p in enumerate(waypoints)]:
        fault = point_fault(point, boxes, walker)
        if fault:
            raise ValueError(f"{where}: {name}'s {label} ({point[0]}, {point[2]}) leaves the navigation mesh: {fault}")


def propose(start, boxes, walker, count, rng, tries=1000):
    """Up to `count` waypoints (x, z) around `start` (x, floor height, z), each on the walkable floor."""
    x, y, z = start
    found = []
    for _ in range(tries):
        if len(found) == count:
            break
        wx = round(x + rng.uniform(-PROPOSAL_SPREAD, PROPOSAL_SPREAD), 1)
        wz = round(z + rng.uniform(-PROPOSAL_SPREAD, PROPOSAL_SPREAD), 1)
        if point_fault((wx, y, wz), boxes, walker) is None:
            found.append((wx, wz))
    return found


def main():
    import fights
    import scene

    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("mode", type=int)
    parser.add_argument("level", type=int)
    parser.add_argument("soldier", help="the soldier's name in the level, e.g. Soldier3")
    parser.add_argument("--count", type=int, default=3)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    try:
        _, _, layout, _, mode_fights, _ = scene.MODES[args.mode]
        posts = dict(fights.named_posts(mode_fights[args.level]))
        post = posts[args.soldier]
    except (IndexError, KeyError):
        print(f"no soldier {args.soldier} in mode {args.mode} level {args.level}", file=sys.stderr)
        return 2
    boxes = solid_boxes(scene.environment(layout))
    waypoints = propose(post.at, boxes, agent(), args.count, random.Random(args.seed))
    for wx, wz in waypoints:
        print(f"({wx}, {wz})")
    if len(waypoints) < args.count:
        print(f"only {len(waypoints)} free places found around {post.at}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
