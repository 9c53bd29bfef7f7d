"""Writes content JSON the way a person reviews it: short values on one line,
long ones broken over lines, numbers rounded so that a re-run is byte-identical."""

import json

WIDTH = 110


def _number(value):
    if isinstance(value, bool) or not isinstance(value, float):
        return value
    rounded = round(value, 3)
    if rounded == int(rounded):
        return int(rounded)
    return rounded


def tidy(value):
    """Rounds every float; -0 and whole floats become plain integers."""
    if isinstance(value, dict):
        return {k: tidy(v) for k, v in value.items()}
    if isinstance(value, (list, tuple)):
        return [tidy(v) for v in value]
    return _number(value)


def _flat(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def _packed(items, indent):
    """Key-value pairs filled into lines, continuation lines under the first key."""
    lines, line = [], "{"
    for item in items:
        candidate = line + item if line == "{" else line + ", " + item
        if len(candidate) + indent + 1 > WIDTH and line != "{":
            lines.append(line + ",")
            line = " " + item
        else:
            line = candidate
    lines.append(line + "}")
    return ("\n" + " " * indent).join(lines)


def _write(value, indent):
    flat = _flat(value)
    if len(flat) + indent <= WIDTH or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        pairs = [json.dumps(k) + ": " + _flat(v) for k, v in value.items()]
        if all(len(pair) + indent + 2 <= WIDTH for pair in pairs):
            return _packed(pairs, indent)
        items = [pad + json.dumps(k) + ": " + _write(v, indent + 2) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + _write(v, indent + 2) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def dumps(value):
    return _write(tidy(value), 0) + "\n"
