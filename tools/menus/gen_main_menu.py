#!/usr/bin/env python3
"""Writes the main menu scene for a landscape phone (reference 1920x1080,
height-matched, so the canvas is 1440 to 2520 units wide from 4:3 to 21:9)
over the desert diorama, into content/scenes/MainMenu.json:
  python3 tools/menus/gen_main_menu.py [--content DIR]

The banner's place (top centre, down to 140 units) and the MREC's (bottom
left, 520 by 435 units) stay clear: the header sits under the banner, the
left column above the MREC, and every card between the two."""
import argparse
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # runs from the checkout without leaving bytecode in it

parser = argparse.ArgumentParser(description=__doc__)
parser.add_argument("--content", type=Path, default=Path(__file__).resolve().parents[2] / "content",
                    help="the content folder to write into (default: the checkout's)")
OUTPUT = parser.parse_args().content / "scenes" / "MainMenu.json"

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "ui"))
import widgets  # noqa: E402
from widgets import (ACCENT, CARD, DARK, GOLD, LIGHT, MUTED, Node, Raw, Template, bar, dim_panel, full,  # noqa: E402
                     image, prop, rect, text)
from options_panel import opener, options_panel  # noqa: E402

CONTROLLER = "MainMenuController"
BACK_KEY = {"type": "BackKey"}
DEFAULT_FOCUS = {"type": "DefaultFocus"}
CANVAS = "Canvas"
CASH_GREEN = "#7ED67F"
QUIET = "#9AA3B5"
# Cards sit between the banner's place and the MREC's.
CARD_HEIGHT = 470
CARD_Y = 165


def call(op, component=CONTROLLER, target=CANVAS, arg=None):
    return widgets.call(op, component, target, arg)


def toggle(node):
    """Toggles the popup panel of a node."""
    return lambda: widgets.call("Toggle", "PopupPanel", node.path)


def resolved(bindings):
    return [b() if callable(b) else b for b in bindings]


def menu_button(name, anchor, center, size, sprite, caption, *bindings, color=None):
    n = widgets.menu_button(name, anchor, center, size, sprite, caption, controller=CONTROLLER,
                            controller_at=CANVAS)
    tap = n.components[2]["onClick"]
    n.components[2] = lambda: {"type": "Button", "onClick": tap + resolved(bindings)}
    if color:
        n.components[1]["color"] = color
    n.find("Caption").components[1]["fontSize"] = min(40, int(size[1] * 0.42))
    return n


def material(name):
    return [{"component": "MeshRenderer", "set": {"materials": [name]}}]


DIORAMA = [
    {"name": "Environment", "components": [
        {"type": "Environment", "ambientSkyColor": "#50647C", "ambientGroundColor": "#5A4630", "fog": True,
         "fogColor": "#D9C7A3", "fogStartDistance": 20, "fogEndDistance": 90,
         "skyTopColor": "#5E8FC4", "skyHorizonColor": "#E8D8B8"}]},
    {"name": "Sun", "rotation": [48, -35, 0],
     "components": [{"type": "Light", "lightType": "Directional", "color": "#FFE2B8", "intensity": 0.9}]},
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 2.2, -9], "rotation": [8, 0, 0],
     "components": [{"type": "Camera", "fieldOfView": 55, "clearFlags": "Skybox"}, {"type": "AudioListener"}]},
    {"name": "Compound", "children": [
        {"template": "primitives/Plane", "name": "Ground", "scale": [6, 1, 6], "overrides": material("Sand")},
        prop("Cube", "Wall", [0, 1.5, 8], [16, 3, 0.6], "Ochre Wall"),
        prop("Cube", "Crate A", [-3.2, 0.6, 2], [1.2, 1.2, 1.2], "Crate Wood", [0, 18, 0]),
        prop("Cube", "Crate B", [-2.1, 0.45, 3.1], [0.9, 0.9, 0.9], "Crate Wood", [0, -10, 0]),
        prop("Cube", "Sandbags", [2.8, 0.35, 1.5], [3, 0.7, 0.9], "Sandbag"),
        prop("Cylinder", "Barrel", [4.5, 0.6, 3.5], [0.7, 0.6, 0.7], "Barrel Red"),
        prop("Cube", "Tower", [6, 3, 7], [1.6, 6, 1.6], "Tower Timber")]},
]

scene = Node("scene")
scene.add(Template("services/SoundManager"))
for value in DIORAMA:
    scene.add(Raw(value))
canvas = scene.add(Node(CANVAS))
fields = {}  # MainMenuController field -> node


# --- header: balances under the banner's place, progress on the right -------

header = canvas.add(Node("Header", rect((0, 1), (1, 1), pos=(0, -150), size=(0, 110), pivot=(0.5, 1)),
                         widgets.popup("Top")))
fields["header_mainmenu_panel"] = header


def balance(name, x, sprite, color, top_up):
    n = header.add(Node(name, rect((0, 0.5), pos=(x, 0), size=(330, 96), pivot=(0, 0.5)),
                        image("pill", DARK, sliced=True)))
    n.add(Node("Icon", rect((0, 0.5), pos=(52, 0), size=(72, 72)), image(sprite)))
    amount = n.add(Node("Amount", rect((0, 0), (1, 1), pos=(10, 0), size=(-200, 0)),
                        text("0", 48, color=color, bold=True, align="MiddleLeft")))
    more = n.add(Node("More", rect((1, 0.5), pos=(-50, 0), size=(76, 76)), image("circle", ACCENT),
                      widgets.button(CONTROLLER, call(top_up), controller_at=CANVAS)))
    more.add(Node("Icon", rect((0.5, 0.5), size=(44, 44)), image("plus", "#1E2430")))
    return amount


fields["Scoretxt"] = balance("Cash", 40, "cash", CASH_GREEN, "CashPanelUI")
fields["Goldtxt"] = balance("Gold", 390, "coin", GOLD, "GoldPanelUI")

levels = header.add(Node("Levels", rect((1, 0.5), pos=(-40, 0), size=(460, 96), pivot=(1, 0.5)),
                         image("pill", DARK, sliced=True)))
levels.add(Node("Caption", rect((0, 1), (1, 1), pos=(0, -22), size=(-40, 34)),
                text("LEVELS DONE", 26, color=MUTED, bold=True)))
progress = levels.add(bar("Bar", 300, 24, ACCENT))
progress.components[0].update({"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0.5],
                               "anchoredPosition": [30, 30]})
progress.components.append(lambda: {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 0,
                                    "wholeNumbers": True, "interactable": False,
                                    "fillRect": progress.find("Fill").path})
fields["LevelsSlider"] = progress
fields["Levelstxt"] = levels.add(Node("Count", rect((1, 0), pos=(-65, 30), size=(100, 44)),
                                      text("0/10", 34, bold=True)))

# --- the title over the diorama -----------------------------------------------

canvas.add(Node("Title", rect((0.5, 0.5), pos=(0, 200), size=(460, 150)),
                text("SALVO", 120, bold=True, wrap=False)))
canvas.add(Node("Subtitle", rect((0.5, 0.5), pos=(0, 100), size=(460, 44)),
                text("FIELD OPERATIONS", 32, color="#1E2430", bold=True, wrap=False)))

# --- the two button columns and the footer -------------------------------------

right = canvas.add(Node("Right", rect((1, 0.5), pos=(-40, -40), size=(440, 490), pivot=(1, 0.5)),
                        widgets.popup("Right")))
fields["right_mainmenu_panel"] = right
left = canvas.add(Node("Left", rect((0, 0.5), pos=(40, 85), size=(360, 310), pivot=(0, 0.5)),
                       widgets.popup("Left")))
fields["left_mainmenu_panel"] = left
footer = canvas.add(Node("Footer", rect((1, 0), pos=(-40, 40), size=(440, 110), pivot=(1, 0)),
                         widgets.popup("Bottom")))
fields["footer_mainmenu_panel"] = footer

# --- panels (each built before the buttons that open it) -------------------------


def modal(name, title, field=None):
    """A dim popup panel holding one card between the banner and the MREC."""
    panel = canvas.add(dim_panel(name, "Scale"))
    if field:
        fields[field] = panel
    c = panel.add(Node("Card", rect((0.5, 0.5), pos=(0, CARD_Y), size=(1000, CARD_HEIGHT)),
                       image("panel", CARD, sliced=True)))
    c.add(Node("Title", rect((0.5, 1), pos=(0, -24), size=(900, 70), pivot=(0.5, 1)),
               text(title, 56, color=ACCENT, bold=True)))
    return panel, c


def body(c, value, y=-130):
    c.add(Node("Body", rect((0.5, 1), pos=(0, y), size=(880, 120), pivot=(0.5, 1)),
               text(value, 42, color=MUTED)))


def footer_buttons(c, *buttons, back):
    """Buttons along the card's bottom edge: (name, sprite, caption, bindings,
    color); the one named `back` answers the back key and has the focus first."""
    width = 300
    start = -(len(buttons) - 1) * (width + 40) / 2
    for i, (name, sprite, caption, bindings, color) in enumerate(buttons):
        b = c.add(menu_button(name, (0.5, 0), (start + i * (width + 40), 70), (width, 90), sprite, caption,
                              *bindings, color=color))
        if name == back:
            b.components += [BACK_KEY, DEFAULT_FOCUS]


# The no-connection notice and the exit confirmation.
notice, notice_card = modal("NoConnection", "NO CONNECTION", "InternetReachabilityPanel")
body(notice_card, "Connect to the internet and try again.")
footer_buttons(notice_card, ("Ok", "close", "OK", [toggle(notice)], None), back="Ok")

exit_panel, exit_card = modal("Exit", "QUIT SALVO?", "ExitPanel")
body(exit_card, "Your progress is saved. See you soon, soldier.")
footer_buttons(exit_card, ("Yes", "close", "YES", [call("Yes")], QUIET),
               ("No", "play", "NO", [toggle(exit_panel), call("ExitNoClicked")], None), back="No")

# Top-ups paid by a rewarded view.
for name, field, title, offer, op in (
        ("CashTopUp", "Cashpanel", "MORE CASH", "Watch a short video to get 50 cash.", "AddCashRewarded"),
        ("GoldTopUp", "Goldpanel", "MORE GOLD", "Watch a short video to get 20 gold.", "AddGoldRewarded")):
    panel, c = modal(name, title, field)
    body(c, offer)
    footer_buttons(c, ("Watch", "play", "WATCH", [call(op)], None),
                   ("Close", "close", "CLOSE", [toggle(panel)], QUIET), back="Close")

# The shop and its congratulation.
congrats, congrats_card = modal("ShopCongrats", "CONGRATULATIONS")
congrats_text = congrats_card.add(Node("Message", rect((0.5, 1), pos=(0, -130), size=(880, 120), pivot=(0.5, 1)),
                                       text("", 42, color=LIGHT)))
footer_buttons(congrats_card, ("Ok", "play", "OK", [toggle(congrats)], None), back="Ok")

shop, shop_card = modal("Shop", "SHOP", "ShopsPanel")
shop_status = shop_card.add(Node("Status", rect((0.5, 1), pos=(0, -318), size=(880, 32), pivot=(0.5, 1)),
                                 text("", 26, color=MUTED, bold=True)))
OFFERS = [("Everything", "salvo.unlock_everything", "EVERYTHING + NO ADS", "$9.99", "UnLockAllGameResult"),
          ("AllLevels", "salvo.unlock_levels", "ALL LEVELS", "$2.99", "UnlockAllLevelsResult"),
          ("AllGuns", "salvo.unlock_guns", "ALL GUNS AND SKINS", "$4.99", "UnlockAllGunsResult")]
for i, (name, product, title, price, result) in enumerate(OFFERS):
    row = shop_card.add(Node(name, rect((0.5, 1), pos=(0, -100 - i * 74), size=(920, 64), pivot=(0.5, 1)),
                             image("pill", DARK, sliced=True)))
    row.add(Node("Name", rect((0, 0), (1, 1), pos=(-130, 0), size=(-300, 0)),
                 text(title, 34, bold=True, align="MiddleLeft")))
    buy = row.add(Node("Buy", rect((1, 0.5), pos=(-110, 0), size=(200, 56)), image("button", ACCENT, sliced=True)))
    price_text = buy.add(Node("Price", full(), text(price, 32, color="#1E2430", bold=True)))
    buy.components.append(widgets.button(CONTROLLER, widgets.call("Buy", "PurchaseOffer", buy.path),
                                         controller_at=CANVAS))
    # A completed purchase grants through the shop's result of that offer.
    buy.components.append({"type": "PurchaseOffer", "productId": product, "title": title, "price": price,
                           "priceText": price_text.path, "statusText": shop_status.path,
                           "onPurchased": [widgets.call(result, "ShopController", shop.path)]})
footer_buttons(shop_card, ("Close", "close", "CLOSE", [call("ShopsUI")], QUIET), back="Close")
shop.components.append(lambda: {
    "type": "ShopController", "NoOfLevels": 5, "NoOfGuns": 7, "NoOfSkins": 3,
    "Shop_congrets_panel": congrats.path, "Shop_congrets_txt": congrats_text.path,
    "allGame_st": "Every level, gun and skin is open, and the ads are gone.",
    "all_levels_st": "Every level of both modes is open.",
    "all_guns_st": "Every gun and every skin is yours.",
    # The menu's own source: the jingle also sounds for a purchase completing after the shop closed.
    "_audiosource": CANVAS, "congrets": "congrats_jingle"})

# Settings.
settings, settings_card = modal("Settings", "SETTINGS")


def setting_row(c, name, caption, y):
    row = c.add(Node(name, rect((0.5, 1), pos=(0, y), size=(920, 76), pivot=(0.5, 1))))
    row.add(Node("Caption", rect((0, 0.5), pos=(130, 0), size=(260, 60)),
                 text(caption, 34, color=MUTED, bold=True, align="MiddleLeft")))
    return row


look = setting_row(settings_card, "Sensitivity", "LOOK SPEED", -100)
slider = look.add(Node("Slider", rect((1, 0.5), pos=(-310, 0), size=(580, 40))))
slider.add(Node("Track", full(), image("pill", "#2B3240", sliced=True)))
slider_fill = slider.add(Node("Fill", full(), image("pill", ACCENT, sliced=True)))
handle_area = slider.add(Node("HandleArea", full()))
slider_handle = handle_area.add(Node("Handle", rect((0, 0.5), size=(56, 56)), image("circle", LIGHT)))
slider.components.append(lambda: {"type": "Slider", "minValue": 1, "maxValue": 50, "value": 20,
                                  "fillRect": slider_fill.path, "handleRect": slider_handle.path})

quality = setting_row(settings_card, "Quality", "QUALITY", -180)
quality_buttons = []
for i, caption in enumerate(("LOW", "MEDIUM", "HIGH")):
    q = quality.add(Node(caption.capitalize(), rect((1, 0.5), pos=(-500 + i * 195, 0), size=(180, 70)),
                         image("button", DARK, sliced=True),
                         widgets.button(CONTROLLER, widgets.call("Quality", "SettingController", settings.path, i),
                                        controller_at=CANVAS)))
    # Child 0: the selection mark.
    q.add(Node("Mark", full(), image("panel_outline", ACCENT, sliced=True), active=False))
    q.add(Node("Caption", full(), text(caption, 30, bold=True)))
    quality_buttons.append(q)

sound = setting_row(settings_card, "Sound", "SOUND", -260)
switches = {}
for i, (name, caption, sprite, op) in enumerate((("Effects", "EFFECTS", "sound_on", "SoundFx"),
                                                 ("Music", "MUSIC", "music_on", "MusicFx"))):
    s = sound.add(Node(name, rect((1, 0.5), pos=(-400 + i * 260, 0), size=(240, 70)),
                       image("button", DARK, sliced=True),
                       widgets.button(CONTROLLER, widgets.call(op, "SettingController", settings.path),
                                      controller_at=CANVAS)))
    switches[name] = s.add(Node("Icon", rect((0, 0.5), pos=(40, 0), size=(52, 52)), image(sprite)))
    s.add(Node("Caption", rect((0, 0), (1, 1), pos=(36, 0), size=(-80, 0)), text(caption, 30, bold=True)))
options = options_panel(CONTROLLER, CANVAS)
footer_buttons(settings_card, ("Options", "gear", "OPTIONS", [opener(options)], QUIET),
               ("Ok", "play", "OK", [toggle(settings), call("SettingOkClicked")], None), back="Ok")
settings.components.append(lambda: {
    "type": "SettingController", "_quality": [q.path for q in quality_buttons],
    "SoundFxImg": switches["Effects"].path, "SoundOn": "sound_on", "SoundOff": "sound_off",
    "MusicFxImg": switches["Music"].path, "MusicOn": "music_on", "MusicOff": "music_off",
    "SenstivitySlider": slider.path})

canvas.add(options)  # over the settings card that opens it

# The daily-reward calendar: shown by activation, over the hidden menu.
CALENDAR = [("CASH", 200), ("GOLD", 20), ("CASH", 400), ("GOLD", 40), ("CASH", 600), ("GOLD", 80), ("CASH", 1500)]
calendar = canvas.add(Node("DailyReward", full(), image(None, "#000000B3", blocks=True), active=False))
fields["DailyRewardPanel"] = calendar
calendar_card = calendar.add(Node("Card", rect((0.5, 0.5), pos=(0, CARD_Y), size=(1300, CARD_HEIGHT)),
                                  image("panel", CARD, sliced=True)))
calendar_card.add(Node("Title", rect((0.5, 1), pos=(0, -24), size=(1200, 70), pivot=(0.5, 1)),
                       text("DAILY REWARD", 56, color=ACCENT, bold=True)))
days = []
for i, (unit, amount) in enumerate(CALENDAR):
    day = calendar_card.add(Node("Day%d" % (i + 1), rect((0.5, 1), pos=((i - 3) * 175, -110), size=(160, 190),
                                                          pivot=(0.5, 1)), image("panel", DARK, sliced=True)))
    day.add(Node("Caption", rect((0.5, 1), pos=(0, -22), size=(150, 36)),
                 text("DAY %d" % (i + 1), 28, color=MUTED, bold=True)))
    day.add(Node("Icon", rect((0.5, 0.5), pos=(0, 2), size=(64, 64)), image("cash" if unit == "CASH" else "coin")))
    # The calendar writes the prize here with its unit ("1500 CASH"): one line that fits the tile.
    day.add(Node("Amount", rect((0.5, 0), pos=(0, 30), size=(150, 40)),
                text("%d %s" % (amount, unit), 26, color=CASH_GREEN if unit == "CASH" else GOLD, bold=True,
                     wrap=False)))
    day.add(Node("Claimed", full(), image("panel", "#0E121AB3", sliced=True), active=False))
    day.add(Node("Next", full(), image("panel_outline", ACCENT, sliced=True), active=False))
    days.append(day)
calendar_status = calendar_card.add(Node("Status", rect((0.5, 1), pos=(0, -306), size=(1100, 36), pivot=(0.5, 1)),
                                         text("", 30, color=MUTED, bold=True)))
claim = calendar_card.add(menu_button("Claim", (0.5, 0), (-170, 70), (300, 90), "gift", "CLAIM",
                                      lambda: widgets.call("ClaimPrize", "DailyRewards", calendar.path)))
calendar_card.add(menu_button("Close", (0.5, 0), (170, 70), (300, 90), "close", "CLOSE",
                              call("DailyRewardUI"), call("MainmenuPanels"), color=QUIET)).components.append(BACK_KEY)
calendar.components += [
    {"type": "AudioSource"},
    lambda: {"type": "DailyRewards", "rewards": [{"unit": u, "reward": a} for u, a in CALENDAR],
             "days": [d.path for d in days], "claimButton": claim.path, "statusText": calendar_status.path},
    lambda: {"type": "DailyReward", "_audiosource": calendar.path, "congrets": "congrats_jingle"}]

# --- the buttons of the menu ----------------------------------------------------

for i, (name, sprite, caption, bindings) in enumerate((
        ("Play", "play", "PLAY", [call("PlayBtn", arg="LevelSelection")]),
        ("Settings", "gear", "SETTINGS", [toggle(settings), call("SettingButtonClicked")]),
        ("Shop", "cart", "SHOP", [call("ShopsUI")]),
        ("DailyReward", "gift", "DAILY REWARD", [call("DailyRewardUI")]))):
    height = 130 if i == 0 else 100
    top = 0 if i == 0 else 150 + (i - 1) * 120
    b = right.add(menu_button(name, (0.5, 1), (0, -top - height / 2), (440, height), sprite, caption, *bindings))
    if name == "Play":
        b.components.append(DEFAULT_FOCUS)

for i, (name, sprite, caption, op) in enumerate((("Rate", "star", "RATE", "LikeIt"),
                                                 ("MoreGames", "next", "MORE GAMES", "MoreGames"),
                                                 ("Privacy", "lock", "PRIVACY", "Privacy"))):
    left.add(menu_button(name, (0.5, 1), (0, -45 - i * 110), (360, 90), sprite, caption, call(op), color=QUIET))

footer.add(menu_button("Exit", (0.5, 0.5), (0, 0), (440, 110), "close", "EXIT",
                       toggle(exit_panel), call("ExitButtonClicked"), color=QUIET))

fields["LoadingObj"] = canvas.add(Template("ui/LoadingPanel"))

# --- the controller ---------------------------------------------------------------

order = ["LoadingObj", "ExitPanel", "InternetReachabilityPanel", "Cashpanel", "Goldpanel", "ShopsPanel",
         "DailyRewardPanel", "header_mainmenu_panel", "footer_mainmenu_panel", "left_mainmenu_panel",
         "right_mainmenu_panel", "Scoretxt", "Goldtxt", "LevelsSlider", "Levelstxt"]
links = {"LikeItString": "links.rate", "MoreGamesString": "links.more_games", "PrivacyString": "links.privacy"}


def controller():
    c = {"type": CONTROLLER}
    for field in order:
        c[field] = fields[field].path
    for field, setting in links.items():
        c[field] = {"setting": setting}
    c["_audiosource"] = CANVAS
    c["alert"] = "beep_low"
    return c


canvas.components = [{"type": "Canvas", "matchWidthOrHeight": 1}, {"type": "AudioSource"}, controller]

# --- writing ----------------------------------------------------------------------

OUTPUT.write_text(widgets.dump({"objects": [child.json() for child in scene.children]}) + "\n", encoding="utf-8")
