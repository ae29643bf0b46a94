#!/usr/bin/env bash
# Test-run benchmark: `ctest -jJOBS` on one build tree in each ctest layout
# (QN_CTEST_SPLIT, see cmake/QnTestGroups.cmake), the layouts taking turns so
# that a busy machine weighs on all of them alike.
#
#   bench/ctest.sh [BUILD_DIR]        (default: build)
#
# Environment:
#   JOBS=N            ctest -j (default: nproc)
#   RUNS=N            runs of each layout (default: 3); the best and the median are shown
#   LAYOUTS="..."     layouts to compare (default: "executable group")
#   CTEST_ARGS="..."  more ctest arguments (say "-LE server": the embedded runs only)
#   CASES=FILE        only these cases (Suite.Case a line; QN_CTEST_ONLY): to time
#                     an older tree's suite, listed with --gtest_list_tests there
#
# The build must be complete. Each layout is configured in turn (only the
# test lists change, nothing is rebuilt) and the build is left configured
# for the default layout. A first run of each layout is not timed: it builds
# the template databases and, for groups, times every case.
# CPU is the user+system time of ctest and every process it waited for.
set -euo pipefail

BUILD_DIR=$(cd "${1:-build}" && pwd)
JOBS=${JOBS:-$(nproc)}
RUNS=${RUNS:-3}
LAYOUTS=${LAYOUTS:-executable group}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/qn-ctest-bench-XXXXXX")
CASES=${CASES:+$(realpath "$CASES")}
trap 'rm -rf "$WORK"; cmake -DQN_CTEST_SPLIT=group -DQN_CTEST_ONLY= "$BUILD_DIR" >/dev/null' EXIT

layout() {
    cmake -DQN_CTEST_SPLIT="$1" -DQN_CTEST_ONLY="${CASES:-}" "$BUILD_DIR" >/dev/null
}

# wall and CPU seconds of one ctest run, appended to the layout's file
run() {
    local name=$1 TIMEFORMAT='%R %U %S' wall user sys
    if ! { time (cd "$BUILD_DIR" && QT_QPA_PLATFORM=offscreen ctest -j"$JOBS" ${CTEST_ARGS:-} >"$WORK/ctest.log" 2>&1); } 2>"$WORK/time"; then
        echo "ctest failed ($name); its log follows" >&2
        grep -E 'Failed|\*\*\*' "$WORK/ctest.log" >&2 || tail -30 "$WORK/ctest.log" >&2
        exit 1
    fi
    read -r wall user sys <"$WORK/time"
    echo "$wall $(awk -v u="$user" -v s="$sys" 'BEGIN{print u+s}') $(grep -c ' Test  *#' "$WORK/ctest.log")" >>"$WORK/$name"
}

echo "build: $BUILD_DIR  jobs: $JOBS  runs: $RUNS  load: $(cut -d' ' -f1-3 /proc/loadavg)"
for name in $LAYOUTS; do
    layout "$name"
    run "$name" && : >"$WORK/$name"  # warm-up, not counted
done
for ((i = 1; i <= RUNS; i++)); do
    for name in $LAYOUTS; do
        layout "$name"
        run "$name"
    done
done
for name in $LAYOUTS; do
    sort -n "$WORK/$name" | awk -v name="$name" '
        { wall[NR] = $1; cpu[NR] = $2; tests = $3 }
        END {
            m = int((NR + 1) / 2)
            printf "%-11s %4d entries   wall best %6.1f s  median %6.1f s   cpu (best run) %6.1f s\n",
                   name, tests, wall[1], wall[m], cpu[1]
        }'
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
