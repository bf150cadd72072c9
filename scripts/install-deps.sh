#!/usr/bin/env bash
# Installs what building and testing trelvo needs on Debian 12, as root. Packages that are
# already there are not fetched again.
set -euo pipefail

packages=(cmake g++ ninja-build pkg-config libgtest-dev libgmock-dev qt6-base-dev libxcb1-dev fonts-liberation xvfb xdotool imagemagick openbox x11-utils
  qt6-translations-l10n xdg-utils locales weston qt6-wayland at-spi2-core python3-pyatspi dbus "$@")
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

# The window's tests run the program under a German and an English locale; the C library must
# have both, or Qt falls back to the plain C locale.
wanted_locales=()
for locale in de_DE en_US; do
  locale -a 2>/dev/null | grep -qi "^$locale\.utf-\?8$" || wanted_locales+=("$locale")
done
if [ ${#wanted_locales[@]} -gt 0 ]; then
  for locale in "${wanted_locales[@]}"; do
    sed -i "s/^# *\($locale.UTF-8 UTF-8\)/\1/" /etc/locale.gen
    grep -q "^$locale.UTF-8 UTF-8" /etc/locale.gen || echo "$locale.UTF-8 UTF-8" >>/etc/locale.gen
  done
  locale-gen >/dev/null
fi
