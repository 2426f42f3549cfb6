#!/usr/bin/env bash
# Whole commands against the yardsticks they are held to, as a user starts them (process start-up
# included), side by side in one run:
#   - `export` of 1500 flights (with their sidecars) into a fresh folder, against `cp` of the same
#     files into a fresh folder; every CSV is flushed to the disc by export, cp flushes nothing;
#   - `info` of the longest flight (the "long" virtual altimeter, about 60 kB), against a C++ hello
#     world built here with the same compiler.
# The runs of a pair alternate (A B A B ...), so that a machine whose speed drifts moves both; the
# figures are medians.
#
#   bash bench/compare_commands.sh [CLI] [RUNS]
#
# CLI defaults to build/src/app/altimetr-cli, RUNS to 9. Needs c++ and GNU time (/usr/bin/time).
set -euo pipefail
cd "$(dirname "$0")/.."
cli="$(realpath "${1:-build/src/app/altimetr-cli}")"
runs="${2:-9}"
[ -x "$cli" ] || { echo "no $cli: build first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "GNU time not found (apt-get install time)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The virtual altimeters' flights, each read once as a user reads it (the long one takes seconds).
profiles=(default bmp180 bmp280 bmp388 hx q2b brakkor brakkor-old tellim-old spikes wild noisy long)
mkdir "$work/read" "$work/flights"
for p in "${profiles[@]}"; do
    "$cli" read --simulator="$p" -o "$work/read/$p.alt" >/dev/null 2>&1
done
for ((i = 0; i < 1500; ++i)); do
    p=${profiles[$((i % ${#profiles[@]}))]}
    cp "$work/read/$p.alt" "$work/flights/f$i.alt"
    cp "$work/read/$p.alt.json" "$work/flights/f$i.alt.json"
done
printf '#include <iostream>\nint main() { std::cout << "hello world\\n"; }\n' >"$work/hello.cpp"
c++ -O2 -o "$work/hello" "$work/hello.cpp"

# One run: "WALL CPU" in milliseconds.
once() {
    local start end
    start=$(date +%s%N)
    /usr/bin/time -o "$work/time" -f "%U %S" "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    awk -v wall=$(( (end - start) / 1000 )) '{ printf "%.3f %.3f\n", wall / 1000, ($1 + $2) * 1000 }' "$work/time"
}

median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.2f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# compare A B: the shell words of two commands, run in turn; prints the medians and the ratios.
compare() {
    local a="$1" b="$2"
    : >"$work/a" && : >"$work/b"
    eval "$a" >/dev/null 2>&1 && eval "$b" >/dev/null 2>&1 # warm the page cache
    for ((k = 0; k < runs; ++k)); do
        eval "once $a" >>"$work/a"
        eval "once $b" >>"$work/b"
    done
    local aw ac bw bc
    aw=$(cut -d' ' -f1 "$work/a" | median) ac=$(cut -d' ' -f2 "$work/a" | median)
    bw=$(cut -d' ' -f1 "$work/b" | median) bc=$(cut -d' ' -f2 "$work/b" | median)
    awk -v a="${a##*/}" -v b="${b##*/}" -v aw="$aw" -v ac="$ac" -v bw="$bw" -v bc="$bc" 'BEGIN {
        printf "%-40s wall %9.2f ms  processor %9.2f ms\n", a, aw, ac;
        printf "%-40s wall %9.2f ms  processor %9.2f ms\n", b, bw, bc;
        printf "%-40s wall %9.2f     processor %9.2f\n\n", "ratio", aw / bw, ac / bc;
    }'
}

# Each side makes its fresh folder the same way, so that both pay for the removal of the last one.
cat >"$work/export.sh" <<END
rm -rf "$work/csv" && mkdir "$work/csv"
exec "$cli" export "$work"/flights/*.alt --output-dir "$work/csv" --decimal-mark .
END
cat >"$work/copy.sh" <<END
rm -rf "$work/copy" && mkdir "$work/copy"
exec cp "$work"/flights/*.alt "$work/copy/"
END

echo "medians of $runs runs, each pair alternating"
compare "sh $work/export.sh" "sh $work/copy.sh"
# A run of info lasts a few milliseconds: each timed run starts the command 100 times from one shell
# loop, so that the timing's own cost is spread out (the figures are per start).
cat >"$work/info.sh" <<END
for i in \$(seq 100); do "$cli" info "$work/read/long.alt"; done >/dev/null
END
cat >"$work/hello.sh" <<END
for i in \$(seq 100); do "$work/hello"; done >/dev/null
END
echo "(info: the times of 100 starts)"
compare "sh $work/info.sh" "sh $work/hello.sh"
