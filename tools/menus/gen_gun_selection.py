#!/usr/bin/env python3
"""Writes the gun screen, content/scenes/GunSelection.json: the guns of
tools/weapons/arsenal.py turning on a dark stage, their rows, bars and skins,
the buy and top-up panels, for a landscape phone (reference 1920x1080,
height-matched; corner widgets keep the banner and MREC places clear):
  python3 tools/menus/gen_gun_selection.py [--content DIR]"""
import copy
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # runs from the checkout without leaving bytecode in it

TOOLS = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(TOOLS / "ui"))
sys.path.insert(0, str(TOOLS / "weapons"))
import widgets  # noqa: E402
from arsenal import GUNS, METAL, SKINS, part, skin_materials  # noqa: E402
from widgets import (ACCENT, CARD, DARK, GOLD, MUTED, Node, Template, bar, card, dim_panel, full,  # noqa: E402
                     image, rect, text)

OUTPUT = widgets.output_file(__doc__, "scenes/GunSelection.json")

CONTROLLER = "GunSelectionController"
SCREEN = "Canvas"  # the root object that carries the controller
SKIN_SPRITES = ["skin_" + name.lower().replace(" ", "_") for name, _ in SKINS]
CASH_GREEN = "#7ED67F"


def path(node):
    """A node's place in the scene: its root's name, then the path below it."""
    return SCREEN + ("/" + node.path if node.path else "")


def call(op, arg=None):
    return widgets.call(op, CONTROLLER, SCREEN, arg)


def toggle(node):
    return widgets.call("Toggle", "PopupPanel", path(node))


def button(*bindings):
    return widgets.button(CONTROLLER, *bindings, controller_at=SCREEN)


def menu_button(name, anchor, center, size, sprite, caption, *bindings):
    return widgets.menu_button(name, anchor, center, size, sprite, caption, *bindings, controller=CONTROLLER,
                               controller_at=SCREEN)


# --- the canvas --------------------------------------------------------------

root = Node(SCREEN)
fields = {}  # GunSelectionController field -> node or list of nodes
TOP_LEFT, TOP_RIGHT, BOTTOM_RIGHT = (0, 1), (1, 1), (1, 0)

back = root.add(Node("BackButton", rect(TOP_LEFT, pos=(79, -79), size=(110, 110)),
                     image("button", DARK, sliced=True),
                     button(call("BackButtonClicked"), call("Nextscene", "LevelSelection")), {"type": "BackKey"}))
back.add(widgets.icon("arrow_left", 64))
back.add(widgets.label("BACK", size=24))

progress = root.add(Node("Progress", rect(TOP_LEFT, pos=(24, -200), size=(280, 96), pivot=(0, 1)),
                         image("pill", DARK, sliced=True)))
progress.add(Node("Caption", rect((0, 1), (1, 1), pos=(0, -20), size=(0, 32)),
                  text("LEVELS DONE", 24, color=MUTED, bold=True)))
level_bar = progress.add(bar("Bar", 150, 22, ACCENT))
level_bar.components[0]["anchoredPosition"] = [-40, -16]
level_bar.components.append(lambda: {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 0,
                                     "interactable": False, "fillRect": path(level_bar.find("Fill"))})
fields["LevelSlider"] = level_bar
fields["Levelstxt"] = progress.add(Node("Count", rect((1, 0.5), pos=(-52, -16), size=(90, 40)),
                                        text("0/10", 30, bold=True)))


def balance(name, y, sprite, color, op):
    n = root.add(Node(name, rect(TOP_RIGHT, pos=(-24, y), size=(280, 84), pivot=(1, 1)),
                      image("pill", DARK, sliced=True)))
    n.add(Node("Icon", rect((0, 0.5), pos=(44, 0), size=(60, 60)), image(sprite)))
    amount = n.add(Node("Amount", rect((0, 0), (1, 1), pos=(-4, 0), size=(-168, 0)),
                        text("0", 40, color=color, bold=True, align="MiddleLeft")))
    more = n.add(Node("More", rect((1, 0.5), pos=(-42, 0), size=(64, 64)), image("circle", ACCENT),
                      button(call(op))))
    more.add(Node("Plus", full(), text("+", 48, color="#1E2430", bold=True)))
    return amount


fields["Cashtxt"] = balance("Cash", -24, "cash", CASH_GREEN, "CashPanelUI")
fields["Goldtxt"] = balance("Gold", -120, "coin", GOLD, "GoldPanelUI")

fields["GunNametxt"] = root.add(Node("GunName", rect((0.5, 1), pos=(0, -160), size=(800, 90), pivot=(0.5, 1)),
                                     text("", 64, bold=True, wrap=False)))

# Scope, fire and range.
stats = root.add(Node("Stats", rect(BOTTOM_RIGHT, pos=(-400, 30), size=(600, 230), pivot=(1, 0)),
                      image("panel", CARD, sliced=True)))
for i, (caption, filler, label) in enumerate([("SCOPE", "ScopeFiller", "Scopetxt"), ("FIRE", "FireFiller", "Firetxt"),
                                               ("RANGE", "RangeFiller", "Rangetxt")]):
    row = stats.add(Node(caption.capitalize(), rect((0.5, 1), pos=(0, -45 - i * 70), size=(560, 60))))
    row.add(Node("Caption", rect((0, 0.5), pos=(70, 0), size=(140, 50)),
                 text(caption, 30, color=MUTED, bold=True, align="MiddleLeft")))
    track = row.add(bar("Bar", 280, 28, ACCENT, filled_image=True))
    track.components[0]["anchoredPosition"] = [20, 0]
    track.find("Fill").components[1]["fillAmount"] = 0
    fields[filler] = track.find("Fill")
    fields[label] = row.add(Node("Percent", rect((1, 0.5), pos=(-50, 0), size=(100, 50)),
                                 text("0%", 30, bold=True, align="MiddleRight")))

# The price tag and the one place for SELECT, BUY and BUY SKIN (never two at once).
price = root.add(Node("Price", rect(BOTTOM_RIGHT, pos=(-30, 160), size=(340, 80), pivot=(1, 0)),
                      image("pill", DARK, sliced=True), active=False))
price.add(Node("Amount", rect((0, 0), (1, 1), pos=(30, 0), size=(-80, 0)),
               text("0", 44, color=CASH_GREEN, bold=True)))
price.add(Node("Icon", rect((0, 0.5), pos=(50, 0), size=(56, 56)), image("cash")))
fields["Price"] = price


def slot_button(name, sprite, caption, *bindings, shown=True):
    """A button in the screen's one continue-or-buy place; the focus starts on it."""
    b = root.add(menu_button(name, BOTTOM_RIGHT, (-200, 90), (340, 120), sprite, caption, *bindings))
    b.components.append({"type": "DefaultFocus"})
    if not shown:
        b.active = False
    return b


fields["Select"] = slot_button("Select", "play", "SELECT", call("SelectButtonClicked"), call("Nextscene", "GamePlay"))
fields["Buy"] = slot_button("Buy", "cash", "BUY", call("BuyBtn"), shown=False)
fields["BuySkinBtn"] = slot_button("BuySkin", "coin", "BUY SKIN", call("SkinBuyBtn"), shown=False)

# The skin column of an owned gun.
skins = root.add(Node("Skins", rect((1, 0.5), pos=(-124, 40), size=(200, 540)), image("panel", CARD, sliced=True),
                      widgets.popup("Right"), active=False))
fields["SkinSelectionPanel"] = skins
skins.add(Node("Title", rect((0.5, 1), pos=(0, -30), size=(180, 40)), text("SKINS", 30, color=MUTED, bold=True)))
for key in ("Materialbtn", "SkinsHighligher", "PriceBg", "Lockimg", "Pricetxt", "skin_img"):
    fields[key] = []
for s, (name, gold) in enumerate(SKINS):
    slot = skins.add(Node("Skin%d" % s, rect((0.5, 1), pos=(0, -140 - s * 160), size=(150, 150)),
                          image(SKIN_SPRITES[s]), button(call("material_selection", s))))
    fields["Materialbtn"].append(slot)
    fields["skin_img"].append(slot)
    fields["SkinsHighligher"].append(slot.add(Node("Highlight", rect((0.5, 0.5), size=(170, 170)),
                                                   image("panel_outline", ACCENT, sliced=True), active=s == 0)))
    slot.add(Node("Name", rect((0, 1), (1, 1), pos=(0, -16), size=(0, 26)),
                  image(None, "#000000A6")))
    slot.find("Name").add(Node("Text", full(), text(name.upper(), 18, bold=True, wrap=False)))
    fields["Lockimg"].append(slot.add(Node("Lock", rect((0.5, 0.5), pos=(0, 8), size=(60, 60)),
                                           image("lock", "#FFFFFFE6"))))
    tag = slot.add(Node("Price", rect((0.5, 0), pos=(0, 22), size=(130, 40)), image("pill", DARK, sliced=True)))
    tag.add(Node("Icon", rect((0, 0.5), pos=(24, 0), size=(30, 30)), image("coin")))
    fields["PriceBg"].append(tag)
    fields["Pricetxt"].append(tag.add(Node("Amount", rect((0, 0), (1, 1), pos=(18, 0), size=(-40, 0)),
                                           text(str(gold), 26, color=GOLD, bold=True))))


# --- panels over the screen ---------------------------------------------------

def notice(name, field, title, body, buttons, title_color=widgets.LIGHT, closable=False):
    """A dim modal with a card: `buttons` are (name, sprite, caption, bindings);
    a closable one also has a close mark in its corner."""
    panel = root.add(dim_panel(name, "Scale"))
    fields[field] = panel
    # Raised off the centre: the buttons stay above the MREC at 4:3.
    c = panel.add(card("Card", (1000, 520), pos=(0, 60), title=title, title_color=title_color))
    if closable:
        c.add(Node("Close", rect((1, 1), pos=(-60, -60), size=(80, 80)), image("close", MUTED),
                   button(toggle(panel)), {"type": "BackKey"}))
    c.add(Node("Body", rect((0.5, 1), pos=(0, -160), size=(880, 130), pivot=(0.5, 1)),
               text(body, 40, color=MUTED)))
    width = 380 if len(buttons) > 1 else 320
    start = -(len(buttons) - 1) * (width + 40) / 2
    for i, (bname, sprite, caption, bindings) in enumerate(buttons):
        b = c.add(menu_button(bname, (0.5, 0), (start + i * (width + 40), 100), (width, 120), sprite, caption,
                              *bindings(panel)))
        if i == 0:
            b.components.append({"type": "DefaultFocus"})
        # The back key dismisses: the last button closes the notice, unless a close mark does.
        if i == len(buttons) - 1 and not closable:
            b.components.append({"type": "BackKey"})
    return panel


def close(panel):
    return [toggle(panel)]


notice("CashPanel", "Cashpanel", "MORE CASH", "Watch a video to top up your cash.", [
    ("Small", "play", "+50 CASH", lambda p: [call("AddCashRewarded")]),
    ("Large", "play", "+100 CASH", lambda p: [call("AddCash", 100)])], closable=True)
notice("GoldPanel", "GoldPanel", "MORE GOLD", "Watch a video to top up your gold.", [
    ("Small", "play", "+20 GOLD", lambda p: [call("AddGoldRewarded")]),
    ("Large", "play", "+50 GOLD", lambda p: [call("AddGold", 50)])], closable=True)
def confirmation(name, field, thing, currency, sprite, accept):
    notice(name, field, "BUY THIS %s?" % thing, "The price comes out of your %s." % currency, [
        ("Confirm", sprite, "BUY", accept), ("Cancel", "close", "CANCEL", close)])


def shortage(name, field, currency, sprite, panel_op):
    notice(name, field, "NOT ENOUGH " + currency, "Win levels or watch a video for more.", [
        ("Get" + currency.capitalize(), sprite, "GET " + currency, lambda p: [toggle(p), call(panel_op)]),
        ("Ok", "close", "OK", close)], title_color="#FF6B6B")


def purchase_made(name, field, title, body):
    notice(name, field, title, body, [("Ok", "play", "OK", close)], title_color="#FFD54A")


confirmation("GunConfirmation", "BuytheCurrentWeapon", "GUN", "cash", "cash",
             lambda p: [call("BuyingConfirmation"), toggle(p)])
shortage("NotEnoughCash", "YouDonotHaveEnoughCash", "CASH", "cash", "CashPanelUI")
purchase_made("GunBought", "CongretssPanel", "CONGRATULATIONS", "The gun is yours: it goes with you into every fight.")
# The skin's accept closes its own panel.
confirmation("SkinConfirmation", "_DoYouWantToBuyCurrentSkin", "SKIN", "gold", "coin",
             lambda p: [call("MaterialBuyBtn")])
shortage("NotEnoughGold", "_nothaveenoughGold", "GOLD", "coin", "GoldPanelUI")
purchase_made("SkinBought", "_CongretsPanel", "NEW SKIN", "Your gun wears it from the next fight on.")
notice("NoConnection", "InternetConnectivityPanel", "NO CONNECTION", "Connect to the internet and try again.",
       [("Ok", "close", "OK", close)])

fields["LoaidngObj"] = root.add(Template("ui/LoadingPanel"))


# --- the stage: one turning model per gun, in gun order --------------------------

def model_parts(gun):
    """The weapon's model without hands, effects or rig, on the default layer."""
    def plain(p):
        p = copy.deepcopy(p)
        p.pop("layer", None)
        return p
    body = [part(n, mesh, gun["name"] + " " + SKINS[0][0], p, s, rot) for (n, mesh, p, s, rot) in gun["skin_parts"]]
    body += [part(n, mesh, METAL, p, s, rot) for (n, mesh, p, s, rot) in gun["metal_parts"]]
    return ({"name": "Body", "children": [plain(p) for p in body]},
            {"name": "Magazine", "children": [plain(p) for p in gun["magazine"]]})


def arrows(i):
    """Previous and next, shown with gun i's model."""
    count = len(GUNS)
    ui = Node("Arrows")
    for name, sprite, x, target in (("Previous", "arrow_left", -420, (i - 1) % count),
                                    ("Next", "arrow_right", 420, (i + 1) % count)):
        b = ui.add(Node(name, rect((0.5, 0.5), pos=(x, 40), size=(130, 130)), image("circle", DARK),
                        button(call("PreviewWeapons", target))))
        b.add(widgets.icon(sprite, 80))
    out = ui.json()
    # Under the screen's canvas, so that its modal panels cover the arrows too.
    out["components"] = [{"type": "Canvas", "matchWidthOrHeight": 1, "sortingOrder": -1}]
    return out


guns = {"name": "Guns", "children": []}
materials = []
for i, gun in enumerate(GUNS):
    body, magazine = model_parts(gun)
    model = "Guns/%s/Model" % gun["name"]
    skinned = [model + "/" + holder["name"] + "/" + p["name"] for holder in (body, magazine)
               for p in holder["children"] if p["components"][0]["materials"] == [skin_materials(gun)[0]]]
    guns["children"].append({"name": gun["name"], "active": False, "children": [
        {"name": "Model", "rotation": [0, -60, 0], "components": [{"type": "Rotation"}],
         "children": [body, magazine]},
        arrows(i)]})
    materials.append({"_skinnedmeshrenderer": skinned, "_GunMaterial": skin_materials(gun),
                      "price": [gold for _, gold in SKINS], "GunselectionSprites": SKIN_SPRITES,
                      "_sound": {"_audiosource": SCREEN, "alert": "beep_low", "congrets": "congrats_jingle",
                                 "noenoughcash_gold": "beep_low"}})


# --- the controller ----------------------------------------------------------

def ref(value):
    return [path(n) for n in value] if isinstance(value, list) else path(value)


controller = {"type": CONTROLLER}
for name in ["GunNametxt", "Price", "Select", "BuySkinBtn", "Buy", "ScopeFiller", "Scopetxt", "RangeFiller",
             "Rangetxt", "FireFiller", "Firetxt", "Cashtxt", "Goldtxt", "LevelSlider", "Levelstxt", "Cashpanel",
             "GoldPanel", "YouDonotHaveEnoughCash", "BuytheCurrentWeapon", "LoaidngObj", "CongretssPanel",
             "SkinSelectionPanel", "SkinsHighligher"]:
    controller[name] = ref(fields[name])
for n, node in enumerate(fields["skin_img"]):
    controller["skin_img%d" % (n + 1)] = path(node)
controller["_gunsdescription"] = [{"GunName": g["name"], "GunPrice": g["price"], "scope": g["scope"],
                                   "range": g["range"], "fire": g["fire"]} for g in GUNS]
controller["GunMaterialNumber"] = 0
controller["_gunMaterials"] = materials
for name in ["Materialbtn", "PriceBg", "Lockimg", "Pricetxt", "_DoYouWantToBuyCurrentSkin", "_nothaveenoughGold",
             "_CongretsPanel"]:
    controller[name] = ref(fields[name])
controller["Guns"] = "Guns"
controller["WeaponIndex"] = 0
controller["InternetConnectivityPanel"] = ref(fields["InternetConnectivityPanel"])
controller["panelindex"] = 0
controller["_audiosource"] = SCREEN
controller.update({"alert": "beep_low", "congrets": "congrats_jingle", "noenoughcash_gold": "beep_low"})

root.components = [{"type": "Canvas", "matchWidthOrHeight": 1}, {"type": "AudioSource"}, controller]

scene = {"objects": [
    {"name": "Environment", "components": [
        {"type": "Environment", "ambientSkyColor": "#3A4658", "ambientGroundColor": "#1A1E26", "fog": False,
         "skyTopColor": "#0E121A", "skyHorizonColor": "#1E2430"}]},
    {"name": "Key Light", "rotation": [35, -40, 0],
     "components": [{"type": "Light", "lightType": "Directional", "color": "#FFE2B8", "intensity": 1.1}]},
    {"name": "Rim Light", "position": [0.8, 0.6, 0.9],
     "components": [{"type": "Light", "lightType": "Point", "color": "#9CC3FF", "intensity": 1.5, "range": 4}]},
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0.1, -1.15], "rotation": [6, 0, 0],
     "components": [{"type": "Camera", "fieldOfView": 40, "clearFlags": "SolidColor", "backgroundColor": "#0E121A"},
                    {"type": "AudioListener"}]},
    {"template": "primitives/Cylinder", "name": "Stage", "position": [0, -0.17, 0.03], "scale": [0.5, 0.01, 0.5],
     "overrides": [{"component": "MeshRenderer", "set": {"materials": [METAL]}}]},
    guns,
    root.json(),
]}

OUTPUT.write_text(widgets.dump(scene) + "\n", encoding="utf-8")
