#!/usr/bin/env bash
# Runs a command on a virtual X display with a compositor, for the tests
# that need real windows: translucency, input shapes, real pointer clicks.
#   tools/run-under-x.sh COMMAND [ARGS...]
set -euo pipefail
if ! command -v xvfb-run >/dev/null || ! command -v xcompmgr >/dev/null; then
    echo "run-under-x: xvfb-run and xcompmgr are needed (tools/setup.sh installs them)" >&2
    exit 1
fi
exec xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    xcompmgr >/dev/null 2>&1 &
    compositor=$!
    sleep 0.5
    QT_QPA_PLATFORM=xcb "$@"
    status=$?
    kill $compositor 2>/dev/null
    exit $status' run-under-x "$@"
