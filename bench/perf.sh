#!/usr/bin/env bash
# Quillmere's cost against bare baselines, every figure in one run under Wine on a private Xvfb,
# each interleaved with its baseline so the load of the shared machine falls on both alike:
#
#   the tick and its calls, in process       bench/win32/tick_timing.exe
#   start to first tick, interleaved         bench/win32/perf_scene.exe  (startup)
#   own CPU, wineserver + Xvfb CPU, memory   perf_scene.exe keeps Quillmere.exe and bare_timer.exe
#                                            running; this script measures /proc while one runs
#                                            and the other is stopped (SIGSTOP)
#   the copy gesture against a bare start    bench/win32/gesture_latency.exe
#   a link through the shell to the browser  bench/win32/link_road.exe: through Quillmere (running
#   started, the handing process's life       and not), against the shell starting the browser
#                                            itself and a bare handing exe (bare_foreground_grant);
#                                            and by the last of 256 link rules against F2 held
#   exe sizes, stripped                      x86_64-w64-mingw32-strip on copies
#
# The Quillmere.exe run and sized is the release build's when there is one (scripts/release.sh;
# run it first, or a stale one is measured), else the windows preset's.
#
# Prints one table (figure, Quillmere, baseline, ratio, goal), writes it as text and Markdown
# under build/perf/ and draws docs/images/performance.png. Figures are never judged here: the
# exit code is non-zero only when a figure could not be measured.
#
#   bash bench/perf.sh [--markdown]       --markdown prints the table of docs/performance.md at the end
#
# QUILLMERE_PERF_SECONDS (10), QUILLMERE_PERF_ROUNDS (3), QUILLMERE_PERF_STARTS (7) and
# QUILLMERE_PERF_GESTURES (8), QUILLMERE_PERF_LINKS (30) and QUILLMERE_PERF_COLD_LINKS (7) size
# the run.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

sample_seconds=${QUILLMERE_PERF_SECONDS:-10}
rounds=${QUILLMERE_PERF_ROUNDS:-3}
starts=${QUILLMERE_PERF_STARTS:-7}
gestures=${QUILLMERE_PERF_GESTURES:-8}
links=${QUILLMERE_PERF_LINKS:-30}
cold_links=${QUILLMERE_PERF_COLD_LINKS:-7}
settle_seconds=2
markdown=false
[[ "${1:-}" == "--markdown" ]] && markdown=true

out="$root/build/perf"
results="$out/results.tsv"
prefix="$root/build/windows/wineprefix"
bench="$root/build/windows/bin/bench"

die() {
    echo "perf: $*" >&2
    exit 1
}

"$root/scripts/deps.sh" --bench
# Debian's interpreter, which has the matplotlib just installed, whatever python3 comes first.
python=/usr/bin/python3

cmake --preset windows >/dev/null
cmake --build --preset windows -j2 --target Quillmere fakebrowser bare_timer tick_timing \
    gesture_latency perf_scene link_road bare_foreground_grant

mkdir -p "$out"
: >"$results"
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

unset DISPLAY
# shellcheck source=../scripts/xvfb.sh
source "$root/scripts/xvfb.sh"
quillmere_start_xvfb || die "no X display could be started"
xvfb_pid=${QUILLMERE_X_SERVER_PID:?}

wine_run() { "$root/scripts/wine-run" --prefix "$prefix" "$@"; }

paused=()
cleanup() {
    local pid
    for pid in "${paused[@]}"; do kill -CONT "$pid" 2>/dev/null || true; done
    WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

# Keeps the "result" lines of a timing program's output (CRLF from its C runtime).
keep_results() { tr -d '\r' | grep $'^result\t' | cut -f2- >>"$results" || true; }

# ---- the tick, in process -------------------------------------------------------------------

echo "=== the tick and its calls (tick_timing.exe)"
tick_log="$out/tick_timing.log"
wine_run "$bench/tick_timing.exe" >"$tick_log" || {
    cat "$tick_log"
    die "tick_timing.exe could not measure the tick"
}
tr -d '\r' <"$tick_log" | grep -v $'^result\t' | grep -v '^round '
keep_results <"$tick_log"

# ---- the whole program: start, CPU, memory ----------------------------------------------------

# The one process whose name matches the pattern (wineserver is wineserver64 on some systems)
# running in this build's prefix; other people's Wine processes live in other prefixes.
wine_pid() {
    local name=$1 dir found=()
    for dir in /proc/[0-9]*; do
        # shellcheck disable=SC2053
        [[ "$(cat "$dir/comm" 2>/dev/null)" == $name ]] || continue
        tr '\0' '\n' <"$dir/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$prefix" || continue
        found+=("${dir#/proc/}")
    done
    ((${#found[@]} == 1)) || die "expected one $name in $prefix, found ${#found[@]}"
    echo "${found[0]}"
}

# CPU time a process has used, in nanoseconds: the sum over its threads of the scheduler's run
# time, which unlike utime + stime (10 ms ticks) resolves the bare exe's few milliseconds.
cpu_ns() {
    local total=0 task
    for task in /proc/"$1"/task/*/schedstat; do
        total=$((total + $(cut -d' ' -f1 "$task" 2>/dev/null || echo 0)))
    done
    echo "$total"
}

status_kb() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/status"; }

# A release build, when one was made, is what ships: its folder is the program folder measured and
# its exe the one whose size is given; otherwise the windows preset's exe.
release_exe=$(find "$root/dist" "$root/build/release" -name Quillmere.exe -type f 2>/dev/null |
    head -1 || true)

echo "=== the whole program (perf_scene.exe)"
scene_log="$out/perf_scene.log"
: >"$scene_log"
program_folder=""
if [[ -n "$release_exe" ]]; then
    # Wine's drive Z: is the Linux root.
    program_folder="Z:$(dirname "$release_exe" | tr / '\\')"
    echo "the program folder measured: $(dirname "$release_exe")"
fi
coproc SCENE { QUILLMERE_PERF_PROGRAM="$program_folder" wine_run "$bench/perf_scene.exe" 2>>"$scene_log"; }

# Sends one command and waits for its answer; result lines on the way are kept.
scene() {
    local line
    [[ -n "$1" ]] && echo "$1" >&"${SCENE[1]}"
    while IFS= read -r -t 600 line <&"${SCENE[0]}"; do
        line=${line%$'\r'}
        case "$line" in
            result$'\t'*) echo "$line" | keep_results ;;
            ok*) return 0 ;;
            error*) die "perf_scene: ${line#error }" ;;
        esac
    done
    die "perf_scene ended or did not answer to '$1' (see $scene_log)"
}

scene ""  # its browsers are up
echo "start to first tick, $starts runs each, interleaved"
scene "startup $starts"

scene "open"
quillmere=$(wine_pid Quillmere.exe)
bare=$(wine_pid bare_timer.exe)
wineserver=$(wine_pid "wineserver*")
kill -STOP "$quillmere" "$bare"
paused=("$quillmere" "$bare")

# A figure read once, as a result line of one sample.
single() { printf '%s\t%s\t%s\t%s\t%s\t1\n' "$1" "$2" "$2" "$2" "$3" >>"$results"; }
memory() {
    local rss anon
    rss=$(status_kb "$2" VmRSS) anon=$(status_kb "$2" RssAnon)
    [[ -n "$rss" && -n "$anon" ]] || die "the memory of process $2 could not be read"
    single "rss_$1" "$rss" kB
    single "anon_$1" "$anon" kB
}
memory start_quillmere "$quillmere"
memory start_bare "$bare"
memory_started=$(date +%s)

declare -A cpu_samples
# One block: `pid` runs alone for the sample time; its own CPU and that of wineserver and Xvfb
# are noted as % of a core under `key`.
block() {
    local key=$1 pid=$2 check=$3
    kill -CONT "$pid"
    sleep "$settle_seconds"
    local own0 server0 x0 t0 own1 server1 x1 t1
    own0=$(cpu_ns "$pid") server0=$(cpu_ns "$wineserver") x0=$(cpu_ns "$xvfb_pid")
    t0=$(date +%s%N)
    sleep "$sample_seconds"
    own1=$(cpu_ns "$pid") server1=$(cpu_ns "$wineserver") x1=$(cpu_ns "$xvfb_pid")
    t1=$(date +%s%N)
    scene "$check"
    kill -STOP "$pid"
    local wall=$((t1 - t0)) own server
    own=$(awk -v c=$((own1 - own0)) -v w=$wall 'BEGIN { printf "%.4f", 100 * c / w }')
    server=$(awk -v c=$((server1 - server0 + x1 - x0)) -v w=$wall 'BEGIN { printf "%.4f", 100 * c / w }')
    cpu_samples[cpu_own_$key]+=" $own"
    cpu_samples[cpu_server_$key]+=" $server"
    echo "  $key: own $own %, wineserver + Xvfb $server % of a core"
}

echo "CPU: $rounds rounds of ${sample_seconds} s per exe and window in front"
for ((round = 1; round <= rounds; round++)); do
    for front in browser unknown; do
        scene "front $front"
        if ((round % 2)); then
            block "quillmere_$front" "$quillmere" "check $front"
            block "bare_$front" "$bare" "check front $front"
        else
            block "bare_$front" "$bare" "check front $front"
            block "quillmere_$front" "$quillmere" "check $front"
        fi
    done
    echo "  round $round of $rounds done"
done

memory end_quillmere "$quillmere"
memory end_bare "$bare"
single memory_seconds $(($(date +%s) - memory_started)) s
kill -CONT "$quillmere" "$bare"
paused=()
scene "quit"
wait "$SCENE_PID" 2>/dev/null || true

rm -f "$out/cpu.tsv.tmp"
for key in "${!cpu_samples[@]}"; do
    # shellcheck disable=SC2086
    printf '%s\t%s\t%%\n' "$key" "$(echo ${cpu_samples[$key]} | tr ' ' ',')" >>"$out/cpu.tsv.tmp"
done
"$python" - "$out/cpu.tsv.tmp" >>"$results" <<'EOF'
import statistics, sys
for line in open(sys.argv[1]):
    key, values, unit = line.rstrip("\n").split("\t")
    v = [float(x) for x in values.split(",")]
    print(f"{key}\t{statistics.median(v):.4f}\t{min(v):.4f}\t{max(v):.4f}\t{unit}\t{len(v)}")
EOF
rm -f "$out/cpu.tsv.tmp"

# ---- the copy gesture ------------------------------------------------------------------------

echo "=== the copy gesture, $gestures rounds (gesture_latency.exe)"
gesture_log="$out/gesture_latency.log"
wine_run "$bench/gesture_latency.exe" "$gestures" >"$gesture_log" || {
    cat "$gesture_log"
    die "gesture_latency.exe could not time the gesture"
}
tr -d '\r' <"$gesture_log" | grep -v $'^result\t'
keep_results <"$gesture_log"

# ---- the link road ---------------------------------------------------------------------------

echo "=== a link opened through the shell, $links rounds warm, $cold_links cold (link_road.exe)"
link_log="$out/link_road.log"
link_status=0
QUILLMERE_PERF_PROGRAM="$program_folder" wine_run "$bench/link_road.exe" "$links" "$cold_links" \
    >"$link_log" || link_status=$?
tr -d '\r' <"$link_log" | grep -v $'^result\t' | grep -v '^round ' || true
keep_results <"$link_log"
((link_status == 0)) || die "link_road.exe could not time every figure of the link road (see $link_log)"

# ---- exe sizes -------------------------------------------------------------------------------

stripped_size() {
    local copy
    copy="$out/stripped-$(basename "$1")"
    cp "$1" "$copy"
    x86_64-w64-mingw32-strip "$copy"
    stat -c %s "$copy"
}
if [[ -n "$release_exe" ]]; then
    exe_source="${release_exe#"$root"/}, stripped, and its folder the one run"
else
    release_exe="$root/build/windows/bin/Quillmere.exe"
    exe_source="build/windows/bin/Quillmere.exe (windows preset; no release build found), stripped"
fi
size_q=$(stripped_size "$release_exe")
size_b=$(stripped_size "$bench/bare_timer.exe")
[[ -n "$size_q" && -n "$size_b" ]] || die "the exes could not be stripped"
single exe_quillmere "$size_q" B
single exe_bare "$size_b" B

# ---- the table and the plot ------------------------------------------------------------------

load_after=$(cut -d' ' -f1-3 /proc/loadavg)
context="$(date -u '+%Y-%m-%d %H:%M UTC'), $(wine --version 2>/dev/null || echo wine), load average before $load_before, after $load_after; Quillmere.exe: $exe_source"
"$python" "$root/bench/perf_report.py" --results "$results" --context "$context" \
    --text "$out/performance.txt" --markdown "$out/performance.md" \
    --plot "$root/docs/images/performance.png"
cat "$out/performance.txt"
if $markdown; then
    echo
    cat "$out/performance.md"
fi
echo "perf: table in $out/performance.txt (Markdown: performance.md), plot in docs/images/performance.png"
