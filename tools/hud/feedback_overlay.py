"""The HUD's shot feedback: the hit marker at the crosshair (its glyph and
word are set by HitMarker as hits land) and the four screen edges that flash
red on the side an enemy shot came from (HitFlash). Neither takes touches."""
from widgets import Node, rect, text, image

EDGE = 110  # canvas units deep: a band, not a wall, so the controls stay readable
SHADOW = 3  # canvas units the marker's dark copy sits down and right


def add_marker(hud):
    """Under the fight HUD, centred on the crosshair."""
    marker = hud.add(Node("HitMarker", rect((0.5, 0.5), size=(240, 240))))
    texts = {}
    # Each shadow first, drawn under its text and a little down and right.
    for name, pos, size, font in (("Glyph", (0, 0), (140, 140), 68), ("Word", (0, -92), (260, 56), 38)):
        shadow_pos = (pos[0] + SHADOW, pos[1] - SHADOW)
        texts[name + "Shadow"] = marker.add(Node(name + "Shadow", rect((0.5, 0.5), pos=shadow_pos, size=size),
                                                 text("", font, bold=True, wrap=False)))
        texts[name] = marker.add(Node(name, rect((0.5, 0.5), pos=pos, size=size), text("", font, bold=True, wrap=False)))
    marker.components.append(lambda: dict({"type": "HitMarker"}, **{field: n.path for field, n in texts.items()}))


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
