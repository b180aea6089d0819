#!/usr/bin/env bash
# Main job on a fresh Debian 12 machine: install what is needed, configure, build the plug-in
# and its tools, install the VST3 bundle where hosts look (~/.vst3) and run it through the
# command-line host on a generated test signal: once at the default settings, once with a
# compressor, equaliser and saturation setting that is plain to hear. Writes the processed
# audio and a PNG of the editor to out/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
source scripts/build-config.sh
source scripts/demo-settings.sh

configure_build "$build_dir"
cmake --build "$build_dir" -j "$build_jobs" --target TarvixDuskline tdl-host
mkdir -p out

bundle="$HOME/.vst3/TarvixDuskline.vst3"
host="$build_dir/tools/host/tdl-host"
mkdir -p "$HOME/.vst3"
rm -rf "$bundle"
cp -r "$build_dir/TarvixDuskline.vst3" "$HOME/.vst3/"
echo "Installed $bundle"

"$host" --generate-test-signal out/test-signal.wav
"$host" --plugin "$bundle" --list

echo
echo "== Default settings (every module at rest: the sound passes almost unchanged) =="
"$host" --plugin "$bundle" --input out/test-signal.wav --output out/processed.wav

echo
echo "== Demo settings: FET compressor with make-up gain, equaliser, saturation =="
echo "   (loud and quiet passages evened out: the loud ones are pulled down, so the output's RMS"
echo "   level comes out a few dB below the input's; brighter, a little gritty)"
echo "   (the editor is opened in an X window after the rendering and written to out/editor.png)"
bash scripts/with-xvfb.sh "$host" --plugin "$bundle" --input out/test-signal.wav --output out/processed-demo.wav \
  "${demo_settings[@]}" \
  --editor-snapshot out/editor.png
echo "Wrote out/processed.wav, out/processed-demo.wav and out/editor.png"
