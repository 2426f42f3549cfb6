#!/usr/bin/env bash
# Cross-builds the Windows programs (altimetr.exe, altimetr-cli.exe, altimetr-cli-device.dll) and the
# test suites with MinGW-w64 and the Qt built for it (../shared/toolchains beside the
# repository, or ALTIMETR_TOOLCHAINS), into WIN_BUILD_DIR (default: build-win). GoogleTest is built from
# Debian's sources with the cross compiler. The help PDFs and the icon are made by the native build's
# tools (BUILD_DIR, default: build), since a cross build cannot run what it builds. Arguments are the
# targets to build (default: all, and then the installer).
set -euo pipefail
cd "$(dirname "$0")/.."
ALTIMETR_WINDOWS_DEPS=1 bash scripts/deps.sh
repo=$(pwd)
toolchains=${ALTIMETR_TOOLCHAINS:-$(cd .. && pwd)/shared/toolchains}
build_dir=$(mkdir -p "${WIN_BUILD_DIR:-build-win}" && cd "${WIN_BUILD_DIR:-build-win}" && pwd)
native_dir=${BUILD_DIR:-build}

# Qt unpacked once per archive.
qt="$build_dir/qt6-mingw64"
archive="$toolchains/qt6.4.2-mingw64.tar.xz"
if [[ ! -f "$qt/.unpacked" || "$archive" -nt "$qt/.unpacked" ]]; then
    rm -rf "$qt"
    tar -C "$build_dir" -xJf "$archive"
    touch "$qt/.unpacked"
fi

# The JSON library is header-only: its headers and CMake package seen from a folder of their own, as
# all of /usr/include would put the Linux C library before MinGW's.
json="$build_dir/json"
mkdir -p "$json/include" "$json/share/cmake/nlohmann_json"
ln -sfn /usr/include/nlohmann "$json/include/nlohmann"
for file in /usr/share/cmake/nlohmann_json/*.cmake; do ln -sf "$file" "$json/share/cmake/nlohmann_json/"; done

# The native tools that make the help PDFs and the icon.
help_tool="$repo/$native_dir/help/altimetr_help_pdf"
icon_tool="$repo/$native_dir/packaging/altimetr_windows_icon"
[[ -f "$native_dir/build.ninja" ]] || cmake -S . -B "$native_dir" -G Ninja >/dev/null
cmake --build "$native_dir" --target altimetr_help_pdf altimetr_windows_icon

# WIN_OPTIMIZE (e.g. -O1) replaces the build type's optimisation, for a build that is only tested.
build_type=${BUILD_TYPE:-Release}
optimize=()
[[ -n "${WIN_OPTIMIZE:-}" ]] && optimize=("-DCMAKE_CXX_FLAGS_${build_type^^}=${WIN_OPTIMIZE} -DNDEBUG")
cmake -S . -B "$build_dir/win" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" "${optimize[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchains/mingw64.cmake" \
    -DCMAKE_PREFIX_PATH="$qt;$json" -DQT_HOST_PATH=/usr \
    -DQt6HostInfo_DIR=/usr/lib/x86_64-linux-gnu/cmake/Qt6HostInfo \
    -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/lib/wine/wine64 \
    -DALTIMETR_GTEST_SOURCE_DIR=/usr/src/googletest -DALTIMETR_BENCH=OFF -DALTIMETR_WINDOW_TESTS=ON \
    -DALTIMETR_HELP_PDF_TOOL="$help_tool" -DALTIMETR_ICON_TOOL="$icon_tool" >/dev/null
nice cmake --build "$build_dir/win" -j "${JOBS:-2}" ${1:+--target "$@"}
# The installer, Altimetr-<version>-win64.exe, once everything is built.
if [[ $# -eq 0 ]]; then (cd "$build_dir/win" && cpack -G NSIS >/dev/null); fi
