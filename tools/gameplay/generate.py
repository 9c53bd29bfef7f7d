#!/usr/bin/env python3
"""Writes the gameplay scene, both environments and the pooled placeholders
into content/ (or the content folder given), reading the templates already
there to know what can be placed."""

import argparse
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # runs from the checkout without leaving bytecode in it

import content
import cutscene_scene
import dust
import fights
import frost
import jsonout
import levels
import pool
import routes
import scene


def outputs():
    """(content-relative path, JSON) of every file this tool owns."""
    files = {"templates/env/Dust.json": scene.environment(dust),
             "templates/env/Frost.json": scene.environment(frost)}
    for name, make in pool.PLACEHOLDERS.items():
        files[f"templates/{name}.json"] = make()
    written = {path[len("templates/"):-len(".json")] for path in files}
    available = content.existing_templates() | written
    player_root = content.root_name(scene.PLAYER) if scene.PLAYER in available else None
    files["scenes/GamePlay.json"] = scene.scene(available, player_root)
    if any(o.get("name") == cutscene_scene.ASSETS for o in files["scenes/GamePlay.json"]["objects"]):
        cutscene_scene.check(files["scenes/GamePlay.json"]["objects"], content.sounds())
        files.update(cutscene_scene.files())
    return files, available


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--content", type=Path, default=content.ROOT,
                        help="the content folder to read and write (default: the checkout's)")
    args = parser.parse_args()
    content.ROOT = args.content

    levels.check(levels.DUST, 0)
    levels.check(levels.FROST, 1)
    walker = routes.agent()
    for mode, (_, _, layout, mode_levels, mode_fights, _) in enumerate(scene.MODES):
        fights.check(mode_levels, mode_fights, mode, routes.solid_boxes(scene.environment(layout)), walker)
    files, available = outputs()
    known_materials = content.materials()
    stale = []
    for path, tree in files.items():
        content.check(tree, path, available, known_materials)
        text = jsonout.dumps(tree)
        target = content.ROOT / path
        if target.exists() and target.read_text(encoding="utf-8") == text:
            continue
        stale.append(path)
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(text, encoding="utf-8")

    for path in ("templates/env/Dust.json", "templates/env/Frost.json"):
        print(f"{path}: {content.count_primitives(files[path])} primitives")
    left_out = [name for name in (scene.HUD, scene.PLAYER, fights.SOLDIER, fights.AI_SOLDIER) if name not in available]
    left_out += pool.records(available)[1]
    if left_out:
        print("not placed yet (no template): " + ", ".join(left_out))
    print("written: " + (", ".join(stale) if stale else "nothing changed"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
