#!/usr/bin/env bash
# Installs, builds a release and runs one replace job in command-line mode on the sample file.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRELVO_TESTS=OFF >/dev/null
cmake --build build/release --target trelvo

# The program keeps its settings, log and editor map beside itself: give it a folder of its own.
demo=out/demo
rm -rf "$demo" && mkdir -p "$demo"
cp build/release/app/trelvo "$demo/"
cp samples/einkaufsliste.txt "$demo/liste.txt"

echo "== vorher: $demo/liste.txt"
cat "$demo/liste.txt"
"$demo/trelvo" -h 1 -q "$demo/liste.txt" -s "<!wCR!>" -e ", "
"$demo/trelvo" -h 1 -q "$demo/liste.txt" -s "Milch" -e "Hafermilch"
echo
echo "== nachher (Zeilenumbrüche durch \", \" ersetzt, Milch durch Hafermilch):"
cat "$demo/liste.txt"
echo
echo "== $demo/trelvo.log"
cat "$demo/trelvo.log"
