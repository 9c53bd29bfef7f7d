"""The gameplay scene: the level counters, clock and end-of-level sequencer,
the level controller with both modes, the object pool, the ten level objects
under their mode objects, and the HUD and the player once their templates
exist. Until the player is there, each level carries an overview camera so
the scene can be looked at."""

import math

import dust
import fights
import frost
import levels
import pool

HUD = "hud/GameplayHud"
PLAYER = "player/Player"
# Every scene's user interface root goes by this name ("Canvas/LoadingPanel", ...).
CANVAS = "Canvas"

# Mode order: environment template, its layout, its levels, their fights, where it is built.
MODES = [
    ("Mode0_Dust", "env/Dust", dust, levels.DUST, fights.DUST, (0, 0, 0)),
    ("Mode1_Frost", "env/Frost", frost, levels.FROST, fights.FROST, (-287, 0, 0)),
]

# PlayerStart marks where a standing 2 m capsule's centre is, 1 m over the floor
# (the player's own 1.8 m capsule settles the last 0.1 m).
STAND_HEIGHT = 1.0


def environment(layout):
    sky = {"name": "Sky", "components": [layout.SKY]}
    sun = {"name": "Sun", "rotation": list(layout.SUN["rotation"]),
           "components": [{"type": "Light", "lightType": "Directional", "color": layout.SUN["color"],
                           "intensity": layout.SUN["intensity"]}]}
    return {"name": layout.NAME, "children": [sky, sun] + layout.sections()}


def _forward(yaw):
    a = math.radians(yaw)
    return math.sin(a), math.cos(a)


def _overview_camera(level):
    """Just behind and above the player's place, looking the same way and a little down."""
    x, y, z = level.start
    fx, fz = _forward(level.yaw)
    return {"name": "OverviewCamera", "tag": "MainCamera",
            "position": [x - fx, y + 3, z - fz], "rotation": [12, level.yaw, 0],
            "components": [{"type": "Camera", "fieldOfView": 60, "clearFlags": "Skybox"}, {"type": "AudioListener"}]}


def _level_object(mode_object, level, fight, hud_root, with_player, templates):
    path = f"{mode_object}/{level.name}"
    x, y, z = level.start
    fight_children, fight_start = fights.level_content(path, fight, (x, y + STAND_HEIGHT, z), templates)
    state = []
    if hud_root and with_player:
        state.append({"target": hud_root, "component": "GameController", "op": "PositionAndROtation",
                      "arg": path + "/PlayerStart"})
    state.append({"target": path, "component": "LevelManager", "op": "StartIngGame"})
    state.append({"target": path, "component": "LevelManager", "op": "InPlace_UI", "arg": level.in_place})
    state += fight_start
    children = [{"name": "PlayerStart", "position": [x, y + STAND_HEIGHT, z], "rotation": [0, level.yaw, 0]}]
    if not with_player:
        children.append(_overview_camera(level))
    children += fight_children
    return {"name": level.name, "active": False,
            "components": [{"type": "LevelManager", "GameState": state, "LevelDescription": level.briefing,
                            "TotalKills": level.kills}],
            "children": children}


def scene(available, player_root):
    """`available`: the template names that exist; `player_root`: the placed player's
    object name, None while there is no player template."""
    hud_root = CANVAS if HUD in available else None
    records, _ = pool.records(available)
    game_status = {"type": "GameStatus"}
    if player_root:
        game_status["_FpsController"] = player_root
    objects = [
        {"name": "Variables", "components": [{"type": "Variables"}]},
        {"name": "GamePlay", "components": [{"type": "GamePlay"}]},
        {"name": "GameStatus", "components": [game_status]},
        {"name": "LevelController", "components": [{"type": "LevelController", "modes_levels": {
            "Env": [mode[1] for mode in MODES], "Modes": [mode[0] for mode in MODES]}}]},
        {"name": "ObjectPooling", "components": [{"type": "ObjectPooling", "_ObjectsToPool": records}]},
    ]
    for name, _, _, mode_levels, mode_fights, origin in MODES:
        mode = {"name": name}
        if any(origin):
            mode["position"] = list(origin)
        mode["children"] = [_level_object(name, level, fight, hud_root, bool(player_root), available)
                            for level, fight in zip(mode_levels, mode_fights)]
        objects.append(mode)
    if hud_root:
        hud = {"template": HUD, "name": CANVAS}
        if player_root:
            hud["overrides"] = [{"component": "GameController", "set": {"_FpsController": player_root}}]
        objects.append(hud)
    else:
        objects.append({"name": CANVAS, "components": [{"type": "Canvas"}],
                        "children": [{"template": "ui/LoadingPanel"}]})
    if player_root:
        first = MODES[0][3][0]
        x, y, z = first.start
        objects.append({"template": PLAYER, "position": [x, y + STAND_HEIGHT, z], "rotation": [0, first.yaw, 0]})
    return {"objects": objects}
