#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the demo need.
# Idempotent: does nothing when every package is already there.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config git
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-charts-dev qt6-pdf-dev
    qt6-webengine-dev qt6-webchannel-dev qcoro-qt6-dev qt6-image-formats-plugins
    libcpp-httplib-dev libsodium-dev libgl-dev libxcb1-dev
    libxlsxwriter-dev libzip-dev
    xvfb xauth curl openssl clang-format python3
    # A file name may hold an emoji: without a font that has them it is
    # drawn with a gap.
    fonts-noto-color-emoji
    lld
    stress-ng
    clang
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
