#!/usr/bin/env bash
# Sets up, builds and opens the bundled sample résumé. Until the studio's
# window and the viewer's presentation exist, it generates the sample's
# package and shows what is in it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build.sh

package=build/sample/sample.kvp
build/studio/kivra-studio --generate build/sample/sample.kvs "$package"
echo
echo "Generated $package from build/sample/sample.kvs:"
build/tools/kivra-inspect "$package" | sed -n '/"presentEntries"/,/]/p' | tr -d ' \n'
echo
echo "The studio window and the viewer's presentation are not built yet;"
echo "kivra-inspect $package prints the whole header."
