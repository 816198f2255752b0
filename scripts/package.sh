#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds the Debian packages quorin-abc_<version>_<arch>.deb and
# quorin-account-service_<version>_<arch>.deb (with their -dbgsym packages) into build/packages,
# or the directory given: dpkg-buildpackage on a clean copy of this tree (its files, committed or
# not, without what git ignores), then lintian, which must find no error and no warning that
# debian/*lintian-overrides does not explain.
#   bash scripts/package.sh [OUTDIR]
#   bash scripts/package.sh check [OUTDIR]
# check then builds again from another folder and compares the packages byte for byte, checks
# what they hold (tests/packaging/package_test.py --debs), installs them, runs hardening-check on
# the installed programs, runs every scene of the installed app as an ordinary user, removes and
# purges them and looks for anything left. It installs into this system: run it as root on a
# machine where the packages are not installed otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
if [ "${1:-}" = check ]; then check=1; shift; fi
out="$(realpath -m "${1:-build/packages}")"
bash scripts/setup.sh debhelper devscripts fakeroot
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))

# build_in DIR: the packages built from a clean copy of the tree in DIR/quorin-abc; they are
# left in DIR, the log in DIR/build.log.
build_in() {
  local dir="$1"
  rm -rf "$dir"
  mkdir -p "$dir/quorin-abc"
  git ls-files -z --cached --others --exclude-standard |
    tar --null -T - --ignore-failed-read -cf - 2>/dev/null | tar -xf - -C "$dir/quorin-abc"
  echo "building the packages in $dir"
  if ! (cd "$dir/quorin-abc" && dpkg-buildpackage -us -uc -b -j"$jobs") >"$dir/build.log" 2>&1; then
    tail -n 30 "$dir/build.log" | cut -c1-300 >&2
    echo "dpkg-buildpackage failed; the log: $dir/build.log" >&2
    exit 1
  fi
}

first=build/debian/first
build_in "$first"
mkdir -p "$out"
rm -f "$out"/quorin-abc_* "$out"/quorin-abc-dbgsym_* "$out"/quorin-account-service_* "$out"/quorin-account-service-dbgsym_*
cp "$first"/*.deb "$out"/
ls -l "$out"/*.deb
lintian --fail-on error,warning "$first"/*.changes
[ "$check" = 1 ] || exit 0

# Reproducible: the same packages from a folder of another name and depth.
second=build/debian/second/from/elsewhere
build_in "$second"
for f in "$first"/*.deb; do
  if ! cmp -s "$f" "$second/$(basename "$f")"; then
    echo "not reproducible: $(basename "$f") differs between $first and $second" >&2
    command -v diffoscope >/dev/null && diffoscope "$f" "$second/$(basename "$f")" | head -n 60 >&2
    exit 1
  fi
done
echo "reproducible: the packages of both builds are byte for byte the same"

python3 tests/packaging/package_test.py --debs "$out"

# Installed into this system, run, removed and purged.
for p in quorin-abc quorin-account-service; do
  if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q installed; then
    echo "$p is already installed here; the install check needs a system without it" >&2
    exit 1
  fi
done
leftovers() {
  find /usr/bin/quorin-abc /usr/sbin/quorin-account-service /usr/lib/quorin-abc /usr/share/quorin-abc \
       /usr/share/doc/quorin-abc /usr/share/doc/quorin-account-service /etc/quorin-account-service.conf \
       /lib/systemd/system/quorin-account-service.service /var/lib/quorin-account-service \
       /var/lib/private/quorin-account-service /var/lib/systemd/deb-systemd-helper-enabled \
       /etc/systemd/system -name '*quorin*' 2>/dev/null || true
}
before="$(leftovers)"
purge() {
  dpkg --purge "$@" >/dev/null
}
# A failed check leaves no package behind.
trap 'purge quorin-abc quorin-account-service 2>/dev/null || true' EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  "$out"/quorin-abc_*.deb "$out"/quorin-account-service_*.deb >/dev/null
wants=/etc/systemd/system/multi-user.target.wants/quorin-account-service.service
if [ -e "$wants" ] || [ -L "$wants" ]; then
  echo "installing enabled the account service" >&2
  exit 1
fi
# Control-flow marking is left out: Debian 12's C start files carry none, so no program linked
# here has it (a hello world neither). The modules call memcpy, memmove and memset only where
# the compiler proves the sizes safe, so no checked variant is left to find in them; they are
# built with the same flags as the programs.
hardening-check --nocfprotection /usr/bin/quorin-abc /usr/sbin/quorin-account-service
hardening-check --nocfprotection --nofortify /usr/lib/quorin-abc/*.so

# Every scene of the installed app, as a user without privileges in a home of its own.
home="$(mktemp -d)"
chown nobody:nogroup "$home"
drive() {
  setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 QUORIN_ACCOUNT_TW_URL=http://127.0.0.1:9 \
    QUORIN_ACCOUNT_CN_URL=http://127.0.0.1:9 quorin-abc --drive --seed 3
}
scenes="$(printf 'scenes\nquit\n' | drive)"
scenes="${scenes%%$'\n'*}"
commands="$(python3 -c 'import json, sys
for s in json.loads(sys.argv[1])["scenes"]:
    print("scene", s["index"]); print("wait 1")
print("log"); print("quit")' "$scenes")"
answers="$(printf '%s\n' "$commands" | drive)"
python3 -c 'import json, sys
answers = [json.loads(line) for line in sys.argv[1].splitlines()]
failed = [a for a in answers if not a.get("ok")]
log = next(a for a in answers if "lines" in a)["lines"]
bad = [l for l in log if l.startswith(("missing resource", "error")) or "QUORIN_CLIENT_ID" in l]
print(f"installed app: every scene ({(len(answers) - 2) // 2}) loaded by an ordinary user, {len(failed)} commands refused, {len(bad)} bad log lines")
sys.exit(1 if failed or bad else 0)' "$answers"
[ -f "$home/.local/share/quorin-abc/prefs.json" ] || { echo "the app kept nothing in its user's data directory" >&2; exit 1; }
rm -rf "$home"

# What purge must clear: the unit's enablement, as the manual has the administrator make it, and
# its state, as systemd leaves it.
systemctl enable quorin-account-service.service 2>/dev/null
[ -L "$wants" ] || { echo "could not enable the account service for the purge check" >&2; exit 1; }
mkdir -p /var/lib/private/quorin-account-service
touch /var/lib/private/quorin-account-service/accounts.db
ln -sfn private/quorin-account-service /var/lib/quorin-account-service
dpkg --remove quorin-abc quorin-account-service >/dev/null
[ -f /etc/quorin-account-service.conf ] || { echo "removal took the configuration" >&2; exit 1; }
purge quorin-account-service  # quorin-abc has no configuration: removed is purged
trap - EXIT
after="$(leftovers)"
if [ "$after" != "$before" ]; then
  echo "left after purge:" >&2
  diff <(echo "$before") <(echo "$after") >&2 || true
  exit 1
fi
echo "install, run as an ordinary user, remove and purge: nothing left"
