#!/usr/bin/env bash
# Makes the player image the studio carries: the player program stripped,
# then padded with zero bytes to exactly PLAYER_SIZE. Fails when the
# stripped program is larger. Strip first: stripping a padded file would cut
# the padding and corrupt the layout the self-running files rely on.
#   tools/pad-player.sh PLAYER OUTPUT [STRIP] [PLAYER_SIZE]
set -euo pipefail
player=$1
output=$2
strip=${3:-strip}
size=${4:-524288}

tmp="$output.tmp"
cp "$player" "$tmp"
"$strip" --strip-all "$tmp"
actual=$(stat -c %s "$tmp")
if (( actual > size )); then
    rm -f "$tmp"
    echo "pad-player: the stripped player is $actual bytes, over the $size it must fit in" >&2
    exit 1
fi
truncate -s "$size" "$tmp"
mv "$tmp" "$output"
echo "pad-player: player $actual bytes, padded to $size ($((size - actual)) bytes of headroom)"
