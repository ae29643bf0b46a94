#!/usr/bin/env bash
# Installs every Debian package the build, the programs and the tests need.
# Idempotent: does nothing (quietly) when all are present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache lld pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev qt6-multimedia-dev
  libqt6opengl6-dev libqt6svg6 qt6-qpa-plugins libgl-dev libglx-dev
  qt6-translations-l10n
  libfbclient2 firebird-dev firebird3.0-server-core firebird3.0-utils
  firebird3.0-server
  libjpeg62-turbo-dev zlib1g-dev libdeflate-dev libzip-dev libxlsxwriter-dev libfreexl-dev
  libcurl4-openssl-dev libsodium-dev
  libgtest-dev libgmock-dev libbenchmark-dev python3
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

# The Firebird server is here only for the tests, which run their own private
# instance; installing it must not start or enable the system's service.
new_server=0
for p in "${missing[@]}"; do
  [ "$p" = firebird3.0-server ] && new_server=1
done
policy=/usr/sbin/policy-rc.d
made_policy=0
if [ "$new_server" = 1 ] && [ ! -e "$policy" ]; then
  printf '#!/bin/sh\nexit 101\n' | $SUDO tee "$policy" >/dev/null
  $SUDO chmod 755 "$policy"
  made_policy=1
  trap '$SUDO rm -f "$policy"' EXIT
fi

$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null >/dev/null

if [ "$new_server" = 1 ]; then
  if [ -d /run/systemd/system ]; then
    $SUDO systemctl disable --now firebird3.0.service >/dev/null 2>&1 || true
  elif [ -x /etc/init.d/firebird3.0 ]; then
    $SUDO /etc/init.d/firebird3.0 stop >/dev/null 2>&1 || true
    $SUDO update-rc.d firebird3.0 disable >/dev/null 2>&1 || true
  fi
fi
[ "$made_policy" = 1 ] && $SUDO rm -f "$policy" && trap - EXIT
exit 0
