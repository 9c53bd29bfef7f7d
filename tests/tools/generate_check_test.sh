#!/usr/bin/env bash
# tools/generate.sh --check on a copy of the checkout: passes on the clean
# content, fails naming the one generated file edited by hand or deleted, and
# writes nothing into the folder it checks.
#   tests/tools/generate_check_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fresh_copy() {
  rm -rf "$work/tree"
  mkdir "$work/tree"
  cp -R "$source_dir/tools" "$source_dir/content" "$work/tree/"
}

fingerprint() {
  (cd "$work/tree" && find content -type f -print0 | sort -z | xargs -0 sha256sum)
}

fail() {
  echo "FAIL $1: $2" >&2
  failures=$((failures + 1))
}

# $1: case name, $2: the file it names (empty: none), $3: the report it expects.
expect_check() {
  local before status=0
  before=$(fingerprint)
  "$work/tree/tools/generate.sh" --check 2>"$work/report" >/dev/null || status=$?
  [ "$before" = "$(fingerprint)" ] || fail "$1" "the check changed the content it checked"
  if [ -z "$2" ]; then
    [ "$status" -eq 0 ] || fail "$1" "exit $status on clean content: $(cat "$work/report")"
    return 0
  fi
  [ "$status" -eq 1 ] || fail "$1" "exit $status, expected 1"
  grep -qx "$3: $2" "$work/report" || fail "$1" "report does not name $2: $(cat "$work/report")"
  [ "$(grep -c "^differs from its generator: \|^missing: " "$work/report")" -eq 1 ] ||
    fail "$1" "report names more than the one file: $(cat "$work/report")"
}

fresh_copy
expect_check clean "" ""

# case | generated file | hand edit (sed expression)
while IFS='|' read -r name file edit; do
  fresh_copy
  sed -i "$edit" "$work/tree/$file"
  expect_check "$name" "$file" "differs from its generator"
done <<'EOF'
weapons|content/templates/pool/Bullet.json|s/"radius": 0.03/"radius": 0.05/
hud|content/templates/hud/GameplayHud.json|s/"sortingOrder": 10/"sortingOrder": 11/
gameplay|content/scenes/GamePlay.json|s/"NoOfItems": 60, "PoolingObject": "pool\/Bullet"/"NoOfItems": 61, "PoolingObject": "pool\/Bullet"/
trailing blank line|content/templates/weapons/parts/Poses.json|$a\\
EOF

fresh_copy
rm "$work/tree/content/templates/env/Frost.json"
expect_check "deleted" content/templates/env/Frost.json missing

[ "$failures" -eq 0 ] || exit 1
echo "generate --check: every case passed"
