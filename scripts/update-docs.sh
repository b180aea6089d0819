#!/usr/bin/env bash
# Regenerates what the README shows from the code: the parameter reference (from the
# plug-in's own parameter records) and the picture of the editor, docs/editor.png.
# Commit the result; the test readme_parameter_table fails while README and code differ.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-config.sh

configure_build "$build_dir" > /dev/null
cmake --build "$build_dir" -j "$build_jobs" --target tdl-paramdoc tdl-editor-snapshot
"$build_dir/tools/paramdoc/tdl-paramdoc" --update README.md
mkdir -p docs
"$build_dir/tools/snapshot/tdl-editor-snapshot" docs/editor.png
