#!/usr/bin/env bash
# Times the viewer's end on SIGTERM at a moment of a click: RUNS times, the
# signal a random 0–MAX ms after a click on icon 1 (the icons fly in for
# 100 ms, then the page view opens). Prints the time from the signal to the
# exit (min, median, max) and the runs that crashed, exited non-zero or
# left their working folder. Needs a display with xdotool, e.g.
#   tools/run-under-x.sh bench/signal-exit.sh build/presenter/kivra-view PACKAGE 100 150
# The package should go straight to the dock; on a 1280 × 800 screen icon 1
# is at (890, 404).
set -uo pipefail
viewer=$1 package=$2 runs=${3:-100} max=${4:-150}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
times=() bad=0
for ((run = 0; run < runs; ++run)); do
    TMPDIR=$tmp KIVRA_TRACE_STARTUP=1 "$viewer" "$package" 2>"$tmp/err" &
    pid=$!
    for ((i = 0; i < 500; ++i)); do
        grep -q "dock ready" "$tmp/err" && break
        sleep 0.01
    done
    xdotool mousemove 890 404 && sleep 0.15 && xdotool mousemove 891 405 && sleep 0.15
    xdotool click 1
    sleep "$(awk -v r=$RANDOM -v m="$max" 'BEGIN { printf "%.3f", r / 32768 * m / 1000 }')"
    start=$(date +%s%N)
    kill -TERM "$pid"
    wait "$pid"
    status=$?
    times+=($((($(date +%s%N) - start) / 1000000)))
    left=$(find "$tmp" -maxdepth 1 -name 'kivra-*' | wc -l)
    if ((status != 0 || left != 0)); then
        echo "run $run: exit status $status, $left folders left" >&2
        bad=$((bad + 1))
        rm -rf "$tmp"/kivra-*
    fi
    xdotool mousemove 10 10
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
echo "runs: $runs, SIGTERM 0-$max ms after a click on icon 1"
echo "exit after the signal: min $(head -1 <<<"$sorted") ms, median $(sed -n "$((runs / 2 + 1))p" <<<"$sorted") ms, max $(tail -1 <<<"$sorted") ms"
echo "runs that failed: $bad"
