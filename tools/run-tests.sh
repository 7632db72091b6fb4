#!/usr/bin/env bash
# Sets up, builds and runs every test, headless.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)"

# A short fuzzing smoke (15 s a target) where clang is there; the long runs
# are tools/fuzz.sh with --runs or --seconds.
if command -v clang++ >/dev/null; then
    echo "Fuzzing smoke:"
    tools/fuzz.sh --seconds 15
fi
