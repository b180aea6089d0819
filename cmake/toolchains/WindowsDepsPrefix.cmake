# Where scripts/windows-deps.sh builds the static libpng for Windows when TDL_WINDEPS_PREFIX
# names no other folder. The one place that names it: the toolchain files include this file,
# and scripts/windows-env.sh reads the line below.
set(TDL_WINDEPS_DEFAULT_PREFIX "/var/cache/tarvixduskline/windows-deps")
