"""The gameplay scene: the level counters, clock and end-of-level sequencer,
the level controller with both modes, the object pool, the ten level objects
under their mode objects, and the HUD and the player once their templates
exist, with the cutscenes that open level 1 of each mode. Until the player is
there, each level carries an overview camera so the scene can be looked at."""

import math

import cutscene_scene
import cutscenes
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


def _level_object(mode_object, level, fight, hud_root, with_player, templates, cutscene=None):
    """The level object, and the bindings that start its fight: its GameState,
    or with a `cutscene` index the end events of that cutscene, which
    GameState plays first."""
    path = f"{mode_object}/{level.name}"
    x, y, z = level.start
    fight_children, fight_start = fights.level_content(path, fight, (x, y + STAND_HEIGHT, z), templates)
    start = []
    if hud_root and with_player:
        start.append({"target": hud_root, "component": "GameController", "op": "PositionAndROtation",
                      "arg": path + "/PlayerStart"})
    start.append({"target": path, "component": "LevelManager", "op": "StartIngGame"})
    start.append({"target": path, "component": "LevelManager", "op": "InPlace_UI", "arg": level.in_place})
    start += fight_start
    # The player waits at the level's start while the cutscene plays.
    state = start if cutscene is None else start[:1] + cutscene_scene.start_bindings(cutscene)
    children = [{"name": "PlayerStart", "position": [x, y + STAND_HEIGHT, z], "rotation": [0, level.yaw, 0]}]
    if not with_player:
        children.append(_overview_camera(level))
    children += fight_children
    return {"name": level.name, "active": False,
            "components": [{"type": "LevelManager", "GameState": state, "LevelDescription": level.briefing,
                            "TotalKills": level.kills}],
            "children": children}, start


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
        # Where the player's bullets strike the scenery.
        {"name": "BulletMarks", "components": [{"type": "BulletMarks"}]},
    ]
    # Level 1 of each mode opens with its cutscene (one per mode, in mode order)
    # once the HUD and the player are there to hand over to.
    with_cutscenes = bool(hud_root and player_root)
    cutscene_ends = []
    for index, (name, _, _, mode_levels, mode_fights, origin) in enumerate(MODES):
        mode = {"name": name}
        if any(origin):
            mode["position"] = list(origin)
        mode["children"] = []
        for i, (level, fight) in enumerate(zip(mode_levels, mode_fights)):
            cutscene = index if with_cutscenes and i == 0 else None
            if cutscene is not None and tuple(cutscenes.CUTSCENES[index].origin) != tuple(origin):
                raise ValueError(f"{name}: its cutscene is laid out at {cutscenes.CUTSCENES[index].origin}, "
                                 f"the mode is built at {origin}")
            entry, start = _level_object(name, level, fight, hud_root, bool(player_root), available, cutscene)
            mode["children"].append(entry)
            if cutscene is not None:
                cutscene_ends.append(start)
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
    if with_cutscenes:
        objects += cutscene_scene.objects(hud_root, lambda index: cutscene_ends[index])
    return {"objects": objects}
