#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the editor need. Does nothing
# when they are all present.
set -euo pipefail
packages=(
  cmake g++ make ninja-build pkg-config lld
  qt6-base-dev libqt6serialport6-dev libqt6svg6 libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-gothic unifont
  xvfb xauth
  poppler-utils qt6-qpa-plugins qt6-translations-l10n
  appstream desktop-file-utils
  chromium
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
