#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs what is missing, builds, starts the local account service on loopback with a demo
# account, and starts the app against it. The service stops when the app exits.
#   QUORIN_DEMO_ACCOUNT / QUORIN_DEMO_PASSWORD  the demo account (default demo / abc123)
#   QUORIN_CLIENT_ID                            client identifier both sides use
# Arguments are passed to the app (e.g. --edition cn, --drive).
set -euo pipefail
cd "$(dirname "$0")/.."

account="${QUORIN_DEMO_ACCOUNT:-demo}"
password="${QUORIN_DEMO_PASSWORD:-abc123}"
client_id="${QUORIN_CLIENT_ID:-0123456789abc}"
# Said before the build, whose output would bury it.
echo "Demo account: $account   password: $password"

bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

work="$(mktemp -d)"
./build/devservice/quorin-account-service --port 0 --account "$account:$password" --client-id "$client_id" \
  >"$work/service.out" 2>"$work/service.log" &
service_pid=$!
stop_service() {
  kill "$service_pid" 2>/dev/null || true
  wait "$service_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap stop_service EXIT

# Its first line, once it accepts connections: "listening on 127.0.0.1:PORT".
line=""
for _ in $(seq 100); do
  line="$(head -n 1 "$work/service.out" 2>/dev/null || true)"
  [[ "$line" == "listening on "* ]] && break
  if ! kill -0 "$service_pid" 2>/dev/null; then
    echo "the account service did not start:" >&2
    cat "$work/service.log" >&2
    exit 1
  fi
  sleep 0.1
done
if [[ "$line" != "listening on "* ]]; then
  echo "the account service did not start in time" >&2
  exit 1
fi
url="http://${line#listening on }"
export QUORIN_ACCOUNT_TW_URL="$url" QUORIN_ACCOUNT_CN_URL="$url" QUORIN_CLIENT_ID="$client_id"
echo "Account service: $url (stops when the app exits)"
echo "Demo account: $account   password: $password"

set +e
./build/quorin-abc "$@"
status=$?
set -e
exit "$status"
