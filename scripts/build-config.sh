# Sourced by the scripts that build: the one build folder and flag set that the main job and
# the tests share, so that neither recompiles what the other has built.
# CMAKE_BUILD_PARALLEL_LEVEL, when set, limits the parallel compile jobs (default: all cores).
build_dir=build
build_flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTDL_WERROR=ON)
build_jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
# A test that hangs fails after this many seconds instead of holding the run up.
test_timeout=600

# configure_build DIR [extra cmake flags...]
configure_build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" "${build_flags[@]}" "$@"
}
