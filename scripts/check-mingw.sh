#!/usr/bin/env bash
# Compiles (syntax only) every source of the layers below the window with MinGW-w64's g++, so that no
# call of one operating system creeps in outside platform/: there only the implementations for Windows
# (*_win32.cpp) are compiled. A missing header of Qt, libcurl or libftdi is the only failure accepted,
# since those come with the Windows toolchain, not with Debian's cross compiler. Needs the generated
# headers of a configured build in BUILD_DIR (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
ALTIMETR_MINGW_DEPS=1 bash scripts/deps.sh
build_dir="${BUILD_DIR:-build}"
compiler=x86_64-w64-mingw32-g++-posix
[[ -f "$build_dir/generated/core/version.h" ]] || cmake -S . -B "$build_dir" -G Ninja >/dev/null

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The JSON library is header-only and the same for every system; it is found through a folder of its
# own, since all of /usr/include would put the Linux C library before MinGW's.
includes=(-Isrc -I"$build_dir/generated")
if [[ -d /usr/include/nlohmann ]]; then
    mkdir "$scratch/include"
    ln -s /usr/include/nlohmann "$scratch/include/nlohmann"
    includes+=(-isystem "$scratch/include")
fi

sources=()
for layer in core filter analysis files contest commands config update sim platform; do
    for file in src/"$layer"/*.cpp; do
        case "$file" in
        # The version check's HTTP client (libcurl) and the virtual altimeter's pseudo-terminal are
        # Linux pieces of their own; platform/ keeps one implementation per system.
        src/update/http_client.cpp | src/sim/serial_peer.cpp | src/platform/*_posix.cpp) ;;
        *) sources+=("$file") ;;
        esac
    done
done

# One log per source, empty when it compiles; as many compilers at once as there are processors.
log_of() { echo "$scratch/$(echo "$1" | tr / _).log"; }
for file in "${sources[@]}"; do
    while (($(jobs -rp | wc -l) >= $(nproc))); do wait -n || true; done
    "$compiler" -std=c++20 -fsyntax-only "${includes[@]}" "$file" >"$(log_of "$file")" 2>&1 &
done
wait

compiled=0
accepted=()
failed=()
for file in "${sources[@]}"; do
    log=$(log_of "$file")
    if [[ -f "$log" ]] && ! grep -q 'error' "$log"; then
        compiled=$((compiled + 1))
    elif grep -m1 'error' "$log" |
        grep -Eq 'fatal error: (Q[A-Za-z]*|Qt[A-Za-z]*/[A-Za-z_.]*|curl/[a-z_]+\.h|(libftdi1/)?ftdi\.h): No such file'; then
        accepted+=("$file ($(grep -m1 -o 'fatal error: [^:]*' "$log" | cut -d' ' -f3) is not in MinGW)")
    else
        failed+=("$file")
        echo "== $file"
        cat "$log"
    fi
done
echo "MinGW-w64: ${compiled} of ${#sources[@]} compile"
for line in "${accepted[@]}"; do echo "  accepted: $line"; done
if [[ ${#failed[@]} -gt 0 ]]; then
    echo "MinGW-w64: ${#failed[@]} fail: ${failed[*]}" >&2
    exit 1
fi
