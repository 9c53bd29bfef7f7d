# Shared by the web scripts: where the cache lives and how to run inside the toolchain.
# Sourced, not run.
SALVO_WEB_CACHE=${SALVO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/salvo-web}
SALVO_WEB_ROOT=$SALVO_WEB_CACHE/trixie      # the chroot holding emscripten
SALVO_WEB_STAMPS=$SALVO_WEB_CACHE/stamps
SALVO_WEB_PREFIX=/opt/wasm                  # inside the chroot: the wasm libraries
SALVO_SOURCE=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# Runs a shell command inside the chroot with the checkout at /src. The mounts
# live in a private namespace, so nothing is left mounted when it ends.
in_toolchain() {
  unshare --mount --propagation private bash -c '
    set -e
    root=$1; src=$2; shift 2
    mkdir -p "$root/src" "$root/proc" "$root/dev"
    mount --bind "$src" "$root/src"
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    exec chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/bin:/usr/bin:/bin \
      LANG=C.UTF-8 bash -c "$*"
  ' in_toolchain "$SALVO_WEB_ROOT" "$SALVO_SOURCE" "$@"
}

# Runs step NAME (a shell function) unless its stamp holds the same recipe: the
# version given, the function's own text and the stamps of the steps it builds
# on, so editing a recipe or rebuilding what it uses rebuilds it.
cached_step() {
  local name=$1 version=$2 dep
  shift 2
  local recipe="$version $(declare -f "$name" | sha256sum | cut -c1-16)"
  for dep in "$@"; do
    recipe+=" $dep:$(sha256sum <"$SALVO_WEB_STAMPS/$dep" | cut -c1-8)"
  done
  mkdir -p "$SALVO_WEB_STAMPS"
  if [[ -f $SALVO_WEB_STAMPS/$name && $(cat "$SALVO_WEB_STAMPS/$name") == "$recipe" ]]; then
    echo "web: $name cached ($version)"
    return
  fi
  local log=$SALVO_WEB_CACHE/logs/$name.log start=$SECONDS
  mkdir -p "$SALVO_WEB_CACHE/logs"
  echo "web: $name ($version), log in $log"
  if ! "$name" >"$log" 2>&1; then
    tail -n 30 "$log"
    echo "web: $name failed; full log in $log" >&2
    exit 1
  fi
  echo "$recipe" >"$SALVO_WEB_STAMPS/$name"
  echo "web: $name done in $((SECONDS - start)) s"
}
