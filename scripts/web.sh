#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The app in the browser, as WebAssembly.
#   scripts/web.sh          builds, then serves the site and the account API on loopback with
#                           the demo account until Ctrl+C
#   scripts/web.sh build    only builds, into build-web/site/
#   scripts/web.sh test     builds, then runs the browser tests (headless Chromium)
#   scripts/web.sh shots    builds, then screenshots every scene at 4:3 and 16:9 into
#                           build/artifacts/web/
#   scripts/web.sh measure  builds, then measures the first visit (bytes, time) and memory
# The libraries are built once from Debian's source packages into build-web/deps/<key>/; later
# runs rebuild only the app.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
WEB=$ROOT/build-web
JOBS=${JOBS:-$(( $(nproc) < 4 ? $(nproc) : 4 ))}
mode=${1:-serve}

web_packages() {
  local want=(emscripten node-acorn binaryen dpkg-dev tcl brotli python3-fonttools chromium chromium-driver openssl
              python3-selenium) missing=() p
  for p in "${want[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  local update=0
  # apt-get source needs a deb-src line for the release; added only where none is there.
  if ! grep -rhqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    local codename
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
    echo "adding a deb-src line for $codename"
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$codename" "$codename" | $sudo tee /etc/apt/sources.list.d/quorin-web-src.sources >/dev/null
    update=1
  fi
  if [ ${#missing[@]} -gt 0 ] || [ $update = 1 ]; then
    $sudo apt-get update -qq
  fi
  if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

# Debian's emscripten cache is read-only; the build uses a writable copy through its own config.
web_emscripten() {
  export NODE_PATH=/usr/share/nodejs
  local ver
  ver=$(dpkg-query -W -f='${Version}' emscripten)
  local cache=$WEB/emcache-$ver
  if [ ! -f "$cache/.copied" ]; then
    rm -rf "$cache"
    mkdir -p "$WEB"
    cp -a /usr/share/emscripten/cache "$cache"
    touch "$cache/.copied"
  fi
  sed -e "s|^FROZEN_CACHE.*|FROZEN_CACHE = False|" /usr/share/emscripten/.emscripten >"$WEB/emscripten.config"
  printf "\nCACHE = '%s'\n" "$cache" >>"$WEB/emscripten.config"
  export EM_CONFIG=$WEB/emscripten.config
}

web_deps() {
  # shellcheck source=scripts/web_deps.sh
  . "$ROOT/scripts/web_deps.sh"
  web_fetch_sources
  local key
  key=$(web_deps_key)
  PREFIX=$WEB/deps/$key
  BUILD=$WEB/deps-build/$key
  if [ ! -f "$PREFIX/.done" ]; then
    echo "building the libraries for the browser into build-web/deps/$key"
    rm -rf "$PREFIX" "$BUILD"
    local start=$SECONDS
    web_build_deps
    touch "$PREFIX/.done"
    echo "libraries built in $((SECONDS - start)) s"
  fi
  export PREFIX
}

# nlohmann/json and CLI11 (header-only) from the host, in a folder of their own: the browser
# build must see no other host header.
web_host_headers() {
  local dir=$WEB/host-headers
  mkdir -p "$dir/include" "$dir/share/cmake"
  ln -sfn /usr/include/nlohmann "$dir/include/nlohmann"
  ln -sfn /usr/include/CLI "$dir/include/CLI"
  cp -r /usr/share/cmake/nlohmann_json /usr/share/cmake/CLI11 "$dir/share/cmake/"
}

# The asset tree (pictures, sounds, fonts, the menu cards) is made by the native build, as
# scripts/test.sh configures it; its libraries are built only as far as the cards need.
NATIVE=${QUORIN_NATIVE_BUILD:-build-asan}
web_assets() {
  if [ ! -f "$NATIVE/build.ninja" ]; then
    cmake -S . -B "$NATIVE" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORIN_SANITIZE=ON -DCMAKE_CXX_FLAGS=-Werror \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_DEBUG="-g1" >/dev/null
  fi
  cmake --build "$NATIVE" -j "$JOBS" --target cards
  # The page's copy, with the CJK font cut to the app's texts; made again when the tree changes.
  if [ ! -f "$WEB/assets/manifest.json" ] || [ "$NATIVE/app/cards.stamp" -nt "$WEB/assets/manifest.json" ] ||
     [ "$ROOT/scripts/web_assets.py" -nt "$WEB/assets/manifest.json" ]; then
    /usr/bin/python3 "$ROOT/scripts/web_assets.py" "$NATIVE/assets" "$WEB/assets" "$ROOT"
  fi
}

web_app() {
  web_host_headers
  web_assets
  local start=$SECONDS
  # Libraries found in another prefix are not looked for again by themselves.
  if [ -f "$WEB/app/CMakeCache.txt" ] && ! grep -q "^QUORIN_WEB_PREFIX:.*=$PREFIX\$" "$WEB/app/CMakeCache.txt"; then
    rm -f "$WEB/app/CMakeCache.txt"
  fi
  emcmake cmake -S . -B "$WEB/app" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_EXE_LINKER_FLAGS_RELEASE="-O2" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DQUORIN_WEB_PREFIX="$PREFIX" -DQUORIN_WEB_HOST_HEADERS="$WEB/host-headers" \
    -DQUORIN_WEB_ASSETS="$WEB/assets" -DQUORIN_WEB_SITE="$WEB/site" >"$WEB/app-configure.log" 2>&1 ||
    { tail -30 "$WEB/app-configure.log"; exit 1; }
  cmake --build "$WEB/app" -j "$JOBS" --target quorin-abc
  # Precompressed copies, sent by the account service to browsers that take them.
  local f
  for f in "$WEB"/site/*.{js,wasm,data,html}; do
    [ -f "$f" ] || continue
    gzip -9 -k -f "$f"
    command -v brotli >/dev/null && brotli -q 9 -k -f "$f"
  done
  echo "app built in $((SECONDS - start)) s: $WEB/site"
}

# The account service, serving the site and the API from one origin on loopback.
web_service_start() {  # web_service_start PORT
  cmake --build "$NATIVE" -j "$JOBS" --target quorin-account-service >/dev/null
  SERVICE_WORK=$(mktemp -d)
  "$NATIVE/devservice/quorin-account-service" --port "$1" --site "$WEB/site" \
    --cross-origin-isolated --account "$ACCOUNT:$PASSWORD" --exit-with-parent \
    >"$SERVICE_WORK/service.out" 2>"$SERVICE_WORK/service.log" &
  SERVICE_PID=$!
  local line="" _
  for _ in $(seq 100); do
    line=$(head -n 1 "$SERVICE_WORK/service.out" 2>/dev/null || true)
    [[ "$line" == "listening on "* ]] && break
    kill -0 "$SERVICE_PID" 2>/dev/null || { echo "the account service did not start:" >&2; cat "$SERVICE_WORK/service.log" >&2; exit 1; }
    sleep 0.1
  done
  [[ "$line" == "listening on "* ]] || { echo "the account service did not start in time" >&2; exit 1; }
  SITE_URL="http://${line#listening on }"
}
web_service_stop() {
  [ -n "${SERVICE_PID:-}" ] && { kill "$SERVICE_PID" 2>/dev/null || true; wait "$SERVICE_PID" 2>/dev/null || true; }
  [ -n "${SERVICE_WORK:-}" ] && rm -rf "$SERVICE_WORK"
  SERVICE_PID=""
}

ACCOUNT=${QUORIN_DEMO_ACCOUNT:-demo}
PASSWORD=${QUORIN_DEMO_PASSWORD:-abc123}

web_packages
web_emscripten
web_deps
case "$mode" in
  deps) ;;
  build) web_app ;;
  serve)
    web_app
    trap web_service_stop EXIT
    web_service_start "${QUORIN_WEB_PORT:-8080}"
    echo "The app: $SITE_URL/   (Ctrl+C stops the service)"
    echo "Demo account: $ACCOUNT   password: $PASSWORD"
    wait "$SERVICE_PID" || true
    ;;
  test|shots|measure)
    web_app
    trap web_service_stop EXIT
    web_service_start 0  # a free port: the tests must not meet another service
    mkdir -p build/artifacts/web
    cmake --build "$NATIVE" -j "$JOBS" --target quorin-abc >/dev/null
    # Debian's interpreter: python3-selenium is installed for it.
    export QUORIN_WEB_URL=$SITE_URL QUORIN_DEMO_ACCOUNT=$ACCOUNT QUORIN_DEMO_PASSWORD=$PASSWORD \
      QUORIN_NATIVE_APP=$ROOT/$NATIVE/quorin-abc QUORIN_WEB_ARTIFACTS=$ROOT/build/artifacts/web \
      QUORIN_SERVICE=$ROOT/$NATIVE/devservice/quorin-account-service QUORIN_WEB_SITE=$WEB/site
    if [ "$mode" = test ]; then
      /usr/bin/python3 -m unittest discover -s tests/web -p '*_test.py' -v
    else
      /usr/bin/python3 "tests/web/$( [ "$mode" = shots ] && echo screenshots || echo measure ).py"
    fi
    ;;
  *) echo "web.sh: unknown mode $mode (build, test, or none to serve)" >&2; exit 2 ;;
esac
