#!/usr/bin/env bash
# Installs what building and testing need, from Debian's archive; apt-get runs only when something
# is missing, so running this again costs nothing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev libqcustomplot-dev libftdi1-dev libcurl4-openssl-dev nlohmann-json3-dev
  libcpp-httplib-dev
  xvfb xauth fonts-dejavu-core poppler-utils libxcb1-dev chromium
  dpkg-dev desktop-file-utils appstream lintian bash-completion qt6-translations-l10n
  clang-format
)
# clang builds the fuzz targets; only asked for with ALTIMETR_FUZZ_DEPS=1.
if [[ "${ALTIMETR_FUZZ_DEPS:-0}" == 1 ]]; then packages+=(clang libclang-rt-14-dev); fi
# MinGW-w64 checks that the layers below the window compile for Windows; only asked for with
# ALTIMETR_MINGW_DEPS=1 (scripts/check-mingw.sh).
if [[ "${ALTIMETR_MINGW_DEPS:-0}" == 1 ]]; then packages+=(g++-mingw-w64-x86-64-posix); fi
# The Windows build, its run under Wine and its installer; only asked for with ALTIMETR_WINDOWS_DEPS=1
# (scripts/build-windows.sh, scripts/test-windows.sh).
if [[ "${ALTIMETR_WINDOWS_DEPS:-0}" == 1 ]]; then
  packages+=(g++-mingw-w64-x86-64-posix googletest wine64 nsis xz-utils)
fi

# Wanted but not needed: mold links many times faster than GNU ld (cmake/Linker.cmake takes it, or lld,
# when present); a system without it builds with the default linker.
optional=(mold)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing=()
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done
missing_optional=()
for p in "${optional[@]}"; do installed "$p" || missing_optional+=("$p"); done
# An optional package asked for once and not to be had is not asked for again on every run.
marker="${XDG_CACHE_HOME:-$HOME/.cache}/altimetr-deps-optional-tried"
[[ ${#missing[@]} -eq 0 && ( ${#missing_optional[@]} -eq 0 || -f "$marker" ) ]] && exit 0

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
echo "Installing: ${missing[*]} ${missing_optional[*]}"
"${sudo[@]}" apt-get update -qq
if [[ ${#missing[@]} -gt 0 ]]; then
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
for p in "${missing_optional[@]}"; do
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "$p" ||
    echo "deps: $p is not available; building without it" >&2
done
mkdir -p "$(dirname "$marker")" && touch "$marker" || true
