#!/usr/bin/env bash
# Installs the Debian packages listed in packages.txt, then configures and builds.
# Safe to run again: apt skips what is there, CMake reuses its build folders.
set -euo pipefail
cd "$(dirname "$0")"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

mapfile -t PKGS < <(grep -v '^\s*#' packages.txt | grep -v '^\s*$')
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

PRESETS="${QUOR_PRESETS:-asan dev}"
for preset in $PRESETS; do
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$(nproc)"
done
