#!/usr/bin/env bash
# Re-makes resources/sample/theme.mp3 from its source, SampleMusic.cpp.
# Needs a build (tools/build.sh) and the lame encoder (apt-get install lame);
# the build itself uses the committed MP3 and needs neither.
set -euo pipefail
cd "$(dirname "$0")/../.."
wav=$(mktemp --suffix=.wav)
trap 'rm -f "$wav"' EXIT
build/tools/kivra-make-sample --music "$wav"
lame --quiet -m m -b 48 "$wav" resources/sample/theme.mp3
ls -l resources/sample/theme.mp3
