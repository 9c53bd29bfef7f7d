#!/usr/bin/env python3
"""Writes the gameplay HUD template for a landscape phone (reference 1920x1080,
height-matched so 4:3 to 21:9 hold), every widget anchored to the corner or
edge it belongs to, clear of the banner (top centre) and the MREC (bottom
left), into content/templates/hud/GameplayHud.json:
  python3 tools/hud/gen_hud.py [--content DIR]"""
import argparse
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # runs from the checkout without leaving bytecode in it

parser = argparse.ArgumentParser(description=__doc__)
parser.add_argument("--content", type=Path, default=Path(__file__).resolve().parents[2] / "content",
                    help="the content folder to write into (default: the checkout's)")
OUTPUT = parser.parse_args().content / "templates" / "hud" / "GameplayHud.json"

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "ui"))
import widgets  # noqa: E402
import feedback_overlay  # noqa: E402
from widgets import (ACCENT, CARD, DARK, GOLD, LIGHT, MUTED, Node, Template, bar, card, dim_panel,  # noqa: E402
                     full, icon, image, label, popup, rect, text)
from options_panel import opener, options_panel  # noqa: E402

CONTROLLER = "GameController"

# The ad views, in HUD units (the canvas matches height: 1080 high): the
# banner hangs from the top centre, at most 137 deep (21:9); the MREC sits in
# the bottom left corner, at most 516 wide and 430 high (21:9), 390 wide at
# 4:3. Controls start below the one and right of or above the other.
BELOW_BANNER = 150
# The left thumb's controls hang from a point that moves right with the
# screen's width faster than the MREC grows: 0.11 of the width plus 260 clears
# it from 4:3 to 21:9.
LEFT_THUMB = (0.11, 0)
LEFT_THUMB_X = 260
BACK_KEY = {"type": "BackKey"}
# The HUD's own captions and numbers carry an outline besides their backing:
# they read on sand and snow even where a backing is faded or moved.
OUTLINE = 2
# Laid out inside the display's safe part, clear of a notch or rounded corners.
SAFE_AREA = {"type": "SafeArea"}


def call(op, component=CONTROLLER, target="", arg=None):
    return widgets.call(op, component, target, arg)


def button(*bindings, interactable=None):
    return widgets.button(CONTROLLER, *bindings, interactable=interactable)


def menu_button(name, anchor, center, size, sprite, caption, *bindings):
    return widgets.menu_button(name, anchor, center, size, sprite, caption, *bindings, controller=CONTROLLER)


def tint(role):
    """Colours its object's image or text with a role of the chosen palette."""
    return {"type": "PaletteTint", "role": role}


def round_control(name, anchor, center, diameter, sprite, caption, key=None, press=None,
                  active=None):
    """A round on-screen control holding a virtual key or a named button. Its
    icon shows inside and its caption under it; without an icon the caption
    goes inside."""
    comps = [rect(anchor, pos=center, size=(diameter, diameter)), image("circle", DARK)]
    comps.append({"type": "KeyButton", "key": key} if key else {"type": "KeyButton", "button": press})
    n = Node(name, *comps, active=active)
    n.add(Node("Ring", full(), image("ring", "#FFFFFF99")))
    if sprite:
        n.add(icon(sprite, diameter * 0.5))
        n.add(label(caption))
    else:
        n.add(Node("Caption", full(), text(caption, 21 if len(caption) > 4 else 26, bold=True, wrap=False)))
    return n


def movable(node, caption, mirror=None, follows=None):
    """Lets the layout editor move, resize and fade `node`; `mirror` is its
    (anchor, position) in the left-handed layout (where it is without one),
    `follows` the control whose place it shares (the editor moves them as one)."""
    anchor, pos = mirror or (node.components[0].get("anchorMin", [0.5, 0.5]),
                             node.components[0].get("anchoredPosition", [0, 0]))
    control = {"type": "HudControl", "caption": caption, "mirrorAnchor": list(anchor), "mirrorPosition": list(pos)}
    if follows:
        node.components.append(lambda: dict(control, follows=follows.path))
    else:
        node.components.append(control)
    return node


def left_of_mrec(x, y):
    """A place of the left thumb's, from the point right of the MREC (below)."""
    return LEFT_THUMB, (LEFT_THUMB_X + x, y)


# --- the tree --------------------------------------------------------------

root = Node("GameplayHud")
paths = {}  # UiManager field -> node


def header_strip(name, motion_from, fields):
    """Gold, cash and the level bar of a panel header; `fields` names the
    UiManager fields of (gold text, cash text, slider, level text)."""
    gold_field, cash_field, slider_field, level_field, pulse = fields
    n = Node(name, rect((0.5, 1), pos=(0, -BELOW_BANNER), size=(1400, 130), pivot=(0.5, 1)),
             image("panel", CARD, sliced=True), popup(motion_from), SAFE_AREA, active=False)
    gold = n.add(Node("Gold", rect((0, 0.5), pos=(60, 0), size=(380, 100), pivot=(0, 0.5))))
    gold.add(Node("Icon", rect((0, 0.5), pos=(40, 0), size=(80, 80)), image("coin")))
    gold_text = gold.add(Node("Amount", rect((0, 0), (1, 1), pos=(50, 0), size=(-100, 0)),
                              text("0", 52, color=GOLD, bold=True, align="MiddleLeft")))
    cash = n.add(Node("Cash", rect((0, 0.5), pos=(480, 0), size=(380, 100), pivot=(0, 0.5))))
    cash.add(Node("Icon", rect((0, 0.5), pos=(40, 0), size=(80, 80)), image("cash")))
    cash_text = cash.add(Node("Amount", rect((0, 0), (1, 1), pos=(50, 0), size=(-100, 0)),
                              text("0", 52, color="#7ED67F", bold=True, align="MiddleLeft")))
    if pulse:
        gold_text.components.append({"type": "Animator", "controller": "header_pulse"})
        cash_text.components.append({"type": "Animator", "controller": "header_pulse"})
    levels, slider, level_text = widgets.levels_done(-60)
    n.add(levels)
    paths[gold_field] = gold_text
    paths[cash_field] = cash_text
    paths[slider_field] = slider
    paths[level_field] = level_text
    return n


def result_rows(card, names, top):
    """Labelled count-up rows of a result card from `top` down; `names` are
    the UiManager fields of head shots, kills, gold and cash."""
    rows = [("HEADSHOTS", "crosshair"), ("KILLS", "bullet"), ("GOLD", "coin"), ("CASH", "cash")]
    for i, ((caption, sprite), field) in enumerate(zip(rows, names)):
        row = card.add(Node(caption.split()[0].capitalize(),
                            rect((0.5, 1), pos=(0, top - i * 66), size=(620, 62), pivot=(0.5, 1))))
        row.add(Node("Icon", rect((0, 0.5), pos=(35, 0), size=(56, 56)), image(sprite)))
        row.add(Node("Caption", rect((0, 0), (1, 1), pos=(40, 0), size=(-80, 0)),
                     text(caption, 40, color=MUTED, bold=True, align="MiddleLeft")))
        paths[field] = row.add(Node("Value", rect((0, 0), (1, 1)),
                                    text("0", 46, bold=True, align="MiddleRight")))


def footer(name, motion, buttons):
    """A row of buttons in the bottom right corner, clear of the MREC; each
    entry may end with more components for its button (BACK_KEY)."""
    width, gap = 310, 24
    n = Node(name, rect((1, 0), pos=(-32, 60), size=(len(buttons) * (width + gap) - gap, 120), pivot=(1, 0)),
             popup(motion), SAFE_AREA, active=False)
    for i, (bname, sprite, caption, op, *extra) in enumerate(buttons):
        b = n.add(menu_button(bname, (0, 0.5), (width / 2 + i * (width + gap), 0), (width, 120), sprite,
                              caption, call(op)))
        b.components.extend(extra)
    return n


# Scope overlay: under the fight HUD, over the world.
zoom = root.add(Node("ZoomOverlay", full(), active=False))
zoom.add(Node("Lens", rect((0.5, 0.5), size=(1080, 1080)), image("scope", "#000000E6")))
zoom.add(Node("LeftShade", rect((0, 0), (0.5, 1), size=(-540, 0), pivot=(0, 0.5)), image(None, "#000000E6")))
zoom.add(Node("RightShade", rect((0.5, 0), (1, 1), size=(-540, 0), pivot=(1, 0.5)), image(None, "#000000E6")))
paths["ForZoomImg"] = zoom

# The fight HUD.
hud = root.add(Node("GamePlay", full(), {"type": "PointerCapture"}, SAFE_AREA))
paths["GamePlayObj"] = hud
hud.add(Node("LookZone", full(), {"type": "LookZone"}))
crosshair = hud.add(Node("Crosshair", rect((0.5, 0.5), size=(72, 72)), image("crosshair", "#FFFFFFCC")))
feedback_overlay.add_marker(hud)

# The minimap: the level's walls and cover baked into a picture seen through
# the Map window, the enemies the player knows of as markers (soldiers dots,
# tanks squares, the objective a star), the player's arrow over them, and the
# "N" riding the rim as the map turns, or not (the MINIMAP option; MiniMapView).
minimap = hud.add(Node("MiniMap", rect((0, 1), pos=(32, -32), size=(300, 300), pivot=(0, 1)),
                       image("panel", "#0E121AB3", sliced=True)))
map_window = minimap.add(Node("Map", rect((0, 0), (1, 1), size=(-16, -16)), {"type": "PictureView"}))
map_markers = minimap.add(Node("Markers", full()))
map_arrow = minimap.add(Node("You", rect((0.5, 0.5), size=(40, 40)), {"type": "PictureView"}))
minimap.add(Node("Frame", full(), image("panel_outline", "#FFFFFFCC", sliced=True)))
map_north = minimap.add(Node("North", rect((0.5, 0.5), pos=(0, 126), size=(60, 40)),
                             text("N", 32, bold=True, outline=OUTLINE)))
minimap.add(Node("Caption", rect((0.5, 0), pos=(0, 26), size=(200, 36)),
                 text("MAP", 26, color=MUTED, bold=True, outline=OUTLINE)))
minimap.components.append(lambda: {
    "type": "MiniMapView", "map": map_window.path, "arrow": map_arrow.path, "markers": map_markers.path,
    "north": map_north.path, "soldierMarker": "circle", "objectiveMarker": "star",
    "wallColor": "#D9DEE6F2", "coverColor": "#A68B5BF2", "arrowColor": ACCENT, "objectiveColor": GOLD})
paths["MiniMapObj"] = minimap

health = hud.add(Node("Health", rect((0, 1), pos=(32, -352), size=(460, 110), pivot=(0, 1))))
health.add(Node("Heart", rect((0, 1), pos=(36, -36), size=(64, 64)), image("heart")))
health_bar = health.add(bar("Bar", 280, 40, "#E04848", filled_image=True))
health_bar.components[0].update({"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 0.5],
                                 "anchoredPosition": [90, -36]})
health_bar.find("Fill").components.append(tint("Health"))
# Captions and the number sit on dark backings, read on sand and snow alike.
health_number = health.add(Node("Number", rect((0, 1), pos=(378, -36), size=(82, 48), pivot=(0, 0.5)),
                                image("pill", DARK, sliced=True)))
health_number_text = health_number.add(Node("Text", full(), text("100", 34, bold=True, wrap=False, outline=OUTLINE)))
caption = health.add(Node("Caption", rect((0, 1), pos=(90, -82), size=(150, 36), pivot=(0, 0.5)),
                          image("pill", DARK, sliced=True)))
caption.add(Node("Text", full(), text("HEALTH", 26, color=MUTED, bold=True, wrap=False, outline=OUTLINE)))
paths["HealthImg"] = health_bar.find("Fill")
health.components.append(lambda: {"type": "HealthNumber", "bar": paths["HealthImg"].path,
                                  "number": health_number_text.path})

# Top centre, below the banner advertisement's place.
clock = hud.add(Node("Clock", rect((0.5, 1), pos=(0, -BELOW_BANNER), size=(280, 84), pivot=(0.5, 1)),
                     image("pill", DARK, sliced=True)))
paths["Timetxt"] = clock.add(Node("Time", full(), text("00:00", 58, bold=True, outline=OUTLINE)))
kills = hud.add(Node("Kills", rect((0.5, 1), pos=(0, -BELOW_BANNER - 96), size=(300, 64), pivot=(0.5, 1)),
                     image("pill", DARK, sliced=True)))
kills.add(Node("Caption", rect((0, 0), (0.5, 1), pos=(10, 0)),
               text("KILLS", 30, color=MUTED, bold=True, outline=OUTLINE)))
paths["Killstxt"] = kills.add(Node("Count", rect((0.5, 0), (1, 1), pos=(-10, 0)),
                                   text("0", 40, bold=True, outline=OUTLINE)))

TOP_RIGHT, BOTTOM_RIGHT = (1, 1), (1, 0)
pause = hud.add(movable(Node("PauseButton", rect(TOP_RIGHT, pos=(-92, -92), size=(120, 120)),
                             image("button", DARK, sliced=True), button(call("PauseGame")), BACK_KEY), "PAUSE"))
pause.add(icon("pause", 72))
pause.add(label("PAUSE", size=24))
hud.add(movable(round_control("NextWeapon", TOP_RIGHT, (-92, -250), 110, "next", "SWAP", key="N"), "SWAP"))
hud.add(movable(round_control("Inspect", TOP_RIGHT, (-92, -405), 110, None, "INSPECT", key="T"), "INSPECT"))
hud.add(movable(round_control("Holster", TOP_RIGHT, (-92, -525), 110, None, "HOLSTER", key="E"), "HOLSTER"))

ammo = hud.add(Node("Ammo", rect(BOTTOM_RIGHT, pos=(-32, 24), size=(420, 130), pivot=(1, 0)),
                    image("panel", DARK, sliced=True)))
ammo.add(Node("Icon", rect((0, 0), pos=(50, 44), size=(64, 64)), image("bullet", GOLD)))
paths["ammotxt"] = ammo.add(Node("Count", rect((0, 0), (1, 0), pos=(-24, 44), size=(-120, 80)),
                                 text("0", 64, bold=True, align="MiddleRight")))
paths["WeaponNametxt"] = ammo.add(Node("Weapon", rect((0, 1), (1, 1), pos=(0, -22), size=(-40, 40)),
                                       text("", 30, color=MUTED, bold=True, align="MiddleRight")))

guns = hud.add(Node("GunControls", full()))
paths["OtherWeapons"] = guns
# The right thumb's arc around the fire button, within 670 of the right edge
# so that it clears the left thumb's controls at 4:3, and out of the middle
# third of the screen (of its width and its height: the eyes' place) with a
# home bar's 40 below: under 320 high or within 480 of the right edge.
FIRE_AT = (-260, 330)
# Left-handed, the arc moves to the left thumb's place right of the MREC:
# the fire button low, jump, auto and reload beside it, aim above the MREC;
# the grenade goes up beside the knife, which moves up a row.
fire = guns.add(movable(round_control("Fire", BOTTOM_RIGHT, FIRE_AT, 240, "bullet", "FIRE", key="F"), "FIRE",
                        left_of_mrec(150, 190)))
aim = guns.add(movable(round_control("Aim", BOTTOM_RIGHT, (-510, 240), 150, "scope", "AIM", key="A"), "AIM",
                       left_of_mrec(-95, 550)))
# Shown while the scope is up: the ring lit and the word on the face.
aim_on = aim.add(Node("On", full(), image("ring", ACCENT), active=False))
aim_on.add(Node("Text", rect((0.5, 1), pos=(0, -26), size=(60, 26)),
                text("ON", 22, bold=True, wrap=False, outline=OUTLINE)))
guns.add(movable(round_control("Reload", BOTTOM_RIGHT, (-410, 560), 130, "reload", "RELOAD", key="W"), "RELOAD",
                 left_of_mrec(490, 110)))
auto = guns.add(movable(Node("AutoFire", rect(BOTTOM_RIGHT, pos=(-640, 100), size=(100, 100)),
                             image("autofire_off"), button(call("AutoFireAction"))), "AUTO", left_of_mrec(355, 270)))
auto.add(label("AUTO"))
paths["AutoShootBtn"] = auto

bomb = hud.add(Node("GrenadeControls", full(), active=False))
paths["Bomb"] = bomb
bomb.add(movable(round_control("Throw", BOTTOM_RIGHT, FIRE_AT, 240, "grenade", "THROW", key="G"), "THROW",
                 left_of_mrec(150, 190), follows=fire))

hud.add(movable(round_control("Jump", BOTTOM_RIGHT, (-270, 600), 130, "jump", "JUMP", press="Jump"), "JUMP",
                left_of_mrec(355, 110)))
hud.add(movable(round_control("Grenade", BOTTOM_RIGHT, (-420, 740), 120, "grenade", "GRENADE", key="G"), "GRENADE",
                (BOTTOM_RIGHT, (-420, 800))))
hud.add(movable(round_control("Knife", TOP_RIGHT, (-250, -260), 120, "knife", "KNIFE", key="K"), "KNIFE",
                (TOP_RIGHT, (-250, -200))))

# The left thumb's: the stick right of the MREC and low (the middle third
# starts 360 up), its fire button and run to the upper left, above the MREC
# (430 high at 21:9) and under the health caption.
STICK = 320


def left_thumb(x, y):
    return (LEFT_THUMB_X + x, y)


move = hud.add(Node("MoveControls", full(), active=False))
paths["Joystick"] = move
# Left-handed, they move to the right thumb's place: the stick clear of the
# middle third and the right column, run and its fire button above it.
stick = move.add(movable(Node("Stick", rect(LEFT_THUMB, pos=left_thumb(STICK / 2, STICK / 2), size=(STICK, STICK))),
                         "MOVE STICK", (BOTTOM_RIGHT, (-307, 330))))
stick_base = stick.add(Node("Base", rect((0.5, 0.5), size=(240, 240)), image("joystick_base")))
stick_knob = stick.add(Node("Knob", rect((0.5, 0.5), size=(112, 112)), image("joystick_knob")))
stick.components.append(lambda: {"type": "Joystick", "radius": 82, "base": stick_base.path,
                                 "knob": stick_knob.path})
move.add(movable(round_control("Run", LEFT_THUMB, left_thumb(-190, 520), 110, None, "RUN", key="R"), "RUN",
                 (BOTTOM_RIGHT, (-420, 580))))
paths["Joystick_fireBtn"] = hud.add(movable(
    round_control("StickFire", LEFT_THUMB, left_thumb(-30, 550), 150, "bullet", "FIRE", key="F",
                  active=False), "MOVING FIRE", (BOTTOM_RIGHT, (-250, 620))))
paths["FireBtn_InPlaceJs"] = hud.add(movable(
    round_control("InPlaceFire", LEFT_THUMB, left_thumb(STICK / 2, 180), 270, "bullet", "FIRE",
                  key="F", active=False), "STANDING FIRE", (BOTTOM_RIGHT, (-307, 330)), follows=stick))

# Full-screen overlays over the HUD.
paths["BulletHitImage"] = root.add(Node("HitFlash", full(), image(None, "#D0202059", enabled=False), tint("HitFlash")))
feedback_overlay.add_edges(root)
paths["BloodImg"] = root.add(Node("LowHealth", full(), image(None, "#5A0000A6", enabled=False), tint("LowHealth")))
transition = root.add(Node("Transition", full(), active=False))
transition.add(Node("Top", rect((0, 1), (1, 1), size=(0, 150), pivot=(0.5, 1)), image(None, "#000000")))
transition.add(Node("Bottom", rect((0, 0), (1, 0), size=(0, 150), pivot=(0.5, 0)), image(None, "#000000")))
paths["SceneChange"] = transition


def banner_text(name, value, color):
    n = Node(name, rect((0.5, 0.5), pos=(0, 260), size=(1400, 190)), image("pill", "#000000A6", sliced=True),
             active=False)
    n.add(Node("Text", full(), text(value, 120, color=color, bold=True, wrap=False)))
    return n


paths["Victory_txt"] = root.add(banner_text("VictoryText", "MISSION COMPLETE", "#FFD54A"))
paths["Collapsed_txt"] = root.add(banner_text("CollapsedText", "YOU COLLAPSED", "#FF6B6B"))

# Briefing.
briefing = root.add(Node("Briefing", full(), image(None, "#000000A6", blocks=True), popup("Top"),
                         {"type": "AudioSource"}, active=False))
paths["DescritonPanel"] = briefing
brief_card = briefing.add(card("Card", (1400, 760), title="MISSION BRIEFING", title_color=ACCENT))
story = brief_card.add(Node("Story", rect((0.5, 1), pos=(0, -170), size=(1240, 400), pivot=(0.5, 1)),
                            text("", 46, align="UpperLeft")))
ok = brief_card.add(menu_button("OkButton", (0.5, 0), (0, 100), (360, 120), "play", "OK", call("OkDes")))
ok.components[2]["interactable"] = False
briefing.components.append({"type": "TypingText", "txt": story.path, "OkBtn": ok.path, "click": "typing_click"})

# Countdown.
countdown = root.add(Node("Countdown", rect((0.5, 0.5), pos=(0, 80), size=(1400, 320)),
                          image("pill", "#000000A6", sliced=True), popup("Scale"), active=False))
paths["IntroCountDownPanel"] = countdown
paths["count_txt"] = countdown.add(Node("Count", full(), text("3", 220, bold=True, wrap=False)))

# Pause.
paused = root.add(dim_panel("Paused", "Scale"))
paths["PausedPanel"] = paused
paused.add(header_strip("Header", "Top", ("Goldtxt_pause", "Cashtxt_pause", "PLevelSlider_pause",
                                          "PLevelstxt_pause", False)))
paths["HeaderPausePanel"] = paused.find("Header")
pause_card = paused.add(card("Background", (900, 420), pos=(0, 40), motion="Scale", title="PAUSED"))
pause_card.add(Node("Hint", rect((0.5, 0.5), pos=(0, -10), size=(800, 80)),
                    text("The fight waits for you.", 42, color=MUTED)))
paths["BackgroundPausePanel"] = pause_card
options = options_panel(CONTROLLER, actions=[
    ("EditHud", "HUD LAYOUT", "EDIT", [widgets.call("Open", "HudLayoutEditor", "LayoutEditor")])])
pause_card.add(menu_button("Options", (0.5, 0), (0, 80), (360, 100), "gear", "OPTIONS", opener(options)))
paths["FooterPausePanel"] = paused.add(footer("Footer", "Bottom", [
    ("Resume", "play", "RESUME", "Resume", BACK_KEY), ("Restart", "restart", "RESTART", "Restart"),
    ("Home", "home", "HOME", "Home")]))

root.add(options)  # over the pause panel that opens it

# Continue offer and the no-connection notice.
offer = root.add(dim_panel("Continue", "Scale"))
paths["RetrivePanel"] = offer
offer_card = offer.add(card("Card", (1100, 600), pos=(0, 50), title="CONTINUE?"))
offer_card.add(Node("Body", rect((0.5, 1), pos=(0, -170), size=(940, 160), pivot=(0.5, 1)),
                    text("Watch a video to get back in the fight with full health.", 44, color=MUTED)))
offer_card.add(menu_button("ContinueButton", (0.5, 0), (-230, 110), (420, 120), "play", "CONTINUE",
                           call("Retrive")))
refuse = offer_card.add(menu_button("RefuseButton", (0.5, 0), (230, 110), (420, 120), "close", "NO THANKS",
                                    call("DontWannaRetrive")))
refuse.components[1]["color"] = "#9AA3B5"
refuse.components.append(BACK_KEY)

notice = root.add(Node("NoConnection", full(), image(None, "#000000B3", blocks=True), active=False))
paths["connectivitypanel"] = notice
notice_card = notice.add(card("Card", (1000, 460), title="NO CONNECTION"))
notice_card.add(Node("Body", rect((0.5, 1), pos=(0, -160), size=(880, 110), pivot=(0.5, 1)),
                     text("Connect to the internet and try again.", 42, color=MUTED)))
notice_card.add(menu_button("CloseButton", (0.5, 0), (0, 90), (320, 110), "close", "OK",
                            {"target": notice.path, "op": "SetActive", "arg": False})).components.append(BACK_KEY)

# Won panel.
won = root.add(dim_panel("Won", "Scale"))
paths["WonPanel"] = won
won.add(header_strip("Header", "Top", ("HEaderCoins_won", "HeaderCash_won", "LevelSlider_won",
                                       "Leveltxt_won", True)))
paths["won_header"] = won.find("Header")
# Between the header and the buttons.
RESULT_CARD = dict(size=(1100, 580), pos=(0, -45))
won_card = won.add(card("Card", RESULT_CARD["size"], pos=RESULT_CARD["pos"], motion="Scale", title="MISSION COMPLETE",
                        title_color="#FFD54A"))
paths["won_bg"] = won_card
stars = won_card.add(Node("Stars", rect((0.5, 1), pos=(0, -146), size=(700, 124), pivot=(0.5, 1))))
rating = stars.add(Node("Rating", rect((0, 0.5), pos=(90, 0), size=(180, 60)),
                        text("RATING", 34, color=MUTED, bold=True), active=False))
star_nodes = [rating]
for i in range(3):
    star_nodes.append(stars.add(Node("Star%d" % (i + 1), rect((0, 0.5), pos=(290 + i * 140, 0), size=(120, 120)),
                                     image("star"), active=False)))
result_rows(won_card, ["HeadShot_won", "Kills_won", "Coins_won", "Cash_won"], -280)
paths["Footer_won"] = won.add(Node("FooterBand", rect((0, 0), (1, 0), size=(0, 280), pivot=(0.5, 0)),
                                   image(None, "#0E121ACC")))
paths["won_footer_btns"] = won.add(footer("Buttons", "Bottom", [
    ("Next", "next", "NEXT", "Next"), ("Restart", "restart", "RESTART", "Restart"),
    ("Home", "home", "HOME", "Home")]))

# Lost panel.
lost = root.add(dim_panel("Lost", "Scale"))
paths["LosePanel"] = lost
lost.add(header_strip("Header", "Top", ("HEaderCoins_lose", "HeaderCash_lose", "LevelSlider_lose",
                                        "Leveltxt_lose", True)))
paths["HeaderLosePanel"] = lost.find("Header")
lost_card = lost.add(card("Card", RESULT_CARD["size"], pos=RESULT_CARD["pos"], motion="Scale", title="MISSION FAILED",
                          title_color="#FF6B6B"))
paths["BgLosePanel"] = lost_card
result_rows(lost_card, ["HeadShot_lose", "Kills_lose", "Coins_lose", "Cash_lose"], -280)
paths["FooterLosePanel"] = lost.add(footer("Buttons", "Bottom", [
    ("Restart", "restart", "RESTART", "Restart"), ("Home", "home", "HOME", "Home")]))

# The layout editor, over everything but the loading screen: a surface that
# takes every drag, and in the middle (the fight's controls stay clear of it)
# the chosen control's size and opacity and the editor's buttons.
EDITOR = "HudLayoutEditor"


def editor_call(op):
    return widgets.call(op, EDITOR, "LayoutEditor")


def editor_slider(name, top, caption, low, op):
    row = Node(name, rect((0.5, 1), pos=(0, top), size=(900, 60), pivot=(0.5, 1)))
    row.add(Node("Caption", rect((0, 0.5), pos=(0, 0), size=(260, 50), pivot=(0, 0.5)),
                 text(caption, 34, color=MUTED, bold=True, align="MiddleLeft")))
    slider = row.add(bar("Bar", 600, 34, ACCENT))
    slider.components[0].update({"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5]})
    slider.components.append(lambda: {"type": "Slider", "minValue": low, "maxValue": 1.6 if low > 0.5 else 1,
                                      "value": 1, "fillRect": slider.find("Fill").path,
                                      "onValueChanged": [editor_call(op)]})
    return row, slider


def layout_editor(parent, covers=(), shows=(), tapped=True):
    """The editor as the last child of `parent` (a template's root). `covers`
    fold away and `shows` show while it is open; `tapped`: its buttons sound
    the controller's tap (a root holding the controller)."""
    def editor_button(name, x, caption, op):
        press = button(editor_call(op)) if tapped else {"type": "Button", "onClick": [editor_call(op)]}
        b = Node(name, rect((0.5, 0), pos=(x, 75), size=(230, 90)), image("button", ACCENT, sliced=True), press)
        return b, b.add(Node("Caption", full(), text(caption, 34, color="#1E2430", bold=True, wrap=False)))

    editor = parent.add(Node("LayoutEditor", full(), active=False))
    surface = editor.add(Node("Surface", full(), image(None, "#0000004D", blocks=True), {"type": "DragSurface"}))
    editor_card = editor.add(card("Panel", (1040, 560), pos=(0, 20), title="HUD LAYOUT"))
    chosen = editor_card.add(Node("Chosen", rect((0.5, 1), pos=(0, -150), size=(940, 50), pivot=(0.5, 1)),
                                  text("", 36, color=ACCENT, bold=True)))
    size_row, size_slider = editor_slider("Size", -215, "SIZE", 0.6, "SizeChanged")
    fade_row, fade_slider = editor_slider("Opacity", -290, "OPACITY", 0.25, "OpacityChanged")
    editor_card.add(size_row)
    editor_card.add(fade_row)
    reason = editor_card.add(Node("Reason", rect((0.5, 0), pos=(0, 160), size=(940, 50)),
                                  text("", 32, color="#FF6B6B", bold=True)))
    grid_button, grid_caption = editor_button("Grid", -375, "GRID OFF", "ToggleGrid")
    editor_card.add(grid_button)
    editor_card.add(editor_button("Reset", -125, "RESET", "ResetLayout")[0])
    editor_card.add(editor_button("Cancel", 125, "CANCEL", "Cancel")[0]).components.append(BACK_KEY)
    editor_card.add(editor_button("Save", 375, "SAVE", "Save")[0])
    editor.components.append(lambda: {"type": EDITOR, "surface": surface.path, "size": size_slider.path,
                                      "opacity": fade_slider.path, "chosen": chosen.path, "reason": reason.path,
                                      "grid": grid_caption.path, "covers": [c.path for c in covers],
                                      "shows": [n.path for n in shows]})
    return editor


layout_editor(root, covers=[paused, options])

paths["LoadingPanel"] = root.add(Template("ui/LoadingPanel"))

# --- components of the root ------------------------------------------------

ui_manager = {"type": "UiManager"}
order = ["GamePlayObj", "MiniMapObj", "AutoShootBtn", "AutoShootOff", "AutoShootOn", "WeaponNametxt",
         "ammotxt", "Bomb", "OtherWeapons", "Timetxt", "Killstxt", "DescritonPanel", "IntroCountDownPanel",
         "count_txt", "RetrivePanel", "WonPanel", "won_header", "won_bg", "won_footer_btns", "LevelStars",
         "HEaderCoins_won", "HeaderCash_won", "Leveltxt_won", "LevelSlider_won", "HeadShot_won",
         "Kills_won", "Coins_won", "Cash_won", "Victory_txt", "Footer_won", "LosePanel",
         "HeaderLosePanel", "BgLosePanel", "FooterLosePanel", "HEaderCoins_lose", "HeaderCash_lose",
         "Leveltxt_lose", "LevelSlider_lose", "HeadShot_lose", "Kills_lose", "Coins_lose", "Cash_lose",
         "Collapsed_txt", "CountDownHigh", "CountDownLow", "PausedPanel", "HeaderPausePanel",
         "BackgroundPausePanel", "FooterPausePanel", "Goldtxt_pause", "Cashtxt_pause",
         "PLevelSlider_pause", "PLevelstxt_pause", "LoadingPanel", "BulletHitImage", "BloodImg",
         "HealthImg", "Joystick", "Joystick_fireBtn", "FireBtn_InPlaceJs", "SceneChange", "ForZoomImg",
         "connectivitypanel"]
assets = {"AutoShootOff": "autofire_off", "AutoShootOn": "autofire_on", "CountDownHigh": "beep_high",
          "CountDownLow": "beep_low",
          "LevelStars": [n.path for n in star_nodes]}
for field in order:
    if field in assets:
        ui_manager[field] = assets[field]
    else:
        ui_manager[field] = paths[field].path

root.components = [
    {"type": "Canvas", "matchWidthOrHeight": 1, "sortingOrder": 10},
    {"type": "AudioSource"},
    ui_manager,
    {"type": "GameController", "_FpsController": None},
    {"type": "AimAssist"},
    lambda: {"type": "ScopeView", "zoomOverlay": zoom.path, "crosshair": crosshair.path, "aimFace": aim.path,
             "aimMark": aim_on.path},
    {"type": "HudLayout"},
]


# --- writing ---------------------------------------------------------------

widgets.write(OUTPUT, root)


# --- the layout editor's preview, for the main menu -----------------------
# The fight HUD's look without its behaviour (pictures, texts and where the
# controls are), on a canvas of its own over the menu, with the editor.
SHOWN_IN_PREVIEW = {"UiRect", "Image", "Text", "HudControl", "SafeArea"}


def look_of(node):
    copy = Node(node.name, active=node.active, scale=node.scale)
    for c in node.components:
        value = c() if callable(c) else c
        if value["type"] in SHOWN_IN_PREVIEW:
            copy.components.append(value)
    for child in node.children:
        copy.add(look_of(child))
    return copy


preview = Node("HudLayoutPreview")
backdrop = preview.add(Node("Backdrop", full(), image(None, "#3A4150"), active=False))
preview_hud = preview.add(look_of(hud))
preview_hud.active = False
preview_hud.find("MoveControls").active = True
preview_hud.find("StickFire").active = True
layout_editor(preview, shows=[backdrop, preview_hud], tapped=False)
preview.components = [{"type": "Canvas", "matchWidthOrHeight": 1, "sortingOrder": 40}, {"type": "HudLayout"}]
widgets.write(OUTPUT.with_name("HudLayoutPreview.json"), preview)
