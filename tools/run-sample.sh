#!/usr/bin/env bash
# Sets up, builds and opens the bundled sample résumé in the studio.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build.sh
exec build/studio/kivra-studio build/sample/sample.kvs
