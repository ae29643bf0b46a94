#!/usr/bin/env bash
# Build-time benchmark, the way CI builds: a fresh clone built with an empty
# compiler cache; then that clone removed and a second fresh clone, in another
# folder, built with the cache warm (goal: every compile a hit); then the
# rebuild after an edit of one window's source; optionally the whole ctest run.
#
#   bench/build.sh [SOURCE_DIR]
#
# Environment:
#   JOBS=N          parallel jobs for the build and ctest (default: nproc)
#   TOUCH=FILE      source edited for the incremental step (default: the configuration window)
#   TARGETS="..."   targets to build (default: all)
#   RUN_TESTS=1     also time `ctest -jJOBS` on the finished build
#   LOG_DIR=PATH    keep the build, test and compiler cache logs there
#
# The clones hold the source's last commit (uncommitted changes are not
# measured) and build into build/ inside them, as scripts/build.sh does. The
# compiler cache is private to the run (CCACHE_DIR in a temporary folder), so
# the first build is really cold and the second sees only its own hits.
# CPU time is the user+system time of every process the build waited for: on a
# busy machine wall time varies from run to run, CPU time much less.
set -euo pipefail

SOURCE_DIR=$(cd "${1:-$(dirname "$0")/..}" && pwd)
JOBS=${JOBS:-$(nproc)}
TOUCH=${TOUCH:-src/shell/unt_configsis.cpp}
TARGETS=${TARGETS:-all}
REVISION=$(git -C "$SOURCE_DIR" rev-parse HEAD)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/qn-build-bench-XXXXXX")
export CCACHE_DIR=$WORK/ccache
keep_logs() { [[ -n ${LOG_DIR:-} ]] && mkdir -p "$LOG_DIR" && cp "$WORK"/*.log "$LOG_DIR"/ 2>/dev/null; rm -rf "$WORK"; }
trap keep_logs EXIT

command -v ccache >/dev/null || echo "note: ccache not found, the second build cannot hit a cache" >&2
[[ -z $(git -C "$SOURCE_DIR" status --porcelain --untracked-files=no) ]] ||
    echo "note: uncommitted changes are not in the clones; commit $REVISION is measured" >&2

# seconds wall / user+sys CPU of one command (a function or a program)
measure() {
    local label=$1; shift
    local TIMEFORMAT='%R %U %S' wall user sys
    if ! { time "$@" >"$WORK/$label.log" 2>&1; } 2>"$WORK/time"; then
        echo "$label failed; log follows" >&2; tail -50 "$WORK/$label.log" >&2; exit 1
    fi
    read -r wall user sys <"$WORK/time"
    printf '%-22s wall %8.1f s   cpu %8.1f s\n' "$label" "$wall" "$(awk -v u="$user" -v s="$sys" 'BEGIN{print u+s}')"
}

fresh_clone() {
    git clone -q --no-checkout "$SOURCE_DIR" "$1"
    git -C "$1" checkout -q --detach "$REVISION"
}

configure() {
    cmake -S "$1" -B "$1/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
}

build() {
    local target
    for target in $TARGETS; do
        cmake --build "$1/build" --parallel "$JOBS" --target "$target"
    done
}

# A build step with its own compiler cache log, then its hits and misses
# (goal: list what was no hit and say whether every compile hit).
cached_step() {
    local label=$1 goal=$2; shift 2
    command -v ccache >/dev/null && ccache --zero-stats >/dev/null
    CCACHE_LOGFILE="$WORK/$label.ccache.log" measure "$label" "$@"
    ccache_summary "$WORK/$label.ccache.log" "$goal"
}

# Hits, misses and compiles ccache cannot cache; with a goal, the output files
# of every compile that was no hit.
ccache_summary() {
    command -v ccache >/dev/null || return 0
    ccache --print-stats 2>/dev/null | awk -F'\t' '
        $1=="direct_cache_hit"||$1=="preprocessed_cache_hit"{hit+=$2}
        $1=="cache_miss"{miss+=$2}
        $1~/^(could_not_use_precompiled_header|could_not_use_modules|unsupported_compiler_option|unsupported_source_language|preprocessor_error|compile_failed|multiple_source_files|autoconf_test|called_for_preprocessing|no_input_file|output_to_stdout|bad_compiler_arguments|unsupported_code_directive)$/{unc+=$2}
        END{printf "                       ccache: %d hits, %d misses, %d uncacheable\n", hit, miss, unc}' |
        tee "$WORK/counts"
    [[ ${2:-} == goal ]] || return 0
    # Each compile logs its command line, then its results, under its process id.
    awk 'match($0, /^\[[^ ]+ +[0-9]+ *\] /) {
            split(substr($0, 2, RLENGTH - 3), head, " "); pid = head[2]; said = substr($0, RLENGTH + 1)
            if (said ~ /^Command line: /) { out[pid] = match(said, / -o [^ ]+/) ? substr(said, RSTART + 4, RLENGTH - 4) : said; hit[pid] = 0 }
            else if (said ~ /^Result: (direct|preprocessed)_cache_hit$/) hit[pid] = 1
            else if (said ~ /^Result: / && said !~ /(hit|miss|storage_write)$/ && pid in out) { print "                         not cacheable: " out[pid] " (" substr(said, 9) ")"; delete out[pid] }
            else if (said == "Result: cache_miss" && pid in out) { print "                         missed: " out[pid]; delete out[pid] }
         }' "$1"
    if grep -q ' 0 misses, 0 uncacheable' "$WORK/counts"; then
        echo "                       goal: every compile a hit: met"
    else
        echo "                       goal: every compile a hit: MISSED"
    fi
}

echo "commit: $REVISION  jobs: $JOBS  targets: $TARGETS  load: $(cut -d' ' -f1-3 /proc/loadavg)"

FIRST=$WORK/first/quiranova
fresh_clone "$FIRST"
configure "$FIRST" >"$WORK/configure1.log" 2>&1
cached_step "clean build" - build "$FIRST"

# CI's earlier clone is gone: nothing of it may be needed for a hit.
rm -rf "$WORK/first"
SECOND=$WORK/ci/second/checkout
fresh_clone "$SECOND"
configure "$SECOND" >"$WORK/configure2.log" 2>&1
cached_step "second clone, warm" goal build "$SECOND"

# An edit of the code, not just a new time stamp or a comment: the compiler
# cache must miss.
echo "[[maybe_unused]] static const char* const qnBuildBenchmark = \"$(date +%s%N)\";" >>"$SECOND/$TOUCH"
cached_step "edit $(basename "$TOUCH")" - build "$SECOND"

if [[ ${RUN_TESTS:-0} == 1 ]]; then
    (cd "$SECOND/build" && measure "ctest -j$JOBS" env QT_QPA_PLATFORM=offscreen ctest -j"$JOBS" --output-on-failure)
    grep -E 'tests passed|tests failed' "$WORK/ctest -j$JOBS.log" || true
fi
