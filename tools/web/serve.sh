#!/usr/bin/env bash
# Serves the web build's site on localhost: tools/web/serve.sh [PORT] [SITE].
# Plain static files with the right type for .wasm and the manifest; the page
# needs no cross-origin isolation (it runs without threads).
set -euo pipefail
port=${1:-8080}
site=${2:-$(cd "$(dirname "$0")/../.." && pwd)/build-web/site}
[ -f "$site/index.html" ] || { echo "serve: no site in $site (run tools/web/build.sh)" >&2; exit 2; }
echo "serve: http://127.0.0.1:$port/ from $site"
exec python3 - "$port" "$site" <<'PY'
import functools, http.server, sys
class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript", ".data": "application/octet-stream"}
    def end_headers(self):
        # A new build must reach a reloaded page; the service worker does the caching.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()
    def log_message(self, *args):
        pass
port, site = int(sys.argv[1]), sys.argv[2]
http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=site)).serve_forever()
PY
