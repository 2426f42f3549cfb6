#!/usr/bin/env bash
# Builds, then starts the tool: the window when there is a display (with the virtual altimeter when
# no real one is attached), else the command-line demo on a flight of the virtual altimeter.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
bin=build/src/app

real_device=0
if compgen -G "/dev/ttyUSB*" >/dev/null || "$bin/altimetr-cli" list --adapter libftdi 2>/dev/null | grep -q FT201X; then
  real_device=1
fi

if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && -x "$bin/altimetr" ]]; then
  if [[ $real_device == 1 ]]; then exec "$bin/altimetr" "$@"; fi
  exec "$bin/altimetr" --simulator "$@"
fi

echo "No display: the command-line demo on a flight of the virtual altimeter."
demo=$(mktemp --suffix=.alt)
trap 'rm -f "$demo"' EXIT
"$bin/altimetr-cli" read --simulator -o "$demo"
echo
echo "== altimetr-cli filter $demo"
"$bin/altimetr-cli" filter "$demo"
echo
echo "== altimetr-cli export $demo (first lines)"
"$bin/altimetr-cli" export "$demo" | head -n 5
