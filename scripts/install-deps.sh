#!/usr/bin/env bash
# Installs the Debian packages the project needs; does nothing when all are present.
# With --display also the virtual X server that the display tests run on
# (Xvfb) and xdotool, which they call to find and drive windows; with
# --screenshots that and xwd, which the screenshot scripts call.
set -euo pipefail

packages=(
    cmake g++ make pkg-config ccache
    qtbase5-dev qtbase5-dev-tools qt5-qmake
    qtmultimedia5-dev libqt5svg5-dev libqt5opengl5-dev libqwt-qt5-dev
    fonts-dejavu-core
)
case "${1:-}" in
    --display) packages+=(xvfb xauth xdotool) ;;
    --screenshots) packages+=(xvfb xauth x11-apps xdotool) ;;
esac

missing=()
for p in "${packages[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    sudo=sudo
else
    sudo=
fi

echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
