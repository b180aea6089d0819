#!/usr/bin/env bash
# Runs a command with an X display: the one DISPLAY names, or else an Xvfb server of its own
# (the server picks a free display number), stopped when the command ends.
#   scripts/with-xvfb.sh COMMAND [ARGS...]
set -euo pipefail
if [ -n "${DISPLAY:-}" ]; then
  exec "$@"
fi
numberFile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$numberFile" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$numberFile"' EXIT
for _ in $(seq 100); do
  [ -s "$numberFile" ] && break
  kill -0 "$server" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
[ -s "$numberFile" ] || { echo "Xvfb reported no display" >&2; exit 1; }
DISPLAY=":$(head -n1 "$numberFile")" "$@"
