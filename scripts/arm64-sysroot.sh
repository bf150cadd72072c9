#!/usr/bin/env bash
# Unpacks the arm64 libraries the arm64 build links and its tests load (Qt 6 with its Wayland
# platform, xcb, GoogleTest, the C and C++ libraries) into a private folder:
# scripts/arm64-sysroot.sh FOLDER. As root.
#
# Nothing is installed. Installing them through multiarch would have to keep every Multi-Arch:
# same package at one version on both architectures and so upgrade many of the machine's amd64
# packages; instead the arm64 packages are fetched with apt-get download and unpacked with
# dpkg-deb -x. The foreign architecture is added for that download only and removed again, also
# when the download fails. The .debs stay in FOLDER/debs, so a second run fetches nothing.
set -euo pipefail

sysroot=$(realpath -m "$1")
debs=$sysroot/debs
wanted=(qt6-base-dev qt6-wayland libxcb1-dev libgtest-dev libgmock-dev libc6-dev libstdc++-12-dev)
stamp=$sysroot/.unpacked
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "${wanted[*]}" ]; then
    exit 0
fi
mkdir -p "$debs"

apt_options=(-o DPkg::Lock::Timeout=300)
if [ ! -f "$debs/.complete" ] || [ "$(cat "$debs/.complete")" != "${wanted[*]}" ]; then
    added=no
    remove_architecture() {
        if [ "$added" = yes ]; then
            dpkg --remove-architecture arm64 || echo "arm64-sysroot.sh: dpkg --remove-architecture arm64 failed" >&2
        fi
    }
    trap remove_architecture EXIT
    # An interrupted download ends through the EXIT trap too.
    trap 'exit 130' INT
    trap 'exit 143' TERM
    trap 'exit 129' HUP
    if ! dpkg --print-foreign-architectures | grep -qx arm64; then
        dpkg --add-architecture arm64
        added=yes
    fi
    apt-get "${apt_options[@]}" update -qq
    # The whole dependency closure of what is wanted, arm64 and architecture-independent, with
    # neither recommendations nor virtual names.
    closure=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts \
        --no-breaks --no-replaces --no-enhances "${wanted[@]/%/:arm64}" |
        sed -n 's/^\([a-z0-9][^ <>]*\)$/\1/p' | sort -u)
    names=($(grep ':arm64$' <<<"$closure" || true))
    # A name without an architecture is the machine's own package or an architecture-independent
    # one; one look at all of them keeps the latter.
    plain=($(grep -v ':' <<<"$closure" || true))
    names+=($(apt-cache show --no-all-versions "${plain[@]}" 2>/dev/null |
        awk '/^Package: /{name=$2} /^Architecture: all$/{print name ":all"}' | sort -u))
    (cd "$debs" && apt-get "${apt_options[@]}" -o APT::Sandbox::User=root download -qq "${names[@]}")
    remove_architecture
    added=no
    echo "${wanted[*]}" >"$debs/.complete"
fi

for deb in "$debs"/*.deb; do
    dpkg-deb -x "$deb" "$sysroot"
done
# Absolute links inside the folder (libfoo.so -> /lib/...) must point into it.
find "$sysroot" -type l -lname '/*' -print0 | while IFS= read -r -d '' link; do
    ln -sfn "$sysroot$(readlink "$link")" "$link"
done
echo "${wanted[*]}" >"$stamp"
