#!/usr/bin/env bash
# `cmake --install` into a scratch prefix: the installed program starts
# headless from its own place, reading the installed content (a fault put
# into that copy is what it reports) and keeping its data in the XDG data
# folder; the desktop entry and the icon are where desktops look.
#   tests/tools/install_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/salvo share/salvo/content/build.json share/applications/salvo.desktop \
            share/icons/hicolor/256x256/apps/salvo.png; do
  [ -e "$prefix/$file" ] || { echo "FAIL: not installed: $file" >&2; exit 1; }
done
grep -qx 'Exec=salvo' "$prefix/share/applications/salvo.desktop" || { echo "FAIL: the entry does not start salvo" >&2; exit 1; }
grep -qx 'Icon=salvo' "$prefix/share/applications/salvo.desktop" || { echo "FAIL: the entry names no icon" >&2; exit 1; }

# No --content, no --data-dir: the content beside the program, the data under $HOME.
mkdir "$work/home"
env -u XDG_DATA_HOME HOME="$work/home" "$prefix/bin/salvo" --headless --frames 10 \
  || { echo "FAIL: the installed program did not run" >&2; exit 1; }
[ -f "$work/home/.local/share/salvo/progress.sqlite" ] || { echo "FAIL: no progress in the XDG data folder" >&2; exit 1; }

# The checkout's settings stay sound: a refusal can only come from the installed copy.
echo '{' > "$prefix/share/salvo/content/settings.json"
status=0
err=$(env -u XDG_DATA_HOME HOME="$work/home" "$prefix/bin/salvo" --headless --frames 10 2>&1) || status=$?
[ "$status" -eq 2 ] && [[ $err == *"settings.json"* ]] \
  || { echo "FAIL: the installed program did not read its installed content (status $status): $err" >&2; exit 1; }
echo "install: the installed program starts from $prefix with its own content"
