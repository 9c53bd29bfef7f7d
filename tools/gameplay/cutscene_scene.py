"""The cutscenes in the gameplay scene and their timeline assets: the hub
object (TimelineManager with the director), AllCutscenesAssets with each
cutscene's root (its TimelineEvents, its SignalsTimelines and its pieces),
the cutscene camera, and the cutscene screen; and for each cutscene the
timeline that plays it. The root carrying TimelineEvents is on an activation
track over the whole timeline, so the screen is in cutscene mode exactly while
it plays; its end events go on into the level as another level's start does."""

import cutscene_ui
import cutscenes

HUB = "TimelineManager"
ASSETS = "AllCutscenesAssets"
CAMERA = "CutsceneCamera"
# Over the gameplay camera and the gun's.
CAMERA_DEPTH = 5
# The player's gun layer (8) is the gun camera's alone.
CAMERA_CULLING = -257


def root_path(cutscene):
    return f"{ASSETS}/{cutscene.name}"


def _sound_object(clip):
    return f"Sound_{clip}"


def _binding(op, component, target, arg=None):
    b = {"target": target, "component": component, "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def start_bindings(index):
    """What level 1's GameState does instead of going to its briefing."""
    return [_binding("PlayFromTimelines", HUB, HUB, index)]


def _root(cutscene, on_end):
    path = root_path(cutscene)
    children = [p.json() for p in cutscene.pieces]
    inactive = set(cutscene.chutes) | set(cutscene.blasts)
    for child in children:
        for name in inactive:
            _set_inactive(child, name)
    children += [{"name": _sound_object(clip), "components": [{"type": "AudioSource"}]}
                 for clip in dict.fromkeys(clip for _, _, clip in cutscene.sounds)]
    events = {"type": "TimelineEvents", "SkipAble": True,
              "OnTimelineStart": [_binding("SkipButtonHadler", HUB, HUB, True)], "OnTimelineEnd": on_end}
    signals = {"type": "SignalsTimelines",
               "Barrels": [f"{path}/{p}" for p in cutscene.barrels],
               "BarrelsActivation": [f"{path}/{p}" for p in cutscene.blasts],
               "blast_deactivate": [],
               "Parachute_Obj": [f"{path}/{p}" for p in cutscene.chutes]}
    entry = {"name": cutscene.name, "active": False}
    if any(cutscene.origin):
        entry["position"] = list(cutscene.origin)
    entry["components"] = [events, signals]
    entry["children"] = children
    return entry


def _set_inactive(entry, path):
    head, _, rest = path.partition("/")
    if entry.get("name") != head:
        return
    if not rest:
        entry["active"] = False
        return
    for child in entry.get("children", []):
        _set_inactive(child, rest)


def objects(hud_root, on_end, scenes=None):
    """The scene's cutscene objects for `scenes` (default: the game's
    cutscenes). `hud_root`: the HUD's object (its GameController plays the
    skip button's tap, its GamePlay child is the HUD root hidden during a
    cutscene); `on_end`: cutscene index -> the bindings its end raises."""
    scenes = cutscenes.CUTSCENES if scenes is None else scenes
    ui = cutscene_ui.canvas(HUB, hud_root)
    screen = cutscene_ui.paths()
    hub = {"type": "TimelineManager", "playableDirector": HUB,
           "Custscens": [c.name for c in scenes],
           "AllCutscenesAssets": ASSETS, "CinematicBars": screen["CinematicBars"],
           "SubtitleBar": screen["SubtitleBar"], "Subtitles": screen["Subtitles"],
           "Camera": CAMERA, "GamePlayUI": f"{hud_root}/GamePlay", "SkipButton": screen["SkipButton"]}
    camera = {"name": CAMERA, "active": False,
              "components": [{"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.1, "farClipPlane": 600,
                              "clearFlags": "Skybox", "depth": CAMERA_DEPTH, "cullingMask": CAMERA_CULLING}]}
    return [
        {"name": HUB, "components": [hub, {"type": "PlayableDirector", "bindings": director_bindings(scenes)}]},
        {"name": ASSETS, "children": [_root(c, on_end(i)) for i, c in enumerate(scenes)]},
        camera,
        ui.json(),
    ]


# --- the timeline assets -----------------------------------------------------

def _channels(keys, offset=(0, 0, 0)):
    """A transform track's position keys (moved by `offset`) and, when any key
    turns, its rotation keys."""
    channels = {"position": [[k.t, [p + o for p, o in zip(k.position, offset)]] for k in keys]}
    if any(k.rotation is not None for k in keys):
        channels["rotation"] = [[k.t, list(k.rotation)] for k in keys]
    return channels


def tracks(cutscene):
    """(track, bound object's scene path) of a cutscene's timeline, in file order."""
    path = root_path(cutscene)
    d = cutscene.duration
    found = [({"name": "Cutscene", "type": "activation", "postPlayback": "inactive",
               "clips": [{"start": 0, "duration": d}]}, path)]
    for piece, spans in cutscene.shown.items():
        found.append(({"name": f"Show {piece}", "type": "activation",
                       "clips": [{"start": a, "duration": (b if b is not None else d) - a} for a, b in spans]},
                      f"{path}/{piece}"))
    found.append(({"name": "Camera", "type": "transform", "interpolation": "smooth",
                   **_channels(cutscene.camera, cutscene.origin)}, CAMERA))
    for piece, keys in cutscene.moves.items():
        found.append(({"name": f"Move {piece}", "type": "transform", **_channels(keys)}, f"{path}/{piece}"))
    found.append(({"name": "Subtitles", "type": "SubtitleTrack",
                   "clips": [{"start": a, "duration": b - a, "easeIn": cutscenes.SUBTITLE_FADE,
                              "easeOut": cutscenes.SUBTITLE_FADE, "fields": {"subtitleText": line}}
                             for a, b, line in cutscene.subtitles]}, cutscene_ui.paths()["Subtitles"]))
    for a, b, clip in cutscene.sounds:
        found.append(({"name": f"Sound {clip}", "type": "audio",
                       "clips": [{"start": a, "duration": b - a, "sound": clip}]}, f"{path}/{_sound_object(clip)}"))
    found.append(({"name": "Signals", "type": "signal",
                   "markers": [{"time": t, "component": "SignalsTimelines", "op": op} for t, op in cutscene.signals]},
                  path))
    return found


def timeline(cutscene):
    return {"duration": cutscene.duration, "tracks": [track for track, _ in tracks(cutscene)]}


def director_bindings(scenes):
    return [{"timeline": c.name, "track": track["name"], "object": bound}
            for c in scenes for track, bound in tracks(c)]


def files():
    return {f"timelines/{c.name}.json": timeline(c) for c in cutscenes.CUTSCENES}


# --- checks -------------------------------------------------------------------

def _paths(objects, prefix=""):
    found = set()
    for entry in objects:
        name = entry.get("name") or entry.get("template", "").split("/")[-1]
        path = prefix + name
        found.add(path)
        found |= _paths(entry.get("children", []), path + "/")
    return found


def check(scene_objects, sound_names, scenes=None):
    """Every binding of every timeline of `scenes` (default: the game's
    cutscenes) names an object of the scene, every clip, key and marker lies
    within its timeline, each lasts 10-20 s and shows 2-4 subtitles, and its
    sounds exist."""
    known = _paths(scene_objects)
    for c in cutscenes.CUTSCENES if scenes is None else scenes:
        where = f"cutscene {c.name}"
        lo, hi = cutscenes.DURATION_RANGE
        if not lo <= c.duration <= hi:
            raise ValueError(f"{where}: lasts {c.duration} s, not {lo}-{hi} s")
        if not cutscenes.SUBTITLE_LINES[0] <= len(c.subtitles) <= cutscenes.SUBTITLE_LINES[1]:
            raise ValueError(f"{where}: {len(c.subtitles)} subtitles")
        for track, bound in tracks(c):
            at = f"{where}, track {track['name']}"
            if bound not in known:
                raise ValueError(f"{at}: binds '{bound}', which is not in the scene")
            times = [(key[0], 0) for key in track.get("position", [])]
            times += [(m["time"], 0) for m in track.get("markers", [])]
            times += [(clip["start"], clip["duration"]) for clip in track.get("clips", [])]
            for start, length in times:
                if start < 0 or length < 0 or start + length > c.duration + 1e-6:
                    raise ValueError(f"{at}: {start} s (+{length} s) is outside 0-{c.duration} s")
            for clip in track.get("clips", []):
                if "sound" in clip and clip["sound"] not in sound_names:
                    raise ValueError(f"{at}: no sound '{clip['sound']}' in content/sounds.json")
        for field, paths in (("Barrels", c.barrels), ("BarrelsActivation", c.blasts), ("Parachute_Obj", c.chutes)):
            for p in paths:
                if f"{root_path(c)}/{p}" not in known:
                    raise ValueError(f"{where}: {field} names '{p}', which is not in the cutscene")
