#!/usr/bin/env bash
# Installs what building and testing trelvo needs on Debian 12, as root. Packages that are
# already there are not fetched again.
set -euo pipefail

packages=(cmake g++ ninja-build pkg-config libgtest-dev libgmock-dev qt6-base-dev libxcb1-dev fonts-liberation xvfb xdotool imagemagick openbox x11-utils "$@")
missing=()
for package in "${packages[@]}"; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
