"""Widgets of the game's screens (the gameplay HUD and the menus) as content
nodes: a Node is one scene object, and the helpers return the components
and small subtrees every screen is built from, in one look."""
import argparse
import json
from pathlib import Path


TAP = "ui_tap"
DARK = "#141922D9"
CARD = "#1E2430F2"
LIGHT = "#F2F2F2"
MUTED = "#C9CFDB"
ACCENT = "#F29A2E"
GOLD = "#F2C14E"


class Node:
    def __init__(self, name, *components, active=None, children=None, scale=None):
        self.name = name
        self.components = list(components)
        self.active = active
        self.children = []
        self.parent = None
        self.scale = scale
        for c in children or []:
            self.add(c)

    def add(self, child):
        child.parent = self
        self.children.append(child)
        return child

    @property
    def path(self):
        parts = []
        n = self
        while n.parent is not None:
            parts.append(n.name)
            n = n.parent
        return "/".join(reversed(parts))

    def find(self, path):
        n = self
        for part in path.split("/"):
            n = next(c for c in n.children if c.name == part)
        return n

    def json(self):
        out = {"name": self.name}
        if self.active is not None:
            out["active"] = self.active
        if self.scale is not None:
            out["scale"] = self.scale
        comps = [c() if callable(c) else c for c in self.components]
        if comps:
            out["components"] = comps
        if self.children:
            out["children"] = [c.json() for c in self.children]
        return out


class Template:
    """A child placed from another template."""

    def __init__(self, template):
        self.template = template
        self.parent = None
        self.name = template.split("/")[-1]
        self.children = []

    path = Node.path

    def json(self):
        return {"template": self.template}


class Raw:
    """A scene object written as it is given (a diorama's props)."""

    def __init__(self, value):
        self.value = value
        self.name = value.get("name", "")
        self.parent = None
        self.children = []

    path = Node.path

    def json(self):
        return self.value


def rect(anchor_min, anchor_max=None, pos=(0, 0), size=(0, 0), pivot=None):
    """A UiRect with only the values that differ from the defaults."""
    anchor_max = anchor_max or anchor_min
    r = {"type": "UiRect"}
    for key, value, default in (("anchorMin", anchor_min, (0.5, 0.5)), ("anchorMax", anchor_max, (0.5, 0.5)),
                                ("pivot", pivot, None), ("anchoredPosition", pos, (0, 0)),
                                ("sizeDelta", size, (100, 100))):
        if value is not None and tuple(value) != default:
            r[key] = list(value)
    return r


def full():
    return rect((0, 0), (1, 1))


def text(value, size, color=LIGHT, bold=False, align=None, wrap=None):
    t = {"type": "Text", "text": value, "fontSize": size, "color": color}
    if bold:
        t["fontStyle"] = "Bold"
    if align:
        t["alignment"] = align
    if wrap is not None:
        t["wrap"] = wrap
    return t


def image(sprite=None, color=None, sliced=False, blocks=False, enabled=None, **extra):
    i = {"type": "Image"}
    if sprite:
        i["sprite"] = sprite
    if color:
        i["color"] = color
    if sliced:
        i["imageType"] = "Sliced"
    if blocks:
        i["blocksPointers"] = True
    if enabled is not None:
        i["enabled"] = enabled
    i.update(extra)
    return i


def popup(motion, **extra):
    p = {"type": "PopupPanel", "motion": motion}
    p.update(extra)
    return p


def call(op, component, target="", arg=None):
    """A binding of an event list: `op` of `component` on the object at
    `target` (the list's own object when empty)."""
    b = {"target": target, "component": component, "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def button(controller, *bindings, interactable=None, controller_at=""):
    """A button that plays the tap sound through `controller`'s AudioSource_
    operation, then runs `bindings` (each a binding, or a function giving one
    once the tree is whole). `controller_at`: the controller's object (a
    template's root when empty; a scene names it)."""
    def build():
        b = {"type": "Button", "onClick": [call("AudioSource_", controller, controller_at, arg=TAP)] +
             [x() if callable(x) else x for x in bindings]}
        if interactable is not None:
            b["interactable"] = interactable
        return b
    return build if any(callable(x) for x in bindings) else build()


def label(value, size=26):
    """A caption on a dark pill under a control: the text names what the shape shows."""
    width = max(120, int(len(value) * size * 0.72) + 36)
    height = size + 14
    n = Node("Label", rect((0.5, 0), pos=(0, -height / 2 - 4), size=(width, height)),
             image("pill", DARK, sliced=True))
    n.add(Node("Text", full(), text(value, size, bold=True)))
    return n


def icon(sprite, size, color=LIGHT):
    return Node("Icon", rect((0.5, 0.5), size=(size, size)), image(sprite, color))


def menu_button(name, anchor, center, size, sprite, caption, *bindings, controller, controller_at=""):
    n = Node(name, rect(anchor, pos=center, size=size), image("button", ACCENT, sliced=True),
             button(controller, *bindings, controller_at=controller_at))
    n.add(Node("Icon", rect((0, 0.5), pos=(size[1] / 2, 0), size=(size[1] * 0.6, size[1] * 0.6)),
               image(sprite, "#1E2430")))
    n.add(Node("Caption", rect((0, 0), (1, 1), pos=(size[1] * 0.4, 0), size=(-size[1] * 0.8, 0)),
               text(caption, 40, color="#1E2430", bold=True)))
    return n


def bar(name, width, height, fill_color, filled_image=False):
    """A horizontal bar: a track and a fill. `filled_image`: the fill is a
    filled image (code sets its amount); otherwise a slider moves it."""
    n = Node(name, rect((0.5, 0.5), size=(width, height)))
    n.add(Node("Track", full(), image("pill", "#2B3240", sliced=True)))
    if filled_image:
        n.add(Node("Fill", full(), image(None, fill_color, imageType="Filled",
                                         fillMethod="Horizontal", fillOrigin="Left")))
    else:
        n.add(Node("Fill", full(), image("pill", fill_color, sliced=True)))
    return n


def levels_done(right):
    """A header's level progress, `right` in from the header's right edge: a
    caption, the bar (a slider code fills) and the count beside it. Returns
    the group, the bar and the count."""
    n = Node("Levels", rect((1, 0.5), pos=(right, 0), size=(420, 100), pivot=(1, 0.5)))
    n.add(Node("Caption", rect((0, 1), (1, 1), pos=(0, -18), size=(0, 36)),
               text("LEVELS DONE", 28, color=MUTED, bold=True)))
    slider = n.add(bar("Bar", 300, 26, ACCENT))
    slider.components[0]["anchoredPosition"] = [-50, -20]
    slider.components.append(lambda: {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 0,
                                      "interactable": False, "fillRect": slider.find("Fill").path})
    count = n.add(Node("Count", rect((1, 0.5), pos=(-40, -20), size=(100, 50)), text("0/10", 36, bold=True)))
    return n, slider, count


def dim_panel(name, motion):
    return Node(name, full(), image(None, "#000000B3", blocks=True), popup(motion), active=False)


def card(name, size, pos=(0, 0), motion=None, title=None, title_color=LIGHT):
    comps = [rect((0.5, 0.5), pos=pos, size=size), image("panel", CARD, sliced=True)]
    if motion:
        comps.append(popup(motion))
    n = Node(name, *comps, active=False if motion else None)
    if title:
        n.add(Node("Title", rect((0.5, 1), pos=(0, -40), size=(size[0] - 80, 110), pivot=(0.5, 1)),
                   text(title, 76, color=title_color, bold=True)))
    return n


def output_file(description, relative):
    """Where a generator writes: `relative` under the content folder its
    command line names with --content (default: the checkout's)."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--content", type=Path, default=Path(__file__).resolve().parents[2] / "content",
                        help="the content folder to write into (default: the checkout's)")
    return parser.parse_args().content / relative


def dump(value, indent=0):
    pad = "  " * indent
    flat = json.dumps(value, ensure_ascii=False)
    if len(flat) <= 116 or not isinstance(value, (dict, list)):
        return flat
    if isinstance(value, list):
        items = [pad + "  " + dump(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    items = [pad + "  " + json.dumps(k) + ": " + dump(v, indent + 1) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"


def write(path, root):
    """Writes a tree one object per line where it fits."""
    path.write_text(dump(root.json()) + "\n", encoding="utf-8")


def prop(template, name, position, scale, material, rotation=None):
    """A primitive of a screen's backdrop in one material."""
    p = {"template": "primitives/" + template, "name": name, "position": position}
    if rotation:
        p["rotation"] = rotation
    p["scale"] = scale
    p["overrides"] = [{"component": "MeshRenderer", "set": {"materials": [material]}}]
    return p
