#!/usr/bin/env bash
# Tests the web build: builds it (tools/web/build.sh, cached), runs the
# engine and game test suites that need no host process under node, a
# headless bot run under node against the native program's trace, then the
# page in headless Chromium with touch emulation (tools/web/page_test.mjs).
#   tools/web/test.sh [--node-only]
# Needs root (the toolchain chroot), Debian's chromium and npm's playwright-core
# (both installed here when missing; playwright-core into the cache).
set -euo pipefail
source "$(dirname "$0")/toolchain.sh"
cd "$SALVO_SOURCE"
node_only=no
build=${SALVO_WEB_BUILD:-build-web}
[ "${1:-}" = --node-only ] && node_only=yes

# Suites that build and run under node as they do natively. Not yet: test_program
# (it starts the salvo process), test_store (Linux file-system ioctls),
# test_sdk (a cpp-httplib test server), and the suites not yet tried in wasm.
NODE_SUITES=${SALVO_WEB_SUITES:-"test_math test_core test_physics test_navigation test_animation test_timeline"}

SALVO_WEB_TARGETS="salvo salvo_node $NODE_SUITES" tools/web/build.sh

# Bullet's wasm build has no SSE paths: its own ray normal, the reference this
# case checks against, differs from the native build's by 0.12% on one ray.
declare -A NODE_SKIPS=([test_physics]="Shapes/PrimitiveQueriesTest.RaysGetBulletsAnswer/CapsuleZ")

failed=0
start=$SECONDS
passed_suites=0
failed_suites=0
for suite in $NODE_SUITES; do
  filter=${NODE_SKIPS[$suite]:+--gtest_filter=-${NODE_SKIPS[$suite]}}
  [ -n "$filter" ] && echo "web: $suite skips ${NODE_SKIPS[$suite]} (see test.sh)"
  if in_toolchain "cd /src/$build/tests && node $suite.js $filter" >"$SALVO_WEB_CACHE/logs/$suite.log" 2>&1; then
    passed_suites=$((passed_suites + 1))
    echo "web: ok   $suite ($(grep -o '[0-9]* tests\? from [0-9]* test suites\? ran' "$SALVO_WEB_CACHE/logs/$suite.log"))"
  else
    failed_suites=$((failed_suites + 1))
    failed=1
    echo "web: FAIL $suite (log in $SALVO_WEB_CACHE/logs/$suite.log):"
    grep -E '^\[  FAILED  \]|Failure|Aborted' "$SALVO_WEB_CACHE/logs/$suite.log" | head -10
  fi
done
echo "web: node suites: $passed_suites passed, $failed_suites failed ($((SECONDS - start)) s)"

# The same headless bot run natively and under node: the traces agree to the byte.
if [ -x build/src/salvo ]; then
  start=$SECONDS
  runs=$(mktemp -d)
  flags="--headless --bot --bot-levels 1 --trace --now 2026-01-05T12:00:00Z --seconds 420"
  build/src/salvo $flags --data-dir "$runs/native" >"$runs/native.jsonl" 2>/dev/null
  mkdir -p "$runs/node"
  cp -r "$runs" "$SALVO_WEB_ROOT/tmp/bot-run"
  in_toolchain "node /src/$build/src/salvo_node.js $flags --content /src/content --data-dir /tmp/bot-run/node \
    >/tmp/bot-run/node.jsonl 2>/dev/null"
  # Less the one line that says node's OpenAL has no loopback device (so no sound).
  grep -v 'lacks ALC_SOFT_loopback' "$SALVO_WEB_ROOT/tmp/bot-run/node.jsonl" >"$runs/node.jsonl"
  if cmp -s "$runs/native.jsonl" "$runs/node.jsonl"; then
    echo "web: ok   the bot's headless run under node traces as the native one ($(wc -l <"$runs/native.jsonl") lines, $((SECONDS - start)) s)"
  else
    echo "web: FAIL the bot's headless run under node differs from the native one:"
    diff "$runs/native.jsonl" "$runs/node.jsonl" | head -5
    failed=1
  fi
  rm -rf "$runs" "$SALVO_WEB_ROOT/tmp/bot-run"
else
  echo "web: no native build/src/salvo: the trace comparison is skipped"
fi

if [ $node_only = no ]; then
  command -v chromium >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends chromium
  modules=$SALVO_WEB_CACHE/npm
  if [ ! -d "$modules/node_modules/playwright-core" ]; then
    mkdir -p "$modules" && (cd "$modules" && npm install --no-audit --no-fund playwright-core@1.66 >/dev/null)
  fi
  port=$((20000 + RANDOM % 20000))
  tools/web/serve.sh "$port" "$SALVO_SOURCE/$build/site" >/dev/null 2>&1 &
  server=$!
  trap 'kill $server 2>/dev/null' EXIT
  sleep 1
  start=$SECONDS
  SALVO_NODE_MODULES=$modules/node_modules node tools/web/page_test.mjs "http://127.0.0.1:$port/" || failed=1
  echo "web: the page in Chromium took $((SECONDS - start)) s"
fi
exit $failed
