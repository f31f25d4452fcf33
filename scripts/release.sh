#!/usr/bin/env bash
# Builds the release Quillmere.exe and packs dist/Quillmere-<version>.zip: the exe, ReadMe.txt,
# ReadMe-en.txt and Data\Edge.ico. The same commit gives the same zip, byte for byte, wherever
# it is built.
#   release.sh [BUILD_DIR [DIST_DIR]]     (default build/release and dist)
# With QUILLMERE_SIGN_PKCS12 naming the maintainer's code-signing certificate (a .pfx/.p12 file
# holding the certificate chain and its key) and QUILLMERE_SIGN_PASSWORD its password, the zip
# holds the exe signed with it (Authenticode, SHA-256). Both come from the environment only: a
# certificate or a password kept in the repository would sign for anyone who clones it. The
# signature is dated with the same time as the zip's entries, so the same certificate gives the
# same zip again; QUILLMERE_SIGN_TIMESTAMP_URL adds a time-stamping authority's countersignature,
# which keeps the signature valid after the certificate expires, and makes the bytes depend on
# the moment of signing.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath -m "${1:-$root/build/release}")
dist=$(realpath -m "${2:-$root/dist}")
cd "$root"

"$root/scripts/install-missing.sh" cmake make python3 \
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64

# Signs the exe into signed/ beside bin/, leaving the build's own exe as the linker made it (a
# second run then signs the unsigned bytes again rather than a signed file); prints the path of
# the exe to ship, which is the build's own when no certificate is given.
signed_exe() {
    local exe=$1 epoch=$2
    if [[ -z "${QUILLMERE_SIGN_PKCS12:-}" ]]; then
        echo "$exe"
        return 0
    fi
    [[ -f "$QUILLMERE_SIGN_PKCS12" ]] ||
        { echo "release: no certificate at QUILLMERE_SIGN_PKCS12=$QUILLMERE_SIGN_PKCS12" >&2; return 1; }
    [[ -n "${QUILLMERE_SIGN_PASSWORD+set}" ]] ||
        { echo "release: QUILLMERE_SIGN_PASSWORD is not set" >&2; return 1; }
    "$root/scripts/install-missing.sh" osslsigncode >&2
    local out
    out="$(dirname "$(dirname "$exe")")/signed/$(basename "$exe")"
    mkdir -p "$(dirname "$out")"
    rm -f "$out"
    local timestamp=()
    [[ -n "${QUILLMERE_SIGN_TIMESTAMP_URL:-}" ]] && timestamp=(-ts "$QUILLMERE_SIGN_TIMESTAMP_URL")
    # The password goes through a pipe, never on a command line another user's ps could read.
    printf '%s' "$QUILLMERE_SIGN_PASSWORD" |
        osslsigncode sign -pkcs12 "$QUILLMERE_SIGN_PKCS12" -readpass - -h sha256 \
            -n Quillmere -time "$epoch" "${timestamp[@]}" -in "$exe" -out "$out" >&2 ||
        { echo "release: signing $exe failed" >&2; return 1; }
    echo "$out"
}

mkdir -p "$build"
cmake --preset release -B "$build" >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target Quillmere

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ -n "$version" ]] || { echo "release: no project version in $build/CMakeCache.txt" >&2; exit 1; }
# Every file in the zip carries the commit's time (or the caller's SOURCE_DATE_EPOCH), never
# the time of the packing.
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 0)}

exe=$(signed_exe "$build/bin/Quillmere.exe" "$epoch")

mkdir -p "$dist"
zip="$dist/Quillmere-$version.zip"
python3 "$root/scripts/pack-release" "$zip" "$epoch" \
    "Quillmere.exe=$exe" \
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
