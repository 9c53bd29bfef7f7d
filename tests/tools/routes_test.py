#!/usr/bin/env python3
"""The gameplay generator's walkable-floor check and its waypoint proposals,
on a small environment of their own: a 20 m floor, a crate, a turned wall
and a tower top 4.5 m up.
  tests/tools/routes_test.py SOURCE_DIR"""

import random
import sys
import unittest
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(sys.argv.pop(1)) / "tools" / "gameplay"))

import fights  # noqa: E402
import routes  # noqa: E402
from pieces import Prop  # noqa: E402

WALKER = routes.Agent(radius=0.5, height=2.0, climb=0.4)


def environment():
    ground = Prop("Ground").collider((0, -0.5, 0), (20, 1, 20))
    crate = Prop("Crate", (4, 0, 0)).box("Box", (0, 0.6, 0), (1.2, 1.2, 1.2), "Crate Wood")
    wall = Prop("Wall", (-4, 0, 4), yaw=45).box("Block", (0, 1.5, 0), (6, 3, 0.4), "Ochre Wall")
    tower = Prop("Tower", (0, 0, -6)).box("Floor", (0, 4.375, 0), (2.8, 0.25, 2.8), "Tower Timber")
    kerb = Prop("Kerb", (-6, 0, -6)).box("Step", (0, 0.15, 0), (2, 0.3, 2), "Ochre Wall")
    return {"name": "Test", "children": [p.json() for p in (ground, crate, wall, tower, kerb)]}


class PointCheck(unittest.TestCase):
    def setUp(self):
        self.boxes = routes.solid_boxes(environment())

    def fault(self, x, y, z):
        return routes.point_fault((x, y, z), self.boxes, WALKER)

    def test_open_floor_and_a_low_step_are_walkable(self):
        self.assertIsNone(self.fault(0, 0, 0))
        self.assertIsNone(self.fault(-6, 0, -8), "beside the 0.3 m kerb, which the agent climbs")

    def test_a_box_blocks_its_own_outline_grown_by_the_radius(self):
        self.assertIn("Crate", self.fault(4, 0, 0))
        self.assertIn("Crate", self.fault(5.0, 0, 0), "0.4 m from its side")
        self.assertIsNone(self.fault(5.2, 0, 0), "0.6 m from its side")

    def test_a_turned_box_blocks_along_its_own_axes(self):
        # The 45-degree wall runs along (1, 0, -1): 2 m along it from its centre is inside; from
        # there 0.4 m off its face is too near, 0.6 m is free.
        along = 2 / 2 ** 0.5
        near, far = (0.2 + 0.4) / 2 ** 0.5, (0.2 + 0.6) / 2 ** 0.5
        self.assertIn("Wall", self.fault(-4 + along, 0, 4 - along))
        self.assertIn("Wall", self.fault(-4 + along + near, 0, 4 - along + near))
        self.assertIsNone(self.fault(-4 + along + far, 0, 4 - along + far))

    def test_a_raised_floor_holds_only_points_at_its_height_away_from_its_edge(self):
        self.assertIsNone(self.fault(0, 4.5, -6))
        self.assertIn("no floor 4.5", self.fault(1.2, 4.5, -6), "0.2 m from the edge")
        self.assertIn("no floor 2", self.fault(0, 2, 0))

    def test_the_edge_of_the_ground_is_off_the_floor(self):
        self.assertIsNone(self.fault(9.4, 0, 0))
        self.assertIn("no floor", self.fault(9.6, 0, 0))


class PostCheck(unittest.TestCase):
    def setUp(self):
        self.boxes = routes.solid_boxes(environment())

    def test_a_route_through_a_crate_is_refused_naming_the_soldier_and_the_point(self):
        with self.assertRaises(ValueError) as refused:
            routes.check_route("mode 1 level 3 (Huts)", "Soldier5", (0, 0, 0), [(2, 0, 2), (4, 0, 0.3)], self.boxes,
                               WALKER)
        message = str(refused.exception)
        for part in ("mode 1 level 3", "Soldier5", "waypoint 2", "(4, 0.3)", "Crate"):
            self.assertIn(part, message)

    def test_a_start_off_the_floor_is_refused(self):
        with self.assertRaisesRegex(ValueError, "Soldier1's start"):
            routes.check_route("mode 0 level 1", "Soldier1", (0, 4.5, 3), [], self.boxes, WALKER)

    def test_a_clear_route_passes_also_onto_a_raised_floor(self):
        routes.check_route("mode 0 level 1", "Soldier1", (0, 0, 0), [(2, 0, 2), (0, 4.5, -6), (-2, 0, -2)],
                           self.boxes, WALKER)

    def test_a_route_reads_its_waypoints_on_the_posts_floor_unless_given_one(self):
        post = fights.Post((1, 0, 2), ((3, 4), (0, -6, 4.5)))
        self.assertEqual(fights.waypoints(post), [(3, 0, 4), (0, 4.5, -6)])


class Proposals(unittest.TestCase):
    def test_proposed_waypoints_lie_in_the_square_and_on_the_floor(self):
        boxes = routes.solid_boxes(environment())
        post = fights.Post((3, 0, 1))
        found = routes.propose(post.at, boxes, WALKER, 40, random.Random(3))
        self.assertEqual(len(found), 40)
        for x, z in found:
            self.assertLessEqual(abs(x - 3), routes.PROPOSAL_SPREAD)
            self.assertLessEqual(abs(z - 1), routes.PROPOSAL_SPREAD)
            self.assertIsNone(routes.point_fault((x, 0, z), boxes, WALKER), (x, z))

    def test_on_a_tower_top_only_its_middle_is_proposed(self):
        boxes = routes.solid_boxes(environment())
        on_tower = routes.propose((0, 4.5, -6), boxes, WALKER, 3, random.Random(1), tries=4000)
        self.assertTrue(on_tower)
        for x, z in on_tower:
            self.assertLessEqual(abs(x), 0.9)
            self.assertLessEqual(abs(z + 6), 0.9)


if __name__ == "__main__":
    unittest.main()
