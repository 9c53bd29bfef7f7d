"""The screen of a cutscene, a canvas of its own beside the HUD so that it
shows while the HUD is hidden: the letterbox bars (they slide in from the
screen's edges as they are shown), the subtitle bar and its rich-text label
(the subtitle track sets its text and opacity) just below the banner's place
(the MREC's place in the bottom left reaches above the bottom bar), and the
skip button in the top right corner, inside the top bar, right of the
banner's place. Enter or a controller's A clicks it too: it is the only button
on screen while a cutscene runs, and the focus starts on it."""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "ui"))
from widgets import DARK, LIGHT, Node, button, call, full, image, rect, text  # noqa: E402

NAME = "CutsceneCanvas"
BAR_HEIGHT = 130
# As in the HUD: the banner hangs at most 137 units from the top centre.
BELOW_BANNER = 150
SUBTITLE_BAR = (1240, 110)
SKIP_CAPTION = "SKIP \u25B8 ENTER"
# Under the HUD's canvas, whose panels (the loading panel among them) stay on top.
SORTING_ORDER = 9


def canvas(hub, controller):
    """`hub`: the TimelineManager's object; `controller`: the object whose
    GameController plays the buttons' tap sound."""
    root = Node(NAME)
    bars = root.add(Node("CinematicBars", full(), {"type": "Animator", "controller": "cinematic_bars"},
                         active=False))
    bars.add(Node("Top", rect((0, 1), (1, 1), size=(0, BAR_HEIGHT), pivot=(0.5, 1)), image(None, "#000000")))
    bars.add(Node("Bottom", rect((0, 0), (1, 0), size=(0, BAR_HEIGHT), pivot=(0.5, 0)), image(None, "#000000")))
    subtitle_at = (0, -BELOW_BANNER - SUBTITLE_BAR[1] / 2)
    root.add(Node("SubtitleBar", rect((0.5, 1), pos=subtitle_at, size=SUBTITLE_BAR),
                  image("pill", "#0000006B", sliced=True), active=False))
    subtitle = text("", 40, color="#FFFFFF00")
    subtitle["richText"] = True
    root.add(Node("Subtitles", rect((0.5, 1), pos=subtitle_at, size=(SUBTITLE_BAR[0] - 60, SUBTITLE_BAR[1] - 10)),
                  subtitle, active=False))
    skip = root.add(Node("SkipButton", rect((1, 1), pos=(-160, -BAR_HEIGHT / 2), size=(260, 84)),
                         image("pill", DARK, sliced=True),
                         button("GameController", call("SkipCutscene", "TimelineManager", hub),
                                controller_at=controller),
                         {"type": "DefaultFocus"}, {"type": "SafeArea"}, active=False))
    skip.add(Node("Caption", full(), text(SKIP_CAPTION, 30, color=LIGHT, bold=True, wrap=False)))
    root.components = [{"type": "Canvas", "matchWidthOrHeight": 1, "sortingOrder": SORTING_ORDER}]
    return root


def paths():
    """The scene paths of what the TimelineManager names."""
    return {name: f"{NAME}/{name}" for name in ("CinematicBars", "SubtitleBar", "Subtitles", "SkipButton")}
