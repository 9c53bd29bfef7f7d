"""What the generator needs to know of the content folder, and the checks it
runs on what it writes before writing it."""

import json
from pathlib import Path

# The content folder read and written; generate.py's --content points it elsewhere.
ROOT = Path(__file__).resolve().parents[2] / "content"


def template_file(name):
    return ROOT / "templates" / (name + ".json")


def template_json(name):
    return json.loads(template_file(name).read_text())


def existing_templates():
    folder = ROOT / "templates"
    return {p.relative_to(folder).with_suffix("").as_posix() for p in folder.rglob("*.json")}


def root_name(name):
    """The name a template's root object takes when placed without a new name."""
    entry = template_json(name)
    while "name" not in entry and "template" in entry:
        entry = template_json(entry["template"])
    return entry.get("name", "GameObject")


def materials():
    return set(json.loads((ROOT / "materials.json").read_text()))


def sounds():
    return set(json.loads((ROOT / "sounds.json").read_text()))


def _walk(value):
    if isinstance(value, dict):
        yield value
        for v in value.values():
            yield from _walk(v)
    elif isinstance(value, list):
        for v in value:
            yield from _walk(v)


def check(tree, file, templates, known_materials):
    """Every template placed and every material named exists."""
    for entry in _walk(tree):
        if isinstance(entry.get("template"), str) and entry["template"] not in templates:
            raise ValueError(f"{file}: no template '{entry['template']}'")
        for material in entry.get("materials", []):
            if material not in known_materials:
                raise ValueError(f"{file}: no material '{material}' in content/materials.json")


def count_primitives(tree):
    return sum(1 for e in _walk(tree) if str(e.get("template", "")).startswith("primitives/"))
