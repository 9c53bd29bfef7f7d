#!/usr/bin/env python3
"""The gameplay generator's cutscene check: the shipped cutscenes pass it, and
each kind of fault in a cutscene's description is refused, naming the
cutscene and the track.
  tests/tools/cutscenes_test.py SOURCE_DIR"""

import copy
import sys
import unittest
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(sys.argv.pop(1)) / "tools" / "gameplay"))

import cutscene_scene  # noqa: E402
import cutscenes  # noqa: E402
from cutscenes import Key  # noqa: E402

SOUNDS = {"aircraft_drone", "truck_rumble", "wind", "explosion"}


def dust_with(change):
    cutscene = copy.deepcopy(cutscenes.dust())
    change(cutscene)
    return [cutscene]


def check(scenes=None):
    """The check on a scene built from the same descriptions."""
    cutscene_scene.check(cutscene_scene.objects("Canvas", lambda index: [], scenes), SOUNDS, scenes)


class CutsceneCheck(unittest.TestCase):
    def refused(self, scenes, *words):
        with self.assertRaises(ValueError) as raised:
            check(scenes)
        for word in ("cutscene DustGate",) + words:
            self.assertIn(word, str(raised.exception))

    def test_the_shipped_cutscenes_pass(self):
        check()

    def test_a_cutscene_outside_ten_to_twenty_seconds_is_refused(self):
        for duration in (9.5, 20.5):
            with self.subTest(duration=duration):
                # Everything kept inside the shorter timeline: only its length is wrong.
                def set_duration(c):
                    c.duration = duration
                    if duration < 10:
                        c.camera = [Key(0, (0, 2, 0), (0, 0, 0)), Key(9, (0, 2, 5), (0, 0, 0))]
                        c.moves, c.shown, c.signals = {}, {}, []
                        c.subtitles = [(0.5, 3, "One."), (4, 8, "Two.")]
                        c.sounds = []
                self.refused(dust_with(set_duration), "lasts")

    def test_a_track_bound_to_nothing_in_the_scene_is_refused(self):
        self.refused(dust_with(lambda c: c.moves.update({"Helicopter": [Key(1, (0, 0, 0))]})),
                     "track Move Helicopter", "not in the scene")

    def test_a_key_clip_or_marker_past_the_end_is_refused(self):
        def late_subtitle(c):
            c.subtitles[-1] = (c.duration - 1, c.duration + 0.5, "Late.")

        faults = [("track Camera", lambda c: c.camera.append(Key(c.duration + 1, (0, 2, 0), (0, 0, 0)))),
                  ("track Subtitles", late_subtitle),
                  ("track Signals", lambda c: c.signals.append((c.duration + 0.2, "BlastEnd")))]
        for track, fault in faults:
            with self.subTest(track):
                self.refused(dust_with(fault), track, "outside")

    def test_an_unknown_sound_is_refused(self):
        self.refused(dust_with(lambda c: c.sounds.append((1, 2, "jet_roar"))), "no sound 'jet_roar'")

    def test_a_signal_target_missing_from_the_cutscene_is_refused(self):
        self.refused(dust_with(lambda c: c.barrels.append("FuelDepot")), "Barrels names 'FuelDepot'")

    def test_too_few_or_too_many_subtitles_are_refused(self):
        for lines in (1, 5):
            with self.subTest(lines=lines):
                def set_lines(c):
                    c.subtitles = [(1 + 2 * i, 2.5 + 2 * i, f"Line {i}.") for i in range(lines)]
                self.refused(dust_with(set_lines), "subtitles")


if __name__ == "__main__":
    unittest.main()
