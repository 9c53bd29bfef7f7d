#!/usr/bin/env bash
# Builds the Debian package from build/ (CPack: the program, its content, the
# desktop entry and the icon; dependencies from the libraries it links) and
# checks it: unpacked into a scratch root, the program there starts headless
# with nothing but its own place to find its content.
#   tools/package.sh               # build/salvo_VERSION_ARCH.deb, checked in a scratch root
#   tools/package.sh --chroot DIR  # and installed with apt into DIR, a clean Debian 12 root
#                                  # (debootstrap --variant=minbase bookworm DIR), started there
set -euo pipefail
cd "$(dirname "$0")/.."
chroot_dir=""
case "${1:-}" in
  "") ;;
  --chroot) chroot_dir=${2:?"--chroot takes a folder"} ;;
  *) echo "usage: tools/package.sh [--chroot DIR]" >&2; exit 2 ;;
esac

cmake --build build --target salvo >&2
(cd build && cpack -G DEB >/dev/null)
deb=$(ls -t build/salvo_*.deb | head -1)
echo "package: $deb"
dpkg-deb --field "$deb" Depends

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/root"
mkdir "$scratch/home"
env -u XDG_DATA_HOME HOME="$scratch/home" "$scratch/root/usr/bin/salvo" --headless --frames 10 2>/dev/null
[ -f "$scratch/home/.local/share/salvo/progress.sqlite" ] || { echo "package: no progress in the XDG data folder" >&2; exit 1; }
echo "package: starts from its unpacked root"

[ -n "$chroot_dir" ] || exit 0
[ -x "$chroot_dir/usr/bin/apt-get" ] || { echo "package: $chroot_dir is no Debian root" >&2; exit 2; }
cp "$deb" "$chroot_dir/tmp/salvo.deb"
# The program finds its content from its own path (/proc/self/exe), as on any running system.
mountpoint -q "$chroot_dir/proc" || { mount -t proc proc "$chroot_dir/proc"; trap 'umount "$chroot_dir/proc"; rm -rf "$scratch"' EXIT; }
chroot "$chroot_dir" apt-get update -qq
chroot "$chroot_dir" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/salvo.deb >/dev/null
chroot "$chroot_dir" env HOME=/root salvo --headless --frames 10 2>/dev/null
chroot "$chroot_dir" test -f /root/.local/share/salvo/progress.sqlite
chroot "$chroot_dir" env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq salvo >/dev/null
echo "package: installed by apt in $chroot_dir, started there and removed again"
