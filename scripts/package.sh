#!/usr/bin/env bash
# Builds the Debian package out/trelvo_VERSION_amd64.deb: a release build with Debian's
# hardening flags, the stripped executable in /usr/bin and its window module in the package's
# private library folder, the desktop entry, the window's icon in three sizes, the manual page in
# English and in German, the README with its pictures, copyright and changelog. The runtime
# dependencies are those dpkg-shlibdeps finds for the executable and the module, and libxcb1,
# which the executable loads at run time for the Escape key of an X display; it recommends the
# toolkit's translations (its standard dialogs in the user's language) and xdg-utils (the
# desktop's default application); the maintainer is the one of the changelog's latest entry.
# With --lintian, lintian checks the result.
#
# scripts/build-arm64.sh packs the arm64 build through it: PACKAGE_ARCHITECTURE names the Debian
# architecture, PACKAGE_CMAKE_OPTIONS the toolchain, PACKAGE_RUN the emulator of the programs
# built, PACKAGE_STRIP its strip and PACKAGE_SHLIBDEPS_OPTIONS where dpkg-shlibdeps finds the
# libraries of that architecture.
set -euo pipefail
cd "$(dirname "$0")/.."

run_lintian=false
[ "${1:-}" = "--lintian" ] && run_lintian=true
extra=(dpkg-dev)
$run_lintian && extra+=(lintian)
bash scripts/install-deps.sh "${extra[@]}"

version=$(sed -n 's/^project(trelvo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
architecture=${PACKAGE_ARCHITECTURE:-$(dpkg --print-architecture)}
# dpkg-buildflags and dpkg-shlibdeps work for the architecture the package is for.
export DEB_HOST_ARCH=$architecture
build=build/package
[ "$architecture" = "$(dpkg --print-architecture)" ] || build=build/package-$architecture
stage=$build/stage
package=out/trelvo_${version}_${architecture}.deb
multiarch=$(dpkg-architecture -a"$architecture" -qDEB_HOST_MULTIARCH 2>/dev/null)
read -r -a cmake_options <<<"${PACKAGE_CMAKE_OPTIONS:-}"
read -r -a run_built <<<"${PACKAGE_RUN:-}"
read -r -a shlibdeps_options <<<"${PACKAGE_SHLIBDEPS_OPTIONS:-}"
strip=${PACKAGE_STRIP:-strip}
# The executable finds its module here, from its own place in /usr/bin (app/linux/window_module_path.cpp).
modules=usr/lib/$multiarch/trelvo

# The compiler and linker flags Debian builds its own packages with (fortify, stack
# protector, relro, now).
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRELVO_TESTS=OFF \
    "${cmake_options[@]}" >/dev/null
cmake --build "$build" --target trelvo trelvo_window trelvo_icon_png

rm -rf "$stage"
umask 022
install -d "$stage/DEBIAN" "$stage/usr/bin" "$stage/$modules" "$stage/usr/share/applications" \
    "$stage/usr/share/doc/trelvo" "$stage/usr/share/man/man1" "$stage/usr/share/icons/hicolor"
# man shows the German page under a German locale (de_DE, de_AT, ...), the English one elsewhere.
install -d "$stage/usr/share/man/de/man1"
install -m 0755 "$build/app/trelvo" "$stage/usr/bin/trelvo"
"$strip" --remove-section=.comment --remove-section=.note --strip-unneeded "$stage/usr/bin/trelvo"
install -m 0644 "$build/app/trelvo-window.so" "$stage/$modules/trelvo-window.so"
"$strip" --remove-section=.comment --remove-section=.note --strip-unneeded \
    "$stage/$modules/trelvo-window.so"
"${run_built[@]}" "$build/ui/qt/trelvo_icon_png" "$stage/usr/share/icons/hicolor" 2>/dev/null
install -m 0644 packaging/trelvo.desktop "$stage/usr/share/applications/trelvo.desktop"
install -m 0644 README.md "$stage/usr/share/doc/trelvo/README.md"
# The README shows these pictures by relative links, which then work in the installed copy too.
install -d "$stage/usr/share/doc/trelvo/docs"
install -m 0644 docs/window.png docs/windows-window.png "$stage/usr/share/doc/trelvo/docs/"
install -m 0644 packaging/copyright "$stage/usr/share/doc/trelvo/copyright"
gzip -9n -c packaging/changelog >"$stage/usr/share/doc/trelvo/changelog.gz"
gzip -9n -c packaging/trelvo.1 >"$stage/usr/share/man/man1/trelvo.1.gz"
gzip -9n -c packaging/trelvo.de.1 >"$stage/usr/share/man/de/man1/trelvo.1.gz"
find "$stage/usr" -type d -exec chmod 0755 {} +
find "$stage/usr" -type f ! -path "$stage/usr/bin/*" -exec chmod 0644 {} +

# dpkg-shlibdeps reads a source package's control file; a minimal one in a scratch folder
# lets it run outside a Debian source tree.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/debian"
printf 'Source: trelvo\n\nPackage: trelvo\nArchitecture: any\n' >"$scratch/debian/control"
executable=$(realpath "$stage/usr/bin/trelvo")
module=$(realpath "$stage/$modules/trelvo-window.so")
depends=$(cd "$scratch" && dpkg-shlibdeps "${shlibdeps_options[@]}" -O "$executable" "$module" 2>/dev/null |
    sed -n 's/^shlibs:Depends=//p')
if [ -z "$depends" ] || ! grep -q libqt6widgets6 <<<"$depends"; then
    echo "package.sh: dpkg-shlibdeps fand die Abhängigkeiten von $executable und $module nicht" \
        "(gefunden: ${depends:-keine})" >&2
    exit 1
fi
grep -q '\blibxcb1\b' <<<"$depends" || depends="$depends, libxcb1"

# One maintainer for the package and its changelog: the control file takes the changelog's.
maintainer=$(dpkg-parsechangelog -l packaging/changelog -S Maintainer)
if [ -z "$maintainer" ]; then
    echo "package.sh: packaging/changelog nennt keinen Maintainer" >&2
    exit 1
fi
installed_size=$(du -sk --exclude=DEBIAN "$stage" | cut -f1)
cat >"$stage/DEBIAN/control" <<CONTROL
Package: trelvo
Version: $version
Architecture: $architecture
Maintainer: $maintainer
Installed-Size: $installed_size
Depends: $depends
Recommends: fonts-liberation, qt6-translations-l10n, xdg-utils
Section: utils
Priority: optional
Homepage: https://trelvo.example.org/
Description: replace every occurrence of a text in one file
 trelvo replaces every occurrence of a search text by a replace text in one
 file, byte for byte, from a small German window or from the command line
 (trelvo -h 1 -q FILE -s SEARCH -e REPLACE). Control sequences stand for line
 ends and tabs. The result is written to a temporary file and put in place
 only when it is complete.
CONTROL
(cd "$stage" && find usr -type f -exec md5sum {} + | sort -k2) >"$stage/DEBIAN/md5sums"
chmod 0644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"

mkdir -p out
dpkg-deb --build --root-owner-group -Zxz "$stage" "$package" >/dev/null
echo "$package"
if $run_lintian; then
    lintian --info "$package" || true
fi
