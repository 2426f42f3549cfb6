#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (with AddressSanitizer and UndefinedBehaviorSanitizer) and runs
# each for FUZZ_SECONDS (default 60) from its seed corpus in fuzz/corpus/<target>/. New inputs go to a
# scratch folder, so the checked-in corpus stays as it is; a crash leaves its input in
# BUILD_DIR/artifacts/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
ALTIMETR_FUZZ_DEPS=1 bash scripts/deps.sh
build_dir="${BUILD_DIR:-build-fuzz}"
seconds="${FUZZ_SECONDS:-60}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# Longest inputs: a measurement file (140000 bytes), a download's answers, a series of 65001 samples
# after its rate and kind (5 + 4 * 65001 bytes), a download page, a settings file after its kind byte,
# a request to the standings server past its bounds (16 KiB of head, 4 KiB of body);
# tried at full length from the start.
declare -A max_len=([fuzz_flight_image]=140001 [fuzz_link]=160000 [fuzz_filter]=260009 [fuzz_update]=65536
                    [fuzz_files]=65537 [fuzz_folder_texts]=65537 [fuzz_serve]=24576)
targets=(fuzz_flight_image fuzz_link fuzz_filter fuzz_update fuzz_files fuzz_folder_texts fuzz_serve)

# Line tables are all the debug information a crash's stack needs, and much quicker to build.
CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DALTIMETR_FUZZ=ON \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG" -DALTIMETR_TESTS=OFF -DALTIMETR_BENCH=OFF >/dev/null
# FUZZ_TARGETS="fuzz_files ..." builds and runs only those.
read -r -a targets <<<"${FUZZ_TARGETS:-${targets[*]}}"
cmake --build "$build_dir" -j "$(nproc)" --target "${targets[@]}"
mkdir -p "$build_dir/artifacts"
# A fuzzer is one process on one processor: as many run side by side as there are processors, each for
# its full time, and each one's output is shown whole when it ends.
fuzz_one() {
    local target=$1 scratch
    scratch=$(mktemp -d)
    "$build_dir/fuzz/$target" -max_total_time="$seconds" -max_len="${max_len[$target]}" -timeout=60 \
        -len_control=0 -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$build_dir/artifacts/$target-" \
        "$scratch" "fuzz/corpus/$target" >"$build_dir/$target.log" 2>&1 && status=0 || status=$?
    rm -rf "$scratch"
    return "$status"
}
declare -A running=()
failed=()
finish() {
    local pid=$1 target=${running[$1]}
    wait "$pid" && status=0 || status=$?
    echo "== $target: ${seconds} s"
    cat "$build_dir/$target.log"
    [[ $status == 0 ]] || failed+=("$target")
    unset "running[$pid]"
}
for target in "${targets[@]}"; do
    while ((${#running[@]} >= $(nproc))); do
        for pid in "${!running[@]}"; do
            kill -0 "$pid" 2>/dev/null || { finish "$pid"; break; }
        done
        sleep 1
    done
    fuzz_one "$target" &
    running[$!]=$target
done
for pid in "${!running[@]}"; do finish "$pid"; done
if [[ ${#failed[@]} -gt 0 ]]; then
    echo "fuzzing failed: ${failed[*]} (inputs in $build_dir/artifacts/)" >&2
    exit 1
fi
