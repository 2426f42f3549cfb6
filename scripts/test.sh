#!/usr/bin/env bash
# Builds, then runs every test. Extra arguments go to cmake (e.g. -DALTIMETR_SANITIZE=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh "$@"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "$(nproc)"
