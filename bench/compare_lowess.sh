#!/usr/bin/env bash
# Side-by-side speed of `altimetr-cli filter --series` against R's lowess on the same series: a
# 65000-line flight at 50 samples per second with noise and a few spikes. Each program's start-up
# (`Rscript -e 0`, `altimetr-cli filter --help`) is measured the same way and subtracted; the figures
# are medians of repeated runs.
#
#   bash bench/compare_lowess.sh [CLI] [RUNS]
#
# CLI defaults to build/src/app/altimetr-cli, RUNS to 15. Needs Rscript (Debian: r-base-core).
set -euo pipefail
cd "$(dirname "$0")/.."
cli="${1:-build/src/app/altimetr-cli}"
runs="${2:-15}"
command -v Rscript >/dev/null || { echo "Rscript not found (apt-get install r-base-core)" >&2; exit 1; }
[ -x "$cli" ] || { echo "no $cli: build first" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
series="$work/series.txt"

# Climb to an apex of 200 m at 8 s, a slow glide down at 0.18 m/s, then ground; noise of about 0.3 m,
# seven spikes of 25 to 35 m, and a 3 s ramp on the glide to 30 m above the apex that spike removal
# replaces (70 samples), so that
# the filter runs both passes (bench/bench_cli.cpp measures the same series in process).
awk 'BEGIN {
    srand(14); n = 65000; rate = 50.0;
    for (i = 0; i < n; ++i) {
        t = i / rate;
        if (t < 8) h = 200 * (1 - (1 - t / 8) * (1 - t / 8));
        else h = 200 - 0.18 * (t - 8);
        if (h < 0) h = 0;
        noise = (rand() + rand() + rand() + rand() - 2) * 0.5;
        if (i == 300 || i == 9000 || i == 20000 || i == 33333 || i == 41000 || i == 52000 || i == 64000)
            noise += 25 + 10 * rand();
        if (t > 20 && t < 23) h += 10 * (t - 20);
        printf "%.2f\n", h + noise;
    }
}' > "$series"

# "WALL CPU": the median wall time and the median processor time (user + system) of RUNS runs of the
# command, in milliseconds. Both programs run on one thread here, so the processor time is the steadier
# figure on a machine that is busy with other work; the ratio is printed for both.
measure() {
    local walls=() cpus=()
    for ((k = 0; k < runs; ++k)); do
        local start end cpu
        start=$(date +%s%N)
        /usr/bin/time -o "$work/time" -f "%U %S" "$@" >/dev/null 2>&1
        cpu=$(awk '{ printf "%d", ($1 + $2) * 1000 }' "$work/time")
        end=$(date +%s%N)
        walls+=($(( (end - start) / 1000 )))
        cpus+=("$cpu")
    done
    local wall cpu
    wall=$(printf '%s\n' "${walls[@]}" | sort -n | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.2f", m / 1000 }')
    cpu=$(printf '%s\n' "${cpus[@]}" | sort -n | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.2f", m }')
    echo "$wall $cpu"
}

r_script="y <- scan('$series', quiet = TRUE); n <- length(y); x <- seq_len(n); invisible(lowess(x, y, f = 51 / n, iter = 6, delta = 0))"

"$cli" filter --series "$series" --rate 500 >/dev/null # warm the page cache
Rscript -e "$r_script" >/dev/null

read -r r_start r_start_cpu < <(measure Rscript -e 0)
read -r r_total r_total_cpu < <(measure Rscript -e "$r_script")
read -r a_start a_start_cpu < <(measure "$cli" filter --help)
read -r a_total a_total_cpu < <(measure "$cli" filter --series "$series" --rate 500)
r_lowess=$(Rscript -e "y <- scan('$series', quiet = TRUE); n <- length(y); x <- seq_len(n);
  t <- replicate(5, system.time(lowess(x, y, f = 51 / n, iter = 6, delta = 0))[['elapsed']]);
  cat(sprintf('%.1f', 1000 * median(t)))")

awk -v rs="$r_start" -v rt="$r_total" -v as="$a_start" -v at="$a_total" -v rl="$r_lowess" -v runs="$runs" \
    -v rsc="$r_start_cpu" -v rtc="$r_total_cpu" -v asc="$a_start_cpu" -v atc="$a_total_cpu" 'BEGIN {
    printf "series: 65000 lines, 50 samples/s; medians of %d runs (ms)\n", runs;
    printf "                     wall: total  start-up     work | processor: total  start-up     work\n";
    printf "R (scan + lowess)       %8.2f  %8.2f %8.2f |          %8.2f  %8.2f %8.2f\n", rt, rs, rt - rs, rtc, rsc, rtc - rsc;
    printf "altimetr-cli filter     %8.2f  %8.2f %8.2f |          %8.2f  %8.2f %8.2f\n", at, as, at - as, atc, asc, atc - asc;
    printf "R lowess alone (system.time inside R): %s ms\n", rl;
    printf "ratio altimetr-cli / R: wall %.3f, processor time %.3f\n", (at - as) / (rt - rs), (atc - asc) / (rtc - rsc);
}'
