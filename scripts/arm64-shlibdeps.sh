#!/usr/bin/env bash
# Prepares dpkg-shlibdeps for arm64 programs whose libraries are not installed:
#   scripts/arm64-shlibdeps.sh SYSROOT FOLDER PROGRAM...
# For every library a PROGRAM names (NEEDED), the arm64 package in SYSROOT/debs that holds it is
# unpacked with its control files into FOLDER/NAME, and FOLDER/options gets one -S option per
# package: dpkg-shlibdeps then reads those packages' shlibs and symbols files as it would read
# installed ones, and the dependency line names the same packages and versions.
set -euo pipefail
sysroot=$1
folder=$2
shift 2
mkdir -p "$folder"
needed=$(for program in "$@"; do
    readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'
done | sort -u)
options=()
for deb in "$sysroot"/debs/*.deb; do
    contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
    for library in $needed; do
        if grep -Fxq -e "./usr/lib/aarch64-linux-gnu/$library" -e "./lib/aarch64-linux-gnu/$library" \
            <<<"$contents"; then
            name=$(dpkg-deb -f "$deb" Package)
            if [ ! -d "$folder/$name/DEBIAN" ]; then
                rm -rf "$folder/$name"
                dpkg-deb -R "$deb" "$folder/$name"
            fi
            options+=("-S$folder/$name")
            break
        fi
    done
done
echo "${options[*]}" >"$folder/options"
