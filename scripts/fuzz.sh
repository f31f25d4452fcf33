#!/usr/bin/env bash
# Builds the libFuzzer executables (preset `fuzz`: clang with ASan and UBSan) and runs each for
# the given number of seconds, starting from the seed inputs in fuzz/corpus/<name>/. Prints the
# executions and the outcome per fuzzer; exits non-zero when one of them found a crash.
#
#   scripts/fuzz.sh [seconds-per-fuzzer, default 60]
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

seconds=${1:-60}
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 [seconds-per-fuzzer]" >&2
    exit 2
fi

scripts/install-missing.sh cmake make clang libclang-rt-14-dev || exit 1

fuzzers=(ini ico launch_command local_state profiles_ini registry_browser address link_message
    link_pattern address_cleaner)
build="$root/build/fuzz"
mkdir -p "$build"
echo "=== fuzz: configure and build"
cmake --preset fuzz >"$build/configure.log" 2>&1 || { cat "$build/configure.log"; exit 1; }
targets=()
for name in "${fuzzers[@]}"; do targets+=(--target "${name}_fuzzer"); done
cmake --build --preset fuzz -j "$(nproc 2>/dev/null || echo 2)" "${targets[@]}" || exit 1

# The last count libFuzzer printed: "Done 210244 runs in 61 second(s)" at a normal end,
# otherwise its latest status line ("#131072	pulse  cov: ...", "#5	DONE ...").
executions() {
    local log=$1 count
    count=$(sed -nE 's/^Done ([0-9]+) runs.*/\1/p' "$log" | tail -1)
    [[ -n "$count" ]] || count=$(sed -nE 's/^#([0-9]+)[[:space:]].*/\1/p' "$log" | tail -1)
    echo "${count:-0}"
}

# Campaign settings for ASan: no fill of fresh blocks, a small quarantine and no allocation stacks
# take about a third off each run of these allocation-heavy targets. A crash input is replayed
# with ASan's defaults (`build/fuzz/fuzz/<name>_fuzzer <input>`) for the full report.
export ASAN_OPTIONS=${ASAN_OPTIONS:-max_malloc_fill_size=0:quarantine_size_mb=8:malloc_context_size=0}

summary=()
crashed=0
for name in "${fuzzers[@]}"; do
    corpus="$build/corpus/$name"
    artifacts="$build/artifacts/$name"
    log="$build/$name.log"
    mkdir -p "$corpus" "$artifacts"
    if [[ -d "$root/fuzz/corpus/$name" ]]; then
        find "$root/fuzz/corpus/$name" -maxdepth 1 -type f -exec cp -n -t "$corpus" {} +
    fi
    echo "=== fuzz: $name for ${seconds}s (log: ${log#"$root"/})"
    "$build/fuzz/${name}_fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=30 \
        -artifact_prefix="$artifacts/" "$corpus" >"$log" 2>&1
    rc=$?
    runs=$(executions "$log")
    if ((rc == 0)); then
        summary+=("$name: $runs executions, no crash")
    else
        crashed=1
        input=$(sed -nE "s/.*Test unit written to (.*)/\1/p" "$log" | tail -1)
        summary+=("$name: CRASH after $runs executions (exit $rc), input ${input:-unknown}")
        grep -E 'ERROR|SUMMARY|broken invariant' "$log" | head -5 | sed 's/^/    /'
    fi
done

echo "=== fuzz: summary"
printf '%s\n' "${summary[@]}"
exit "$crashed"
