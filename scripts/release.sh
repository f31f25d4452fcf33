#!/usr/bin/env bash
# Builds the release Quillmere.exe and packs dist/Quillmere-<version>.zip: the exe, ReadMe.txt,
# ReadMe-en.txt and Data\Edge.ico. The same commit gives the same zip, byte for byte, wherever
# it is built.
#   release.sh [BUILD_DIR [DIST_DIR]]     (default build/release and dist)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath -m "${1:-$root/build/release}")
dist=$(realpath -m "${2:-$root/dist}")
cd "$root"

"$root/scripts/install-missing.sh" cmake make python3 \
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64

mkdir -p "$build"
cmake --preset release -B "$build" >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target Quillmere

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ -n "$version" ]] || { echo "release: no project version in $build/CMakeCache.txt" >&2; exit 1; }
# Every file in the zip carries the commit's time (or the caller's SOURCE_DATE_EPOCH), never
# the time of the packing.
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 0)}

mkdir -p "$dist"
zip="$dist/Quillmere-$version.zip"
python3 "$root/scripts/pack-release" "$zip" "$epoch" \
    "Quillmere.exe=$build/bin/Quillmere.exe" \
    "ReadMe.txt=$root/resources/ReadMe.txt" \
    "ReadMe-en.txt=$root/resources/ReadMe-en.txt" \
    "Data/Edge.ico=$root/resources/Data/Edge.ico"
echo "release: $zip"

# Scoop's and winget's manifests beside the zip, naming its hash: see the README's "Publishing".
write_manifests() {
    local homepage
    homepage=$(sed -n 's/^QUILLMERE_AUTHOR_PAGE:STRING=//p' "$build/CMakeCache.txt")
    python3 "$root/scripts/write-manifests" "$zip" "$version" "$homepage"
}
write_manifests
