#!/usr/bin/env bash
# Sets up, builds and opens the bundled sample résumé. Until the studio's
# window exists, it generates the sample's package and presents it in the
# viewer (Escape or closing the window ends it).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build.sh

package=build/sample/sample.kvp
build/studio/kivra-studio --generate build/sample/sample.kvs "$package"
echo "Generated $package from build/sample/sample.kvs; presenting it."
echo "(The studio window is not built yet. In the viewer: the slide show, then the dock; Escape ends.)"
exec build/presenter/kivra-view "$package"
