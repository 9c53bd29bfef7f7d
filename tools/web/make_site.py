#!/usr/bin/env python3
"""Puts the web build's site together: BUILD/site holds the page, the
program (.js, .wasm, preloaded .data), a web app manifest, icons drawn here
and a service worker whose cache is named by the files' hash, so a new build
replaces the old cache and a loaded one starts offline."""
import hashlib
import json
import shutil
import struct
import sys
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
PROGRAM = ["salvo.js", "salvo.wasm", "salvo.data"]
PAGE = ["index.html", "page.js"]
ICON_SIZES = [192, 512]


def png(size, pixel):
    """An RGBA PNG of size x size from pixel(x, y) -> (r, g, b, a)."""
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(size)) for y in range(size))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def icon_pixel(size):
    """A gunsight: a ring and a cross on a dark field, room left for masks."""
    c = (size - 1) / 2
    def pixel(x, y):
        dx, dy = x - c, y - c
        r = (dx * dx + dy * dy) ** 0.5 / size
        ring = 0.25 < r < 0.29
        cross = (abs(dx) < size * 0.02 or abs(dy) < size * 0.02) and 0.08 < r < 0.36
        dot = r < 0.035
        if dot:
            return (230, 60, 40, 255)
        if ring or cross:
            return (235, 235, 225, 255)
        return (16, 20, 24, 255)
    return pixel


def manifest():
    return {
        "name": "Salvo",
        "short_name": "Salvo",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "landscape",
        "background_color": "#101418",
        "theme_color": "#101418",
        "icons": [{"src": f"icon-{s}.png", "sizes": f"{s}x{s}", "type": "image/png", "purpose": "any maskable"}
                  for s in ICON_SIZES],
    }


def service_worker(version, files):
    return f"""// Written by tools/web/make_site.py. Keeps this build's files for offline starts.
const CACHE = 'salvo-{version}';
const FILES = {json.dumps(files)};
self.addEventListener('install', (event) => {{
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
}});
self.addEventListener('activate', (event) => {{
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((key) => key !== CACHE).map((key) => caches.delete(key))))
    .then(() => self.clients.claim()));
}});
// Cache first (the files of one build never change); the address's query is not part of a file's name.
self.addEventListener('fetch', (event) => {{
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, {{ ignoreSearch: true }}))
    .then((hit) => hit || fetch(event.request)));
}});
"""


def main(build):
    build = Path(build)
    site = build / "site"
    site.mkdir(exist_ok=True)
    for name in PROGRAM:
        shutil.copy2(build / "src" / name, site / name)
    for name in PAGE:
        shutil.copy2(HERE / "site" / name, site / name)
    for size in ICON_SIZES:
        (site / f"icon-{size}.png").write_bytes(png(size, icon_pixel(size)))
    (site / "manifest.webmanifest").write_text(json.dumps(manifest(), indent=2) + "\n")
    files = ["./"] + PROGRAM + PAGE + [f"icon-{s}.png" for s in ICON_SIZES] + ["manifest.webmanifest"]
    digest = hashlib.sha256()
    for name in files[1:]:
        digest.update((site / name).read_bytes())
    (site / "sw.js").write_text(service_worker(digest.hexdigest()[:12], files))
    print(f"web: site in {site}")


if __name__ == "__main__":
    main(sys.argv[1])
