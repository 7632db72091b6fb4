#!/usr/bin/env bash
# Installs the Debian packages Kivra needs to build, test and run, only when
# some are missing, so that a second run returns at once.
set -euo pipefail

packages=(
    build-essential cmake ninja-build
    qt6-base-dev qt6-multimedia-dev qt6-qpa-plugins libqt6multimedia6
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    fonts-liberation
    xvfb xcompmgr xdotool imagemagick
    g++-mingw-w64-x86-64 wine wine64
    poppler-utils desktop-file-utils xdg-utils shared-mime-info libfile-mimeinfo-perl dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "setup: installing ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null; then
        echo "setup: ${missing[*]} must be installed; run this script as root or install sudo" >&2
        exit 1
    fi
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
