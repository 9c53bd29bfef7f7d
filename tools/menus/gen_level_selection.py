#!/usr/bin/env python3
"""Writes the mode and level selection scene for a landscape phone (reference
1920x1080, height-matched so 4:3 to 21:9 hold) into
content/scenes/LevelSelection.json: a diorama of both modes behind the
screen, the balance header, the mode panel, one level panel per mode, the
unlock, top-up and no-connection dialogs and the loading panel.
  python3 tools/menus/gen_level_selection.py [--content DIR]

The free unlock belongs to one level, the one the controller's
SelectedLevelNumber names: the lock of that level in each mode is a button
("UNLOCK FREE") that opens the unlock confirmation."""
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # runs from the checkout without leaving bytecode in it
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "ui"))
import widgets  # noqa: E402
from widgets import (ACCENT, CARD, GOLD, LIGHT, MUTED, Node, Raw, Template, card, dim_panel, full, image,  # noqa: E402
                     popup, prop, rect, text)

OUTPUT = widgets.output_file(__doc__, "scenes/LevelSelection.json")

CONTROLLER = "LevelSelectionController"
CANVAS = "Canvas"
MODES = [("Dust", "DUST", "DESERT COMPOUND", "#D9B77A"), ("Frost", "FROST", "SNOWY FOREST BASE", "#A9C8E8")]
LEVELS_PER_MODE = 5
FREE_UNLOCK_LEVEL = 1
NEXT_SCENE = "GunSelection"
BACK_SCENE = "MainMenu"


def call(op, arg=None):
    """An operation of the screen's controller, on the canvas object."""
    return widgets.call(op, CONTROLLER, CANVAS, arg)


def toggle(panel):
    return widgets.call("Toggle", "PopupPanel", panel.path)


def button(*bindings):
    return widgets.button(CONTROLLER, *bindings, controller_at=CANVAS)


def menu_button(name, anchor, center, size, sprite, caption, *bindings):
    return widgets.menu_button(name, anchor, center, size, sprite, caption, *bindings, controller=CONTROLLER,
                               controller_at=CANVAS)


def continue_button(name, anchor, center, sprite, caption, *bindings):
    return menu_button(name, anchor, center, (360, 120), sprite, caption, *bindings)


BACK_KEY = {"type": "BackKey"}


def back_button(*bindings):
    """Top left, clear of the banner's place even on a 4:3 screen; the back key presses it."""
    n = menu_button("Back", (0, 1), (160, -80), (260, 110), "back", "BACK", *bindings)
    n.components.append(BACK_KEY)
    return n


def message_card(size, message):
    """A dialog card whose first child is its message label."""
    c = card("Card", size, pos=(0, 20))
    c.add(Node("Message", rect((0.5, 1), pos=(0, -60), size=(size[0] - 100, 170), pivot=(0.5, 1)),
               text(message, 44, bold=True)))
    return c


def dialog(name, title, body, buttons):
    """A dim panel with a titled card, a line of text and a row of buttons."""
    panel = dim_panel(name, "Scale")
    c = panel.add(card("Card", (1000, 400), pos=(0, 20), title=title))
    c.add(Node("Body", rect((0.5, 1), pos=(0, -160), size=(880, 90), pivot=(0.5, 1)), text(body, 40, color=MUTED)))
    add_button_row(c, buttons)
    return panel


def add_button_row(parent, buttons):
    """Buttons along a card's foot; the last one dismisses it, so the back key presses it."""
    width = 380
    start = -(len(buttons) - 1) * (width + 40) / 2
    for i, (name, sprite, caption, bindings) in enumerate(buttons):
        b = parent.add(menu_button(name, (0.5, 0), (start + i * (width + 40), 90), (width, 110), sprite, caption,
                                   *bindings))
        if i == len(buttons) - 1:
            b.components.append(BACK_KEY)


# --- the diorama -------------------------------------------------------------

diorama = [
    {"template": "services/SoundManager"},
    {"name": "Environment", "components": [
        {"type": "Environment", "ambientSkyColor": "#5A6A80", "ambientGroundColor": "#5A4E40", "fog": True,
         "fogColor": "#C9C4B8", "fogStartDistance": 18, "fogEndDistance": 80,
         "skyTopColor": "#6A90BE", "skyHorizonColor": "#DCD6C8"}]},
    {"name": "Sun", "rotation": [40, -20, 0],
     "components": [{"type": "Light", "lightType": "Directional", "color": "#FFE8C8", "intensity": 0.9}]},
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 2.6, -10], "rotation": [9, 0, 0],
     "components": [{"type": "Camera", "fieldOfView": 55, "clearFlags": "Skybox"}, {"type": "AudioListener"}]},
    {"name": "Dust Corner", "position": [-5, 0, 0], "children": [
        prop("Plane", "Ground", [0, 0, 2], [1, 1, 3], "Sand"),
        prop("Cube", "Wall", [0, 1.4, 9], [9, 2.8, 0.6], "Ochre Wall"),
        prop("Cube", "Crate A", [-2.5, 0.6, 3], [1.2, 1.2, 1.2], "Crate Wood", [0, 15, 0]),
        prop("Cube", "Crate B", [-1.4, 0.45, 4.2], [0.9, 0.9, 0.9], "Crate Wood", [0, -12, 0]),
        prop("Cube", "Sandbags", [1.6, 0.35, 2.4], [2.8, 0.7, 0.9], "Sandbag"),
        prop("Cube", "Tower", [3, 3, 7.5], [1.6, 6, 1.6], "Tower Timber")]},
    {"name": "Frost Corner", "position": [5, 0, 0], "children": [
        prop("Plane", "Ground", [0, 0, 2], [1, 1, 3], "Snow"),
        prop("Cube", "Road", [0.5, 0.01, 4], [2.2, 0.02, 20], "Road Ice"),
        prop("Cylinder", "Pine Trunk", [3, 0.8, 6], [0.35, 0.8, 0.35], "Pine Trunk"),
        prop("Cylinder", "Pine", [3, 3, 6], [2.2, 1.6, 2.2], "Pine"),
        prop("Cylinder", "Pine Trunk B", [-2.2, 0.8, 8], [0.35, 0.8, 0.35], "Pine Trunk"),
        prop("Cylinder", "Pine B", [-2.2, 3, 8], [2, 1.5, 2], "Pine"),
        prop("Cube", "Hut", [-1, 1.1, 4.5], [2.4, 2.2, 2], "Timber", [0, -20, 0]),
        prop("Cylinder", "Fuel Barrel", [1.8, 0.6, 2.5], [0.7, 0.6, 0.7], "Barrel Red")]},
]

# --- the screen --------------------------------------------------------------

scene = Node("scene")
for value in diorama:
    scene.add(Raw(value))
canvas = scene.add(Node(CANVAS))
fields = {}

# Balances and progress, under the banner's place.
header = canvas.add(Node("Header", rect((0.5, 1), pos=(0, -160), size=(1380, 110), pivot=(0.5, 1)),
                         image("panel", CARD, sliced=True)))


def balance(name, x, sprite, color, op):
    group = header.add(Node(name, rect((0, 0.5), pos=(x, 0), size=(400, 90), pivot=(0, 0.5))))
    group.add(Node("Icon", rect((0, 0.5), pos=(40, 0), size=(72, 72)), image(sprite)))
    amount = group.add(Node("Amount", rect((0, 0), (1, 1), pos=(10, 0), size=(-200, 0)),
                            text("0", 50, color=color, bold=True, align="MiddleLeft")))
    more = group.add(Node("More", rect((1, 0.5), pos=(-50, 0), size=(84, 84)), image("button", ACCENT, sliced=True),
                          button(call(op))))
    more.add(Node("Icon", rect((0.5, 0.5), size=(48, 48)), image("plus", "#1E2430")))
    return amount


fields["Scoretxt"] = balance("Cash", 30, "cash", "#7ED67F", "CashPanelUI")
fields["GoldTxt"] = balance("Gold", 470, "coin", GOLD, "GoldPanelUI")
progress, fields["LevelSlider"], fields["Levelstxt"] = widgets.levels_done(-30)
header.add(progress)

BOTTOM_RIGHT, BOTTOM = (1, 0), (0.5, 0)
CONTINUE_PLACE = (-220, 100)


def screen_title(value):
    return Node("Title", rect((0.5, 0.5), pos=(0, 225), size=(1200, 70)), text(value, 56, bold=True))


# The mode panel, showing first.
mode_panel = canvas.add(Node("ModePanel", full(), popup("Left")))
fields["ModePanel"] = mode_panel
mode_panel.add(screen_title("CHOOSE A MODE"))
modes = mode_panel.add(Node("Modes", full()))
fields["ModesObj"] = []
for index, (name, caption, blurb, tint) in enumerate(MODES):
    mode = modes.add(Node(name, rect((0.5, 0.5), pos=((index * 2 - 1) * 300, 10), size=(540, 340)),
                          image("panel", CARD, sliced=True), button(call("ModeSelection", index))))
    mode.add(Node("Highlight", rect((0, 0), (1, 1), size=(16, 16)), image("panel_outline", ACCENT, sliced=True),
                  active=False))
    mode.add(Node("Band", rect((0, 1), (1, 1), pos=(0, -45), size=(-40, 60)), image("panel", tint, sliced=True)))
    mode.add(Node("Caption", rect((0.5, 0.5), pos=(0, 5), size=(480, 110)), text(caption, 96, bold=True)))
    mode.add(Node("Blurb", rect((0.5, 0), pos=(0, 60), size=(480, 50)), text(blurb, 32, color=MUTED, bold=True)))
    fields["ModesObj"].append(mode)
mode_panel.add(back_button(call("BackButtonCLicked"), call("SceneChange", BACK_SCENE)))
mode_panel.add(continue_button("Next", BOTTOM_RIGHT, CONTINUE_PLACE, "next", "NEXT", call("NextButton"),
                               call("MoveToLevels")))

# One level panel per mode, hidden until the mode panel moves on.
fields["Levels"] = []
fields["HighlighterObj"] = []
unlock_buttons = []
for name, caption, _, _ in MODES:
    panel = canvas.add(Node("Levels" + name, full(), popup("Right"), active=False))
    levels_card = panel.add(Node("Card", rect((0.5, 0.5), pos=(0, 10), size=(1340, 340)),
                                 image("panel", CARD, sliced=True)))
    row = levels_card.add(Node("Buttons", full()))
    for level in range(LEVELS_PER_MODE):
        number = str(level + 1)
        entry = row.add(Node("Level" + number, rect((0.5, 0.5), pos=((level - 2) * 260, 0), size=(230, 230)),
                             image("button", ACCENT, sliced=True), button(call("SelectLevel", level))))
        # A strip under the number: the lock, and on the free level the control that unlocks it.
        lock = entry.add(Node("Lock", rect((0, 0), (1, 0), pos=(0, 40), size=(-16, 64)),
                              image("pill", "#141922E6", sliced=True)))
        lock.add(Node("Icon", rect((0, 0.5), pos=(30, 0), size=(40, 40)), image("lock", LIGHT)))
        if level == FREE_UNLOCK_LEVEL:
            lock.components.append(button(call("UnlockConfirmationPanel", level)))
            unlock_buttons.append(lock)
            lock.add(Node("Caption", rect((0, 0), (1, 1), pos=(22, 0), size=(-56, 0)),
                          text("UNLOCK FREE", 22, color=GOLD, bold=True, wrap=False)))
        entry.add(Node("Highlight", rect((0, 0), (1, 1), size=(20, 20)),
                       image("panel_outline", LIGHT, sliced=True), active=False))
        entry.add(Node("Caption", rect((0.5, 1), pos=(0, -20), size=(200, 110), pivot=(0.5, 1)),
                       text(number, 90, color="#1E2430", bold=True)))
    panel.add(screen_title(caption + " \u00b7 CHOOSE A LEVEL"))
    panel.add(back_button(call("MoveToMode")))
    fields["Levels"].append(panel)
    fields["HighlighterObj"].append(row)

# The level panels' continue, shown once a level is picked.
select = canvas.add(continue_button("Select", BOTTOM, (0, 100), "play", "SELECT", call("SceneChange", NEXT_SCENE)))
select.active = False
fields["Slectbtn"] = select

# Dialogs over everything.
unlock = canvas.add(dim_panel("UnlockLevel", "Scale"))
unlock.add(message_card((1000, 400), "DO YOU WANT TO UNLOCK LEVEL 2?"))
add_button_row(unlock.find("Card"), [("Yes", "play", "UNLOCK", [call("CurrentLevelUnlock")]),
                                     ("No", "close", "NOT NOW", [toggle(unlock)])])
fields["UnlockThisLevelPanel"] = unlock
for lock in unlock_buttons:
    lock.components[-1]["onClick"].append(toggle(unlock))

congrats = canvas.add(dim_panel("Congrats", "Scale"))
congrats.add(message_card((1000, 400), "Congrets You Unlock The Level2"))
add_button_row(congrats.find("Card"), [("Ok", "play", "OK", [toggle(congrats)])])
fields["CongretsPanel"] = congrats

for field, name, title, body, op in (
        ("CashPanel", "MoreCash", "MORE CASH", "Watch a short video to get 50 cash.", "AddCashRewarded"),
        ("GoldPanel", "MoreGold", "MORE GOLD", "Watch a short video to get 20 gold.", "AddGoldRewarded")):
    panel = canvas.add(dialog(name, title, body, [("Watch", "play", "WATCH", [call(op)]),
                                                  ("Close", "close", "CLOSE", [call(field + "UI")])]))
    fields[field] = panel

notice = canvas.add(dialog("NoConnection", "NO CONNECTION", "Connect to the internet and try again.", []))
add_button_row(notice.find("Card"), [("Ok", "close", "OK", [toggle(notice)])])
fields["InternetConnectivityPanel"] = notice

fields["LoadingObj"] = canvas.add(Template("ui/LoadingPanel"))

# --- the canvas's components ---------------------------------------------------

order = ["ModePanel", "ModesObj", "Levels", "HighlighterObj", "CongretsPanel", "UnlockThisLevelPanel",
         "LoadingObj", "CashPanel", "GoldPanel", "Scoretxt", "GoldTxt", "LevelSlider", "Levelstxt", "Slectbtn",
         "SelectedLevelNumber", "InternetConnectivityPanel", "congrets", "alert", "swap"]
assets = {"SelectedLevelNumber": FREE_UNLOCK_LEVEL, "congrets": "congrats_jingle", "alert": "beep_low",
          "swap": "panel_swap"}


def controller():
    c = {"type": CONTROLLER}
    for field in order:
        if field in assets:
            c[field] = assets[field]
        elif isinstance(fields[field], list):
            c[field] = [n.path for n in fields[field]]
        else:
            c[field] = fields[field].path
    return c


canvas.components = [{"type": "Canvas", "matchWidthOrHeight": 1}, {"type": "AudioSource"}, controller]


OUTPUT.write_text(widgets.dump({"objects": [child.json() for child in scene.children]}) + "\n", encoding="utf-8")
