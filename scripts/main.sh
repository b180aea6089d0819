#!/usr/bin/env bash
# Main job on a fresh Debian 12 machine: install what is needed, configure, build everything,
# install the VST3 bundle where hosts look (~/.vst3) and run it through the command-line host
# on a generated test signal, writing the processed audio to out/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

build=build
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)"
mkdir -p out

bundle="$build/TarvixDuskline.vst3"
host="$build/tools/host/tdl-host"
if [ -d "$bundle" ] && [ -x "$host" ]; then
  mkdir -p "$HOME/.vst3"
  rm -rf "$HOME/.vst3/TarvixDuskline.vst3"
  cp -r "$bundle" "$HOME/.vst3/"
  echo "Installed $HOME/.vst3/TarvixDuskline.vst3"
  "$host" --generate-test-signal out/test-signal.wav
  "$host" --plugin "$HOME/.vst3/TarvixDuskline.vst3" --list
  "$host" --plugin "$HOME/.vst3/TarvixDuskline.vst3" --input out/test-signal.wav --output out/processed.wav
  echo "Wrote out/processed.wav"
else
  # Until the plug-in bundle stands, show what does: the filter designs' responses.
  demo="$build/platform/filters/filters_response_table"
  if [ -x "$demo" ]; then
    "$demo" | tee out/filter-responses.txt
  fi
fi
