#!/usr/bin/env bash
# Sets up, builds and opens the bundled sample résumé.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build.sh
echo
echo "Built: build/studio/kivra-studio, build/presenter/kivra-view, build/presenter/kivra-player,"
echo "       build/tools/kivra-inspect."
echo "The studio window, package generation and the viewer's presentation are not built yet,"
echo "so there is no sample résumé to open. Try: build/tools/kivra-inspect --help"
