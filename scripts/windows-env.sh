# Settings shared by the Windows build scripts (sourced, not run).
# Where the libpng builds for Windows live, kept between runs on one machine: the folder that
# TDL_WINDEPS_PREFIX names, else the toolchain files' default. It is not exported, so the
# scripts' builds configure as a plain `cmake -DCMAKE_TOOLCHAIN_FILE=...` does.
TDL_WINDEPS_PREFIX="${TDL_WINDEPS_PREFIX:-$(sed -n 's/^set(TDL_WINDEPS_DEFAULT_PREFIX "\(.*\)")$/\1/p' \
  "$(dirname "${BASH_SOURCE[0]}")/../cmake/toolchains/WindowsDepsPrefix.cmake")}"
# How far (in 32-bit float ulps) the Windows deliverable's output may stand from the Linux
# one's on the same input with both dynamics modules off: measured bit for bit under wine64
# (0 of 576000 samples differ, in 32-bit and 64-bit processing).
TDL_WINDOWS_OUTPUT_ULPS="${TDL_WINDOWS_OUTPUT_ULPS:-0}"
