#!/usr/bin/env bash
# Installs what is missing, builds both presets and runs every test: the unit tests natively,
# then unit, Win32 and end-to-end tests under Wine on a virtual display. Ends with one summary.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

"$root/scripts/deps.sh" || exit 1
# shellcheck source=xvfb.sh
source "$root/scripts/xvfb.sh"

jobs=$(nproc 2>/dev/null || echo 2)
passed=0
failed=0
status=0

run_preset() {
    local preset=$1
    echo "=== $preset: configure and build"
    # The log goes to a temporary file: a test run leaves the repository's own files untouched.
    local configure_log
    configure_log=$(mktemp)
    cmake --preset "$preset" >"$configure_log" 2>&1 ||
        { cat "$configure_log"; rm -f "$configure_log"; return 1; }
    rm -f "$configure_log"
    cmake --build --preset "$preset" -j "$jobs" || return 1
    echo "=== $preset: tests"
    local log
    log=$(mktemp)
    ctest --preset "$preset" -j "$jobs" 2>&1 | tee "$log"
    local rc=${PIPESTATUS[0]}
    # "100% tests passed, 0 tests failed out of 51"
    local line
    line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1)
    if [[ -n "$line" ]]; then
        local total bad
        total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
        bad=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
        passed=$((passed + total - bad))
        failed=$((failed + bad))
    else
        failed=$((failed + 1))
    fi
    rm -f "$log"
    return "$rc"
}

echo "=== layout: every C++ file as .clang-format lays it out"
if bash "$root/scripts/format.sh" --check; then
    passed=$((passed + 1))
else
    failed=$((failed + 1))
    status=1
fi

run_preset linux || status=1
# The Win32 and end-to-end suites run from the Windows test kit, which is one ctest test; the
# summary counts its suites instead.
kit_summary="$root/build/windows/kit-run/summary.txt"
count_kit_suites() {
    [[ -f "$kit_summary" ]] || return 0
    local line
    line=$(cat "$kit_summary")
    [[ "$line" =~ ^kit:\ ([0-9]+)\ passed,\ ([0-9]+)\ failed ]] || return 0
    if ((BASH_REMATCH[2] == 0)); then passed=$((passed - 1)); else failed=$((failed - 1)); fi
    passed=$((passed + BASH_REMATCH[1]))
    failed=$((failed + BASH_REMATCH[2]))
}

if quillmere_start_xvfb; then
    rm -f "$kit_summary"
    run_preset windows || status=1
    count_kit_suites
    [[ -d build/windows/wineprefix ]] && WINEPREFIX="$root/build/windows/wineprefix" wineserver -k 2>/dev/null
else
    status=1
    failed=$((failed + 1))
fi

echo
echo "summary: $passed passed, $failed failed"
[[ $status -eq 0 && $failed -eq 0 ]]
