#!/usr/bin/env bash
# Installs what the Windows builds and their wine test runs need, and builds static libpng for
# Windows x86-64 and x86 from Debian's own libpng1.6 source package, once per machine.
#   scripts/windows-deps.sh [--no-wine]   into $TDL_WINDEPS_PREFIX (scripts/windows-env.sh)
# Never installs wine32: it breaks wine for 64-bit programs, and 32-bit programs cannot run
# on these machines anyway.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows-env.sh
source scripts/build-config.sh

packages=(
  dpkg-dev
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64
  libz-mingw-w64-dev googletest
)
[ "${1:-}" = "--no-wine" ] || packages+=(wine64 wine)

bash scripts/install-deps.sh "${packages[@]}"

# libpng: built once per machine for both targets; the stamp names the source version.
stamp="$TDL_WINDEPS_PREFIX/libpng.stamp"
if [ -f "$stamp" ]; then
  exit 0
fi
mkdir -p "$TDL_WINDEPS_PREFIX"
work=$(mktemp -d "$TDL_WINDEPS_PREFIX/work.XXXXXX")
chmod 755 "$work" # apt downloads as its own user
trap 'rm -rf "$work"' EXIT

# A private apt configuration whose only source is Debian's deb-src entry: the system's
# sources stay untouched, and apt checks the release signatures against Debian's keyring.
apt_dir="$work/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
cat > "$apt_dir/sources.list" <<SOURCES
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
SOURCES
private_apt=(
  -o Dir::Etc::SourceList="$apt_dir/sources.list"
  -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
  -o Dir::State::Lists="$apt_dir/lists"
  -o Dir::Cache="$apt_dir/cache"
  -o Debug::NoLocking=1
)
apt-get "${private_apt[@]}" update -qq
(cd "$work" && apt-get "${private_apt[@]}" source -qq libpng1.6)
src=$(find "$work" -maxdepth 1 -type d -name 'libpng1.6-*' | head -n1)

for triple in x86_64-w64-mingw32 i686-w64-mingw32; do
  cmake -S "$src" -B "$work/build-$triple" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/$triple.cmake" \
    -DCMAKE_INSTALL_PREFIX="$TDL_WINDEPS_PREFIX/$triple" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON \
    -DSKIP_INSTALL_FILES=ON >"$work/configure-$triple.log"
  cmake --build "$work/build-$triple" -j "$build_jobs" >"$work/build-$triple.log"
  cmake --install "$work/build-$triple" >/dev/null
done
basename "$src" > "$stamp"
echo "Built static $(cat "$stamp") for Windows into $TDL_WINDEPS_PREFIX"
