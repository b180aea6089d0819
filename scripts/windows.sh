#!/usr/bin/env bash
# The Windows deliverables, cross-built with MinGW-w64 on Debian 12:
#   scripts/windows.sh         installs what is needed, builds the DLLs and assembles
#                              build-windows/TarvixDuskline.vst3/Contents/x86_64-win/TarvixDuskline.vst3
#                              and .../Contents/x86-win/TarvixDuskline.vst3 (VST3),
#                              build-windows/TarvixDuskline.aaxplugin/Contents/Win32/TarvixDuskline.aaxplugin
#                              (AAX, x86) and build-windows/TarvixDuskline.dpm (RTAS, x86)
#   scripts/windows.sh --test  also builds the test programs and host for both architectures
#                              and runs the x86-64 ones under wine64 (with an X display, Xvfb
#                              when DISPLAY names none): the unit suites, the bundle and
#                              editor window tests, the host's commands on the test signal
#                              with a snapshot of the editor
#                              (build-windows/out/editor.png), and (with the Linux build in
#                              build/) the output held against the Linux bundle's; the AAX binding
#                              and the RTAS load path run there as x86-64 test libraries
# Every deliverable is stripped and checked after its link (exports, imports, no debug sections,
# version resource, size: cmake/WindowsModule.cmake). The x86 programs are built and checked
# but never run: 32-bit programs cannot run on these machines.
set -euo pipefail
cd "$(dirname "$0")/.."
test_mode=false
[ "${1:-}" = "--test" ] && test_mode=true
# The editor tests and the editor snapshot need an X display: an Xvfb server of their own when
# DISPLAY names none.
if $test_mode && [ -z "${DISPLAY:-}" ]; then
  bash scripts/install-deps.sh
  exec bash scripts/with-xvfb.sh bash scripts/windows.sh "$@"
fi
if $test_mode; then bash scripts/windows-deps.sh; else bash scripts/windows-deps.sh --no-wine; fi
source scripts/windows-env.sh
source scripts/build-config.sh

# Each architecture configures as a plain `cmake -DCMAKE_TOOLCHAIN_FILE=...` does: the
# toolchain file finds the libpng above by itself (nothing is exported to it).
configure() { # build dir, toolchain, extra flags...
  local dir=$1 triple=$2
  shift 2
  configure_build "$dir" -DTDL_BUILD_BENCH=OFF -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/$triple.cmake" "$@" >/dev/null
}
# Without --test: the x86 DLLs and the x86-64 VST3 DLL. With --test, both architectures build
# every program, tests on: the x86 test programs and host are compiled (so x86-only mistakes,
# such as a callback without the standard-call convention, fail the build) but never run; the
# x86-64 ones, with the AAX and RTAS test libraries, run below.
tests=$($test_mode && echo ON || echo OFF)
configure build-win32 i686-w64-mingw32 -DTDL_BUILD_TESTS="$tests"
configure build-win64 x86_64-w64-mingw32 -DTDL_BUILD_TESTS="$tests"
if $test_mode; then
  cmake --build build-win32 -j "$build_jobs"
  cmake --build build-win64 -j "$build_jobs"
else
  cmake --build build-win32 -j "$build_jobs" --target TarvixDuskline TarvixDusklineAax TarvixDusklineRtas
  cmake --build build-win64 -j "$build_jobs" --target TarvixDuskline
fi

bundle=build-windows/TarvixDuskline.vst3
rm -rf "$bundle"
for arch in x86_64-win:build-win64 x86-win:build-win32; do
  mkdir -p "$bundle/Contents/${arch%%:*}"
  cp "${arch#*:}/TarvixDuskline.vst3/Contents/${arch%%:*}/TarvixDuskline.vst3" "$bundle/Contents/${arch%%:*}/"
done
echo "Built $bundle (x86-64 and x86)"
aax=build-windows/TarvixDuskline.aaxplugin
rm -rf "$aax"
mkdir -p "$aax/Contents/Win32"
cp build-win32/TarvixDuskline.aaxplugin/Contents/Win32/TarvixDuskline.aaxplugin "$aax/Contents/Win32/"
echo "Built $aax (x86)"
cp build-win32/rtas/TarvixDuskline.dpm build-windows/TarvixDuskline.dpm
echo "Built build-windows/TarvixDuskline.dpm (x86)"
$test_mode || exit 0

# One wine server for the whole run, in a prefix of our own, warmed up with its standard
# streams on /dev/null: wine's services must not inherit a test's output pipe.
export WINEPREFIX="$PWD/build-win64/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
# A server left from an earlier run may hold a display that is gone: start afresh.
wineserver -k 2>/dev/null || true
wineserver -w
wineserver -p
trap 'wineserver -k || true' EXIT
wine cmd /c exit </dev/null >/dev/null 2>&1
# No window manager runs here: wine is told to hand it no window, or it waits for one at every
# top-level window it takes down (the editor tests open and close many).
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
ctest --test-dir build-win64 --no-tests=error --output-on-failure --timeout "$test_timeout" -j "$build_jobs"

# The host's commands as on Linux, on the bundle just assembled.
out=build-windows/out
mkdir -p "$out"
host() { wine build-win64/tools/host/tdl-host.exe "$@" </dev/null; }
host --generate-test-signal "$out/test-signal.wav"
host --plugin "$bundle" --list >"$out/list.txt"
grep -q "Tarvix Duskline" "$out/list.txt"
# The compressors draw a right-channel offset from the C library's generator, whose sequence
# differs between the platforms, so the outputs are compared with both dynamics modules off.
dynamics_off=(--set "Dyn. 1 On/Off=0" --set "Dyn. 2 On/Off=0")
host --plugin "$bundle" --input "$out/test-signal.wav" --output "$out/processed.wav" --editor-snapshot "$out/editor.png"
host --plugin "$bundle" --input "$out/test-signal.wav" --output "$out/win-32.wav" "${dynamics_off[@]}"
host --plugin "$bundle" --input "$out/test-signal.wav" --output "$out/win-64.wav" "${dynamics_off[@]}" --64bit
linux_host=$build_dir/tools/host/tdl-host
compare=$build_dir/tools/compare/tdl-compare-audio
if [ -x "$linux_host" ] && [ -x "$compare" ]; then
  "$linux_host" --plugin "$build_dir/TarvixDuskline.vst3" --input "$out/test-signal.wav" --output "$out/linux-32.wav" "${dynamics_off[@]}"
  "$linux_host" --plugin "$build_dir/TarvixDuskline.vst3" --input "$out/test-signal.wav" --output "$out/linux-64.wav" "${dynamics_off[@]}" --64bit
  echo "Windows against Linux, 32-bit samples:"
  "$compare" "$out/linux-32.wav" "$out/win-32.wav" "$TDL_WINDOWS_OUTPUT_ULPS"
  echo "Windows against Linux, 64-bit samples:"
  "$compare" "$out/linux-64.wav" "$out/win-64.wav" "$TDL_WINDOWS_OUTPUT_ULPS"
else
  echo "No Linux build in build/: the Windows output was not compared with the Linux one." >&2
  exit 1
fi
