#!/usr/bin/env bash
# Installs every Debian package the build, the programs and the tests need.
# Idempotent: does nothing (quietly) when all are present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache lld pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev qt6-multimedia-dev
  libqt6opengl6-dev libqt6svg6 qt6-qpa-plugins libgl-dev libglx-dev
  libfbclient2 firebird-dev firebird3.0-server-core firebird3.0-utils
  libjpeg62-turbo-dev libzip-dev libxlsxwriter-dev libfreexl-dev
  libcurl4-openssl-dev libsodium-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libzxing-dev poppler-utils
  fonts-dejavu-core fonts-liberation
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
