#!/usr/bin/env bash
# Builds the Windows test kit: one zip holding Quillmere.exe and the files it ships beside it, the
# Win32 and end-to-end test executables, the fake browser, the driver and run-tests.cmd, which
# runs them all on a real Windows 10 or 11 and writes report.txt with one
# "summary: N passed, N failed" line. Every exe is linked statically: the unpacked folder needs
# nothing else. It is packed as the release is (fixed order, dates and modes), though the test
# executables carry their link time.
#   windows-kit.sh [BUILD_DIR [ZIP]]   (default build/windows, dist/Quillmere-<version>-windows-kit.zip)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath -m "${1:-$root/build/windows}")
cd "$root"

"$root/scripts/install-missing.sh" cmake make python3 \
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
if [[ ! -f "$build/CMakeCache.txt" ]]; then
    mkdir -p "$build"
    cmake --preset windows -B "$build" >"$build/configure.log" 2>&1 ||
        { cat "$build/configure.log"; exit 1; }
fi
suites=(win32_tests e2e_tests e2e_english_tests)
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" \
    --target Quillmere fakebrowser driver linkdesk "${suites[@]}"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ -n "$version" ]] || { echo "windows-kit: no project version in $build/CMakeCache.txt" >&2; exit 1; }
zip=$(realpath -m "${2:-$root/dist/Quillmere-$version-windows-kit.zip}")
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 0)}

# The tests find Quillmere.exe in the folder above their own and the helpers in helpers/ beside
# it, as in the build's bin/; they write their screenshots to e2e-shots/ beside bin/.
entries=(
    "run-tests.cmd=$root/tests/kit/run-tests.cmd"
    "bin/Quillmere.exe=$build/bin/Quillmere.exe"
    "bin/ReadMe.txt=$build/bin/ReadMe.txt"
    "bin/ReadMe-en.txt=$build/bin/ReadMe-en.txt"
    "bin/Data/Edge.ico=$build/bin/Data/Edge.ico"
    "bin/helpers/fakebrowser.exe=$build/bin/helpers/fakebrowser.exe"
    "bin/helpers/driver.exe=$build/bin/helpers/driver.exe"
    "bin/helpers/linkdesk.exe=$build/bin/helpers/linkdesk.exe"
)
for suite in "${suites[@]}"; do entries+=("bin/tests/$suite.exe=$build/bin/tests/$suite.exe"); done

mkdir -p "$(dirname "$zip")"
python3 "$root/scripts/pack-release" "$zip" "$epoch" "${entries[@]/#/Quillmere-test-kit/}"
echo "windows-kit: $zip"
