#!/usr/bin/env bash
# Installs what building, testing and running VnStampary needs on Debian 12.
# Does nothing when every package is already present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format ccache
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 libqt6printsupport6 libqt6network6
  qt6-l10n-tools qt6-translations-l10n
  libgl-dev libxkbcommon-dev
  libpng-dev libjpeg62-turbo-dev libtiff-dev libgif-dev libimagequant-dev zlib1g-dev libdeflate-dev
  libgtest-dev googletest libbenchmark-dev
  fonts-noto-cjk fonts-arphic-uming fonts-arphic-ukai fonts-lxgw-wenkai fonts-liberation2
  fontconfig libfontconfig-dev
  appstream desktop-file-utils lintian dpkg-dev file
  xvfb xauth x11-utils imagemagick poppler-utils librsvg2-bin
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# Another install may hold the package lock; wait for it instead of failing.
lock=(-o DPkg::Lock::Timeout=900)
$SUDO apt-get "${lock[@]}" update -qq
$SUDO apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
