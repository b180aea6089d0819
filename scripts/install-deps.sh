#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the tools need, and any further
# packages named as arguments (scripts/windows-deps.sh names the Windows builds' ones).
set -euo pipefail
packages=(
  cmake g++ make pkg-config
  libpng-dev zlib1g-dev
  libfreetype-dev libfontconfig-dev fonts-liberation
  libx11-dev libxext-dev libxtst-dev xvfb
  libsndfile1-dev
  libgtest-dev libbenchmark-dev
  libcairo2-dev
  zam-plugins
  "$@"
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

# apt-get fails at once while another program (another apt-get, an unattended upgrade)
# holds one of the package manager's locks. Wait for it instead, at most lock_wait seconds
# over the whole install, saying what is being waited for.
lock_wait=600
deadline=$((SECONDS + lock_wait))
apt_get() {
  local err said=-30 busy
  err=$(mktemp)
  while true; do
    if $SUDO env DEBIAN_FRONTEND=noninteractive apt-get "$@" 2>"$err"; then
      cat "$err" >&2
      rm -f "$err"
      return 0
    fi
    busy=$(grep -m1 -o 'Could not get lock .*' "$err" || true)
    if [ -z "$busy" ] || [ "$SECONDS" -ge "$deadline" ]; then
      cat "$err" >&2
      rm -f "$err"
      [ -z "$busy" ] || echo "install-deps: gave up after waiting ${lock_wait} s for the package manager's lock" >&2
      return 1
    fi
    if [ $((SECONDS - said)) -ge 30 ]; then
      echo "install-deps: the package manager is busy (${busy}); waiting, at most $((deadline - SECONDS)) s more" >&2
      said=$SECONDS
    fi
    sleep 3
  done
}

echo "install-deps: installing ${missing[*]}"
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
echo "install-deps: done"
