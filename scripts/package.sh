#!/usr/bin/env bash
# Builds the Debian packages quorin-abc_<version>_<arch>.deb and
# quorin-account-service_<version>_<arch>.deb into build/packages (or the directory given),
# with the window tests' screenshots for the metadata beside them (screenshots/, to publish
# on the web site the metadata points at).
#   bash scripts/package.sh [OUTDIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-build/packages}")"
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

# Screenshots come from the window test (under Xvfb); it runs only when they are missing.
shots=build/artifacts/window
if [ ! -f "$shots/1_menu.png" ] || [ ! -f "$shots/2_deal.png" ] || [ ! -f "$shots/3_banner.png" ]; then
  ctest --test-dir build -R '^WindowE2E\.MenuTo' --output-on-failure >/dev/null || \
    echo "warning: the window test failed; the packages are built without fresh screenshots" >&2
fi

mkdir -p "$out"
rm -f "$out"/quorin-abc_*.deb "$out"/quorin-account-service_*.deb
cpack --config build/CPackConfig.cmake -B "$out" >/dev/null
rm -rf "$out/_CPack_Packages"
mkdir -p "$out/screenshots"
for pair in 1_menu:menu 2_deal:exercise 3_banner:solved; do
  [ -f "$shots/${pair%%:*}.png" ] && cp "$shots/${pair%%:*}.png" "$out/screenshots/${pair#*:}.png"
done
ls -l "$out"/*.deb
if command -v lintian >/dev/null; then
  lintian --fail-on error "$out"/*.deb
fi
