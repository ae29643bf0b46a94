#!/usr/bin/env bash
# Build-time benchmark: a clean build with an empty compiler cache, a second clean
# build of the same tree with that cache warm, the rebuild after touching one
# window's source, and optionally the whole ctest run.
#
#   bench/build.sh [SOURCE_DIR]
#
# Environment:
#   JOBS=N          parallel jobs for the build and ctest (default: nproc)
#   BUILD_DIR=PATH  build folder (default: a new temporary folder, removed at the end)
#   TOUCH=FILE      source touched for the incremental step (default: the configuration window)
#   TARGETS="..."   targets to build (default: all)
#   RUN_TESTS=1     also time `ctest -jJOBS` on the finished build
#   LOG_DIR=PATH    keep the build and test logs there
#
# The compiler cache is private to the run (CCACHE_DIR in a temporary folder),
# so the first build is really cold and the second sees only its own hits.
# CPU time is the user+system time of every process the build waited for: on a
# busy machine wall time varies from run to run, CPU time much less.
set -euo pipefail

SOURCE_DIR=$(cd "${1:-$(dirname "$0")/..}" && pwd)
JOBS=${JOBS:-$(nproc)}
TOUCH=${TOUCH:-src/shell/unt_configsis.cpp}
TARGETS=${TARGETS:-all}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/qn-build-bench-XXXXXX")
BUILD_DIR=${BUILD_DIR:-$WORK/build}
export CCACHE_DIR=$WORK/ccache
keep_logs() { [[ -n ${LOG_DIR:-} ]] && mkdir -p "$LOG_DIR" && cp "$WORK"/*.log "$LOG_DIR"/ 2>/dev/null; rm -rf "$WORK"; }
trap keep_logs EXIT

command -v ccache >/dev/null || echo "note: ccache not found, the second build cannot hit a cache" >&2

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

configure() {
    cmake -S "$SOURCE_DIR" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
}

build() {
    local target
    for target in $TARGETS; do
        cmake --build "$BUILD_DIR" --parallel "$JOBS" --target "$target"
    done
}

ccache_line() {
    command -v ccache >/dev/null || return 0
    ccache --print-stats 2>/dev/null | awk -F'\t' '
        $1=="direct_cache_hit"||$1=="preprocessed_cache_hit"{hit+=$2}
        $1=="cache_miss"{miss+=$2}
        $1~/^(could_not_use_precompiled_header|could_not_use_modules|unsupported_compiler_option|unsupported_source_language|preprocessor_error|compile_failed|multiple_source_files|autoconf_test|called_for_link|called_for_preprocessing|no_input_file|output_to_stdout|bad_compiler_arguments|unsupported_code_directive)$/{unc+=$2}
        END{printf "                       ccache: %d hits, %d misses, %d uncacheable\n", hit, miss, unc}'
    ccache --zero-stats >/dev/null
}

echo "tree: $SOURCE_DIR  jobs: $JOBS  targets: $TARGETS  load: $(cut -d' ' -f1-3 /proc/loadavg)"
command -v ccache >/dev/null && ccache --zero-stats >/dev/null

rm -rf "$BUILD_DIR"
configure >"$WORK/configure1.log" 2>&1
measure "clean build" build
ccache_line

rm -rf "$BUILD_DIR"
configure >"$WORK/configure2.log" 2>&1
measure "second clean build" build
ccache_line

# An edit of the code, not just a new time stamp or a comment: the compiler
# cache must miss. The file is put back afterwards.
cp -p "$SOURCE_DIR/$TOUCH" "$WORK/touched"
trap 'cp -p "$WORK/touched" "$SOURCE_DIR/$TOUCH"; keep_logs' EXIT
echo "[[maybe_unused]] static const char* const qnBuildBenchmark = \"$(date +%s%N)\";" >>"$SOURCE_DIR/$TOUCH"
measure "edit $(basename "$TOUCH")" build
ccache_line
cp -p "$WORK/touched" "$SOURCE_DIR/$TOUCH"

if [[ ${RUN_TESTS:-0} == 1 ]]; then
    (cd "$BUILD_DIR" && measure "ctest -j$JOBS" env QT_QPA_PLATFORM=offscreen ctest -j"$JOBS" --output-on-failure)
    grep -E 'tests passed|tests failed' "$WORK/ctest -j$JOBS.log" || true
fi
