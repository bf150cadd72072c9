#!/usr/bin/env bash
# Builds the Debian package and checks it without installing it: the files it holds, its
# dependency line and maintainer, its desktop entry, its English and German manual pages as man
# finds and renders them, the pictures of its README, the libraries its executable and window
# module name, and the program unpacked from it, run as another user from its write-protected
# /usr/bin, keeping its files in that user's folder, and showing its window from the module in
# its library folder.
#
# scripts/test-arm64.sh checks the arm64 package through it, with the settings of
# scripts/package.sh and PACKAGE_RUN_AS_USER, the emulator command for the run as another user:
# one that user can read (the build tree may be private to root).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh desktop-file-utils man-db
package=$(bash scripts/package.sh | tail -n 1)
failures=0
fail() {
    echo "test_package.sh: $*" >&2
    failures=$((failures + 1))
}

architecture=${PACKAGE_ARCHITECTURE:-$(dpkg --print-architecture)}
multiarch=$(dpkg-architecture -a"$architecture" -qDEB_HOST_MULTIARCH 2>/dev/null)
read -r -a run_built <<<"${PACKAGE_RUN:-}"
read -r -a run_as_user <<<"${PACKAGE_RUN_AS_USER:-}"
module=usr/lib/$multiarch/trelvo/trelvo-window.so
contents=$(dpkg-deb -c "$package" | awk '{print $6}')
for path in ./usr/bin/trelvo "./$module" ./usr/share/applications/trelvo.desktop \
    ./usr/share/icons/hicolor/32x32/apps/trelvo.png ./usr/share/icons/hicolor/48x48/apps/trelvo.png \
    ./usr/share/icons/hicolor/64x64/apps/trelvo.png ./usr/share/doc/trelvo/README.md \
    ./usr/share/doc/trelvo/copyright ./usr/share/doc/trelvo/changelog.gz \
    ./usr/share/man/man1/trelvo.1.gz ./usr/share/man/de/man1/trelvo.1.gz; do
    grep -qx -- "$path" <<<"$contents" || fail "the package lacks $path"
done
unexpected=$(grep -v -e '/$' -e '^./usr/bin/trelvo$' -e "^./$module\$" -e '^./usr/share/' \
    <<<"$contents" || true)
[ -z "$unexpected" ] || fail "the package holds files outside its places: $unexpected"

depends=$(dpkg-deb -f "$package" Depends)
depended=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libxcb1; do
    grep -Fqx "$library" <<<"$depended" || fail "Depends lacks $library: $depends"
done
grep -q 'shlibs:' <<<"$depends" && fail "Depends holds an unfilled substitution: $depends"
[ "$(dpkg-deb -f "$package" Package Version Architecture | tr '\n' ' ')" = \
    "Package: trelvo Version: 2.0.3 Architecture: $architecture " ] ||
    fail "wrong package name, version or architecture"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$package" "$root"
desktop-file-validate "$root/usr/share/applications/trelvo.desktop" || fail "invalid desktop entry"
grep -qx 'Exec=trelvo -q %f' "$root/usr/share/applications/trelvo.desktop" ||
    fail "the desktop entry does not hand the file over as the source"
grep -q '^Name\[de\]=' "$root/usr/share/applications/trelvo.desktop" || fail "no German name"
# A file type in the entry could make the program the desktop's default for it.
grep -q '^MimeType=' "$root/usr/share/applications/trelvo.desktop" &&
    fail "the desktop entry claims file types"
recommends=$(dpkg-deb -f "$package" Recommends)
for recommended in fonts-liberation qt6-translations-l10n xdg-utils; do
    tr ',' '\n' <<<"$recommends" | sed 's/^ *//; s/ .*//' | grep -Fqx "$recommended" ||
        fail "Recommends lacks $recommended: $recommends"
done

# The control file and the changelog name one maintainer.
zcat "$root/usr/share/doc/trelvo/changelog.gz" >"$root/changelog"
changelog_maintainer=$(dpkg-parsechangelog -l "$root/changelog" -S Maintainer)
[ "$(dpkg-deb -f "$package" Maintainer)" = "$changelog_maintainer" ] ||
    fail "the control file's maintainer is not the changelog's ($changelog_maintainer)"

# Every picture the installed README shows is installed where its relative link points.
doc="$root/usr/share/doc/trelvo"
for picture in $(grep -o '!\[[^]]*\]([^)]*)' "$doc/README.md" | sed 's/.*(\(.*\))$/\1/'); do
    [ -f "$doc/$picture" ] || fail "the README shows $picture, which the package lacks"
done

bash scripts/check_manual_pages.sh "$root" "$(dpkg-deb -f "$package" Version)" ||
    fail "the manual pages"

# A run that shows nothing maps no toolkit: the executable names none, the module names Qt.
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
toolkit=$(needed "$root/usr/bin/trelvo" | grep -E '^lib(Qt|xcb|X|GL|EGL|OpenGL|wayland|xkbcommon)' ||
    true)
[ -z "$toolkit" ] || fail "the executable links toolkit libraries: $toolkit"
needed "$root/$module" | grep -qx 'libQt6Widgets.so.6' || fail "the window module does not link Qt"

# The unpacked program as an installed one: /usr/bin belongs to root, the user is nobody.
if [ "$(id -u)" = 0 ] && setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
    work="$root/arbeit"
    mkdir -p "$work/konfig"
    printf 'Haus und Hof\n' >"$work/a.txt"
    chown -R 65534:65534 "$work"
    chmod 0755 "$root" "$root/usr" "$root/usr/bin"
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$work/konfig" timeout -s KILL 30 \
        setpriv --reuid=65534 --regid=65534 --clear-groups \
        "${run_as_user[@]}" "$root/usr/bin/trelvo" -h 1 -q "$work/a.txt" -s Haus -e Dach || status=$?
    [ "$status" = 0 ] || fail "the unpacked program ended with $status"
    [ "$(cat "$work/a.txt")" = "Dach und Hof" ] || fail "the unpacked program did not replace"
    for file in trelvo.ini editor.ini trelvo.log; do
        [ -f "$work/konfig/trelvo/$file" ] || fail "$file is not in the user's folder"
        [ ! -e "$root/usr/bin/$file" ] || fail "$file was made beside the installed program"
    done
else
    echo "test_package.sh: not root, the run of the unpacked program as another user is skipped"
fi

# The unpacked program finds its window module from its place in usr/bin, as the installed one
# does in /usr/bin: its window comes up on a private X server. The limits only guard against a
# hang; the loop ends as soon as the window is there or the program has ended.
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
    exec {displayfd}<> <(:)
    Xvfb -displayfd "$displayfd" -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    read -r -t 30 -u "$displayfd" number || number=
    if [ -n "$number" ]; then
        work=$(mktemp -d)
        env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=":$number" XDG_CONFIG_HOME="$work" \
            "${run_built[@]}" "$root/usr/bin/trelvo" 2>"$work/fehler" &
        program=$!
        shown=false
        for _ in $(seq 600); do
            if DISPLAY=":$number" xdotool search --onlyvisible --name '^trelvo 2\.0\.3$' \
                >/dev/null 2>&1; then
                shown=true
                break
            fi
            kill -0 "$program" 2>/dev/null || break
            sleep 0.05
        done
        $shown || fail "the unpacked program showed no window: $(cat "$work/fehler")"
        kill "$program" 2>/dev/null || true
        wait "$program" 2>/dev/null || true
        rm -rf "$work"
    else
        fail "Xvfb did not start"
    fi
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
else
    echo "test_package.sh: Xvfb or xdotool is missing, the window of the unpacked program is not checked"
fi

if [ "$failures" -gt 0 ]; then
    echo "test_package.sh: $failures check(s) failed" >&2
    exit 1
fi
echo "test_package.sh: $package passed"
