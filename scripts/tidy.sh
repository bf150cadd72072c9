#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the program's own sources (every tracked
# C++ source outside tests/, fuzz/ and bench/) and fails on any finding. The Linux sources are
# read with the compile database of a Linux build, which must be built: the window's sources
# include what Qt's moc generates. The Windows-only sources (those the Linux build does not
# compile) are read with the database of a mingw-w64 build, as clang sees them for the
# x86_64-w64-mingw32 target with the headers of mingw-w64's own C++ library. Each source is one
# clang-tidy process, as many at once as there are cores (JOBS sets the number).
#
#   bash scripts/tidy.sh [LINUX BUILD FOLDER]      (default build/tidy, configured and built here)
set -euo pipefail
cd "$(dirname "$0")/.."
here=$(pwd)
# The lists of sources are compared with comm, which needs one sort order.
export LC_ALL=C

bash scripts/install-deps.sh clang-tidy g++-mingw-w64-x86-64-posix
jobs=${JOBS:-$(nproc)}

linux_build=${1:-build/tidy}
if [ ! -f "$linux_build/compile_commands.json" ]; then
  cmake -S . -B "$linux_build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTRELVO_TESTS=OFF \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
fi
cmake --build "$linux_build" ${JOBS:+-j "$JOBS"} >/dev/null
# Configured only: the Windows sources need nothing generated to be read.
windows_build=build/tidy-windows
cmake -S . -B "$windows_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DTRELVO_TESTS=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null

# The sources a build's database names, as paths from the repository's top.
compiled_in() {
  grep -o '"file": "[^"]*"' "$1/compile_commands.json" | sed "s|^\"file\": \"$here/||; s|\"\$||" |
    sort -u
}
git ls-files -- '*.cpp' ':!:tests/' ':!:fuzz/' ':!:bench/' | sort >"$windows_build/product-sources"
compiled_in "$linux_build" | comm -12 - "$windows_build/product-sources" >"$windows_build/linux-sources"
compiled_in "$windows_build" | comm -12 - "$windows_build/product-sources" |
  comm -23 - "$windows_build/linux-sources" >"$windows_build/windows-sources"
# A source that neither build compiles would go unread.
unread=$(comm -23 "$windows_build/product-sources" \
  <(sort -u "$windows_build/linux-sources" "$windows_build/windows-sources"))
if [ -n "$unread" ]; then
  echo "tidy: no build compiles these sources, so clang-tidy cannot read them:" >&2
  echo "$unread" >&2
  exit 1
fi

# Findings in the program's own headers count too; those in Qt's, the C library's or the
# compiler's do not.
header_filter="^$(printf '%s' "$here" | sed 's/[][\\.*^$+?(){}|]/\\&/g')/(app|core|editors|platform|startup|ui)/"
mingw_arguments=(--extra-arg-before=--target=x86_64-w64-mingw32 --extra-arg=-nostdinc++)
while read -r folder; do
  mingw_arguments+=("--extra-arg=-isystem$folder")
done < <(x86_64-w64-mingw32-g++-posix -xc++ -E -v /dev/null 2>&1 |
  sed -n '/#include <...> search starts here/,/End of search list/p' | grep '/include/c++')

# Prints the findings of one source, and only of a source that has some; clang-tidy fails
# there (.clang-tidy makes every finding an error).
tidy_each() {
  xargs -d '\n' -P "$jobs" -n 1 bash -c \
    'out=$(clang-tidy --quiet "$@" 2>&1) || { printf "%s\n" "$out" | grep -v "warnings generated"; exit 1; }' _ \
    --header-filter="$header_filter" "$@"
}
status=0
tidy_each -p "$linux_build" <"$windows_build/linux-sources" || status=1
tidy_each -p "$windows_build" "${mingw_arguments[@]}" <"$windows_build/windows-sources" || status=1
if [ "$status" -ne 0 ]; then
  echo "tidy: clang-tidy found the faults above (mend them, or NOLINT(check) with a reason)" >&2
  exit 1
fi
echo "tidy: $(cat "$windows_build/linux-sources" "$windows_build/windows-sources" | wc -l) sources, no finding"
