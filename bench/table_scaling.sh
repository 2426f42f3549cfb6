#!/usr/bin/env bash
# How `table DIR --ranking --json` grows with the folder, as a user starts it (process start-up
# included): 1000 and 10 000 flights, each its own bytes, cold (no results cache) and warm (the cache
# of the run before), medians of RUNS runs; the 10 000 figures should stay within 11 times the 1000
# ones. The folders are bench_contest's (made once, kept in the temporary folder). Given a second
# CLI, both run in turn on the same folders (A B A B ...) and their outputs are compared byte for byte.
#
#   bash bench/table_scaling.sh [CLI] [OTHER_CLI] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
cli="$(realpath "${1:-build/src/app/altimetr-cli}")"
other="${2:+$(realpath "$2")}"
runs="${3:-5}"
tmp="${TMPDIR:-/tmp}"
if [ ! -f "$tmp/altimetr-bench-contest-flights-10000/done" ]; then
    ALTIMETR_BENCH_KEEP=1 build/bench/bench_contest --benchmark_filter=OpenContestWarm >/dev/null
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work"

median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.3f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# once NAME CLI DIR [cold]: the wall time in seconds; the output kept as NAME.json.
once() {
    local start end
    export ALTIMETR_CACHE_DIR="$work/cache-$1"
    [ "${4:-}" = cold ] && rm -rf "$ALTIMETR_CACHE_DIR"
    start=$(date +%s%N)
    "$2" table "$3" --ranking --json >"$work/$1.json"
    end=$(date +%s%N)
    echo "scale=3; ($end - $start) / 1000000000" | bc
}

for count in 1000 10000; do
    dir="$tmp/altimetr-bench-contest-flights-$count"
    for mode in cold warm; do
        : >"$work/a" && : >"$work/b"
        for ((i = 0; i < runs; ++i)); do
            once a "$cli" "$dir" "$mode" >>"$work/a"
            [ -n "$other" ] && once b "$other" "$dir" "$mode" >>"$work/b"
        done
        line="$count flights $mode: $(median <"$work/a") s"
        [ -n "$other" ] && line+=", other $(median <"$work/b") s" &&
            { cmp -s "$work/a.json" "$work/b.json" && line+=" (same output)" || line+=" (OUTPUTS DIFFER)"; }
        echo "$line"
    done
done
