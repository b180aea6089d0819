# Settings shared by the Windows build scripts (sourced, not run).
# Where the libpng builds for Windows live, kept between runs on one machine.
export TDL_WINDEPS_PREFIX="${TDL_WINDEPS_PREFIX:-/var/cache/tarvixduskline/windows-deps}"
# How far (in 32-bit float ulps) the Windows deliverable's output may stand from the Linux
# one's on the same input with both dynamics modules off: measured bit for bit under wine64
# (0 of 576000 samples differ, in 32-bit and 64-bit processing).
TDL_WINDOWS_OUTPUT_ULPS="${TDL_WINDOWS_OUTPUT_ULPS:-0}"
