#!/usr/bin/env bash
# Main job on a fresh Debian 12 machine: install what is needed, configure, build everything,
# install the VST3 bundle where hosts look (~/.vst3) and run it through the command-line host
# on a generated test signal, writing the processed audio and a PNG of the editor to out/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

build=build
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)"
mkdir -p out

bundle="$build/TarvixDuskline.vst3"
host="$build/tools/host/tdl-host"
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/TarvixDuskline.vst3"
cp -r "$bundle" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/TarvixDuskline.vst3"

"$host" --generate-test-signal out/test-signal.wav
"$host" --plugin "$HOME/.vst3/TarvixDuskline.vst3" --list
"$host" --plugin "$HOME/.vst3/TarvixDuskline.vst3" --input out/test-signal.wav --output out/processed.wav
bash scripts/with-xvfb.sh "$host" --plugin "$HOME/.vst3/TarvixDuskline.vst3" --input out/test-signal.wav --output out/processed.wav --editor-snapshot out/editor.png
echo "Wrote out/processed.wav and out/editor.png"
