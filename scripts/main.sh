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

configure_build "$build_dir"
cmake --build "$build_dir" -j "$build_jobs" --target TarvixDuskline tdl-host tdl-editor-snapshot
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
echo "== Demo settings: FET compressor with make-up gain, equaliser, saturation (louder, evened out, brighter) =="
"$host" --plugin "$bundle" --input out/test-signal.wav --output out/processed-demo.wav \
  --set "Input Gain=6 dB" \
  --set "Dyn. 1 Type=FET" --set "Dyn. 1 Thresh.=-40 dB" --set "Dyn. 1 Ratio=12" \
  --set "Dyn. 1 Attack=0.2 ms" --set "Dyn. 1 Release=300 ms" \
  --set "Hi Pass Freq.=120 Hz" --set "Low Mid Freq.=400 Hz" --set "Low Mid Gain=-6 dB" \
  --set "Hi Shelf Gain=9 dB" --set "Hi Shelf Freq.=4000 Hz" \
  --set "Analogue Sat. On/Off=on" --set "Oversampling=on" --set "Output Gain=4 dB"

"$build_dir/tools/snapshot/tdl-editor-snapshot" out/editor.png
echo "Wrote out/processed.wav, out/processed-demo.wav and out/editor.png"
