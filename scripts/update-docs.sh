#!/usr/bin/env bash
# Regenerates what the README shows from the code: the parameter reference (from the
# plug-in's own parameter records) and the picture of the editor, docs/editor.png, which is
# the editor window after the main job's demo rendering.
# Commit the result; the test readme_parameter_table fails while README and code differ.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-config.sh
source scripts/demo-settings.sh

configure_build "$build_dir" > /dev/null
cmake --build "$build_dir" -j "$build_jobs" --target tdl-paramdoc tdl-host TarvixDuskline
"$build_dir/tools/paramdoc/tdl-paramdoc" --update README.md
mkdir -p docs
host="$build_dir/tools/host/tdl-host"
bundle="$build_dir/TarvixDuskline.vst3"
signal=$(mktemp --suffix=.wav)
rendered=$(mktemp --suffix=.wav)
trap 'rm -f "$signal" "$rendered"' EXIT
"$host" --generate-test-signal "$signal" > /dev/null
bash scripts/with-xvfb.sh "$host" --plugin "$bundle" --input "$signal" --output "$rendered" \
  "${demo_settings[@]}" \
  --editor-snapshot docs/editor.png > /dev/null
