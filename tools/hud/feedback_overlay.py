"""The HUD's shot feedback: the hit marker at the crosshair (its glyph and
word are set by HitMarker as hits land) and the four screen edges that flash
red on the side an enemy shot came from (HitFlash). Neither takes touches."""
from widgets import Node, rect, text, image

EDGE = 110  # canvas units deep: a band, not a wall, so the controls stay readable


def add_marker(hud):
    """Under the fight HUD, centred on the crosshair."""
    marker = hud.add(Node("HitMarker", rect((0.5, 0.5), size=(240, 240))))
    glyph = marker.add(Node("Glyph", rect((0.5, 0.5), size=(140, 140)), text("", 68, bold=True, wrap=False)))
    word = marker.add(Node("Word", rect((0.5, 0.5), pos=(0, -92), size=(260, 56)),
                           text("", 38, bold=True, wrap=False)))
    marker.components.append(lambda: {"type": "HitMarker", "Glyph": glyph.path, "Word": word.path})


def add_edges(root):
    """On the HUD's root: shots land while the fight HUD is hidden too (the countdown)."""
    edges = root.add(Node("HitEdges", rect((0, 0), (1, 1))))
    bands = {
        "Front": rect((0, 1), (1, 1), size=(0, EDGE), pivot=(0.5, 1)),
        "Back": rect((0, 0), (1, 0), size=(0, EDGE), pivot=(0.5, 0)),
        "Left": rect((0, 0), (0, 1), size=(EDGE, 0), pivot=(0, 0.5)),
        "Right": rect((1, 0), (1, 1), size=(EDGE, 0), pivot=(1, 0.5)),
    }
    nodes = {side: edges.add(Node(side, band, image(None, "#DB0D0D8C", enabled=False)))
             for side, band in bands.items()}
    edges.components.append(lambda: dict({"type": "HitFlash"}, **{side: n.path for side, n in nodes.items()}))
