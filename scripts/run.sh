#!/usr/bin/env bash
# Builds everything, delivers DADOS/CONTROLE.FDB next to the program when it is
# missing (never overwriting one), then starts quiranova.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
bin="$PWD/build/bin"
home="${QUIRANOVA_HOME:-$bin}"
if [ ! -e "$home/DADOS/CONTROLE.FDB" ] && [ ! -e "$home/dados/controle.fdb" ]; then
  mkdir -p "$home/DADOS"
  "$bin/quiranova" --create-database "$home/DADOS/CONTROLE.FDB"
fi
exec "$bin/quiranova" "$@"
