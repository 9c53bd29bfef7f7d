"""The OPTIONS panel, the same in the main menu (opened from the settings
card) and in a fight (opened from the pause panel): a dim popup holding one
card of rows, each an OptionRow whose button steps its option to the next
choice. A row is one entry of ROWS here plus its key in
src/app/GameOptions.cpp (the key, the number of choices and the default)."""
import widgets
from widgets import ACCENT, CARD, DARK, LIGHT, MUTED, Node, dim_panel, full, image, rect, text

# (object name, caption, key, the captions of its values in value order)
ROWS = [
    ("Palette", "COLOURS", "Opt.Palette", ["STANDARD", "COLOUR-BLIND"]),
    ("AimAssist", "AIM ASSIST", "Opt.AimAssist", ["TOUCH ONLY", "ALWAYS", "OFF"]),
    ("Gyro", "GYRO AIM", "Opt.Gyro", ["OFF", "ON"]),
    ("GyroSpeed", "GYRO SPEED", "Opt.GyroSpeed", ["LOW", "MEDIUM", "HIGH"]),
    ("FrameCap", "FRAME CAP", "Opt.FrameCap", ["DISPLAY", "60 FPS", "30 FPS"]),
    ("Vibration", "VIBRATION", "Opt.Vibration", ["OFF", "ON"]),
]

# Between the banner's place (the top 140) and the MREC's (the bottom 435)
# on every screen: 470 high, its centre 165 above the screen's.
CARD_SIZE = (1400, 470)
CARD_Y = 165
COLUMNS = 3
ROWS_PER_COLUMN = 4
ROW_SIZE = (440, 58)
ROW_STEP = 64


def _row(card, index, name, caption, key, choices, controller, controller_at):
    column, line = divmod(index, ROWS_PER_COLUMN)
    x = (column - (COLUMNS - 1) / 2) * (ROW_SIZE[0] + 16)
    row = card.add(Node(name, rect((0.5, 1), pos=(x, -104 - line * ROW_STEP), size=ROW_SIZE, pivot=(0.5, 1))))
    row.add(Node("Caption", rect((0, 0), (0, 1), size=(220, 0), pivot=(0, 0.5)),
                 text(caption, 26, color=MUTED, bold=True, align="MiddleLeft", wrap=False)))
    value = row.add(Node("Value", rect((1, 0.5), size=(210, 52), pivot=(1, 0.5)), image("button", DARK, sliced=True)))
    value_text = value.add(Node("Text", full(), text(choices[0], 24, color=LIGHT, bold=True, wrap=False)))
    value.components.append(lambda: widgets.button(controller, widgets.call("Next", "OptionRow", row.path),
                                                   controller_at=controller_at))
    row.components.append(lambda: {"type": "OptionRow", "key": key, "choices": choices,
                                   "valueText": value_text.path})
    return row


def options_panel(controller, controller_at="", rows=ROWS):
    """The panel (hidden), its rows and its OK button, which closes it and
    answers the back key. `controller`: the component whose AudioSource_
    sounds a tap, on the object at `controller_at` (a template's root when
    empty). Returns the panel: a scene places it over the panels that open it."""
    panel = dim_panel("Options", "Scale")
    card = panel.add(Node("Card", rect((0.5, 0.5), pos=(0, CARD_Y), size=CARD_SIZE), image("panel", CARD, sliced=True)))
    card.add(Node("Title", rect((0.5, 1), pos=(0, -24), size=(1200, 70), pivot=(0.5, 1)),
                  text("OPTIONS", 56, color=ACCENT, bold=True)))
    for i, (name, caption, key, choices) in enumerate(rows):
        _row(card, i, name, caption, key, choices, controller, controller_at)
    ok = card.add(widgets.menu_button("Ok", (0.5, 0), (0, 62), (300, 90), "play", "OK", controller=controller,
                                      controller_at=controller_at))
    close = ok.components[2]["onClick"]
    ok.components[2] = lambda: {"type": "Button",
                                "onClick": close + [widgets.call("Toggle", "PopupPanel", panel.path)]}
    ok.components += [{"type": "BackKey"}, {"type": "DefaultFocus"}]
    return panel


def opener(panel):
    """The binding that opens (or closes) the panel, for a button elsewhere."""
    return lambda: widgets.call("Toggle", "PopupPanel", panel.path)
