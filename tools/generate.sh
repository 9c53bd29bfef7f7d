#!/usr/bin/env bash
# Runs every generator of checked-in content, rewriting its files in content/.
#   tools/generate.sh           # rewrite the generated files in place
#   tools/generate.sh --check   # write nothing here; exit 1 naming each generated
#                               # file that differs from what its generator writes
set -euo pipefail
cd "$(dirname "$0")/.."
export PYTHONDONTWRITEBYTECODE=1

# The gameplay scene places the pooled bullet and casings only once the weapons
# generator has written them, so it runs last.
generators=(tools/icon/gen_icon.py tools/weapons/gen_weapons.py tools/hud/gen_hud.py tools/menus/gen_main_menu.py
            tools/menus/gen_level_selection.py tools/menus/gen_gun_selection.py tools/gameplay/generate.py)

run_all() {  # $1: the content folder to generate into
  local generator
  for generator in "${generators[@]}"; do
    python3 "$generator" --content "$1"
  done
}

# Generates into a copy of content/: a file the copy ends up with that differs
# from the checkout's (or that the checkout lacks) is one a generator owns.
check() {
  local file name stale=0
  copy=$(mktemp -d)
  trap 'rm -rf "$copy"' EXIT
  cp -R content "$copy/content"
  run_all "$copy/content" >/dev/null
  while IFS= read -r -d '' file; do
    name=${file#"$copy/"}
    if [ ! -e "$name" ]; then
      echo "missing: $name" >&2
      stale=1
    elif ! cmp -s "$file" "$name"; then
      echo "differs from its generator: $name" >&2
      stale=1
    fi
  done < <(find "$copy/content" -type f -print0 | sort -z)
  if [ "$stale" -ne 0 ]; then
    echo "generated content is out of date: change the generator, then run tools/generate.sh" >&2
  fi
  return "$stale"
}

case "${1:-}" in
  "") run_all content ;;
  --check) check ;;
  *) echo "usage: tools/generate.sh [--check]" >&2; exit 2 ;;
esac
