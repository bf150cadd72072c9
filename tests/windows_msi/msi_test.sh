#!/usr/bin/env bash
# The Windows installer under Wine, as an administrator meets it:
#   bash tests/windows_msi/msi_test.sh out/trelvo-VERSION-x64.msi out/windows/trelvo.exe
# An older package (the same program, a lower version) is installed first and the real one over
# it; the installed program runs a replace; then the package is removed. The same again into a
# folder the administrator chooses (INSTALLFOLDER), upgraded without naming it.
# scripts/test-windows.sh runs it with its display. It uses a Wine prefix of its own, made fresh and removed at the end,
# so that nothing installed here reaches the suite's prefix or a later run.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 PACKAGE.msi TRELVO.EXE" >&2
  exit 2
fi
repo="$(cd "$(dirname "$0")/../.." && pwd)"
msi=$(realpath "$1")
exe=$(realpath "$2")

work=$(mktemp -d "${TMPDIR:-/tmp}/trelvo-msi-test.XXXXXX")
export WINEPREFIX="$work/prefix"
export WINEDEBUG=-all
# No menu entries of the Linux desktop for the shortcuts that the installer makes.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "msi_test: FAILED: $*" >&2
  failures=$((failures + 1))
}
expect_equal() { # WHAT ACTUAL EXPECTED
  [ "$2" = "$3" ] || fail "$1: \"$2\", expected \"$3\""
}

# A value of the registry, or nothing; the status says whether the value exists. The value is
# what follows its type on reg's line ("    Publisher    REG_SZ    trelvo-Team").
registry_value() { # KEY NAME (empty: the key's default value)
  local output
  if [ -n "$2" ]; then
    output=$(wine reg query "$1" /v "$2" 2>/dev/null) || return 1
  else
    output=$(wine reg query "$1" /ve 2>/dev/null) || return 1
  fi
  printf '%s\n' "$output" | tr -d '\r' | sed -n 's/^ .*  REG_[A-Z_]*  *//p;s/^ .*  REG_[A-Z_]*$//p' | head -n 1
}
registry_key_exists() { wine reg query "$1" >/dev/null 2>&1; }
unix_path() { winepath -u "$1" 2>/dev/null | tr -d '\r'; }
listing() { (cd "$1" && ls -A | tr '\n' ' ' | sed 's/ $//'); }
# Exit status as Linux reports a Windows one: its low eight bits (1603 becomes 67).
msiexec_status() {
  local status=0
  timeout 300 wine msiexec "$@" </dev/null >/dev/null 2>&1 || status=$?
  echo "$status"
}
product_code() { msiinfo export "$1" Property | tr -d '\r{}' | sed -n 's/^ProductCode\t//p'; }
product_version() { msiinfo export "$1" Property | tr -d '\r' | sed -n 's/^ProductVersion\t//p'; }

version=$(product_version "$msi")
code=$(product_code "$msi")
# The version before this one: the last number that is not 0 goes down by one.
IFS=. read -r major minor revision <<<"$version"
if [ "$revision" -gt 0 ]; then
  older="$major.$minor.$((revision - 1))"
elif [ "$minor" -gt 0 ]; then
  older="$major.$((minor - 1)).99"
else
  older="$((major - 1)).99.99"
fi
bash "$repo/scripts/build-msi.sh" "$older" "$exe" "$work/trelvo-$older-x64.msi" >/dev/null
older_msi="$work/trelvo-$older-x64.msi"
older_code=$(product_code "$older_msi")
[ "$older_code" != "$code" ] || fail "the older package has the same product code $code"

echo "msi_test: preparing a Wine prefix of its own"
timeout 300 wineboot -i >/dev/null 2>&1
timeout 300 wineserver -w
# One server for every command of the test: each wine call would start one again otherwise.
wineserver -p
uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
open_with_key="HKLM\\Software\\Classes\\Applications\\trelvo.exe"
program_folder=$(unix_path 'C:\Program Files\trelvo')
user_folder=$(unix_path "$(wine cmd /c echo '%APPDATA%' 2>/dev/null | tr -d '\r')")/trelvo
user_programs=$(unix_path "$(wine cmd /c echo '%APPDATA%' 2>/dev/null | tr -d '\r')\\Microsoft\\Windows\\Start Menu\\Programs")
common_programs=$(unix_path "$(wine cmd /c echo '%PROGRAMDATA%' 2>/dev/null | tr -d '\r')\\Microsoft\\Windows\\Start Menu\\Programs")
installer_icons=$(unix_path 'C:\windows\Installer')
txt_before=$(registry_value 'HKCR\.txt' '' || echo "(none)")

echo "msi_test: installing $older, then $version over it"
expect_equal "msiexec /i trelvo-$older-x64.msi /qn" "$(msiexec_status /i "$(winepath -w "$older_msi")" /qn)" 0
expect_equal "version installed first" "$(registry_value "$uninstall_key\\{$older_code}" DisplayVersion)" "$older"
expect_equal "msiexec /i $(basename "$msi") /qn" "$(msiexec_status /i "$(winepath -w "$msi")" /qn)" 0

# The upgrade replaced the older product: one entry in "Apps & Features", the new one.
registry_key_exists "$uninstall_key\\{$older_code}" && fail "the older version is still registered"
[ -e "$installer_icons/{$older_code}" ] && fail "the older version's icon is still cached"
expect_equal "DisplayName" "$(registry_value "$uninstall_key\\{$code}" DisplayName)" "trelvo"
expect_equal "Publisher" "$(registry_value "$uninstall_key\\{$code}" Publisher)" "trelvo-Team"
expect_equal "DisplayVersion" "$(registry_value "$uninstall_key\\{$code}" DisplayVersion)" "$version"
expect_equal "UninstallString" "$(registry_value "$uninstall_key\\{$code}" UninstallString)" \
  "MsiExec.exe /X{$code}"
# The icon of the entry: Windows names the installer's copy of the package's icon as
# DisplayIcon; Wine 8 copies the icon but writes no DisplayIcon.
cmp -s "$installer_icons/{$code}/trelvo.ico" "$repo/app/windows/res/trelvo.ico" ||
  fail "the installer holds no copy of the program's icon for the entry"
if display_icon=$(registry_value "$uninstall_key\\{$code}" DisplayIcon); then
  expect_equal "DisplayIcon" "$display_icon" "C:\\windows\\Installer\\{$code}\\trelvo.ico"
fi

expect_equal "installed files" "$(listing "$program_folder")" "LICENSE.txt README.md trelvo.exe"
expect_equal "InstallLocation" "$(registry_value "$uninstall_key\\{$code}" InstallLocation)" \
  'C:\Program Files\trelvo\'
cmp -s "$program_folder/trelvo.exe" "$exe" || fail "the installed trelvo.exe is not the built one"

# The Start-menu shortcut: for every user on Windows; Wine puts a per-machine package's
# shortcut into the installing user's Start menu.
shortcut="$common_programs/trelvo.lnk"
[ -f "$shortcut" ] || shortcut="$user_programs/trelvo.lnk"
if [ -f "$shortcut" ]; then
  strings -a "$shortcut" | grep -qF 'C:\Program Files\trelvo\trelvo.exe' ||
    fail "the shortcut does not start C:\\Program Files\\trelvo\\trelvo.exe"
  strings -a -e l "$shortcut" | grep -qF "\\Installer\\{$code}\\trelvo.ico" ||
    fail "the shortcut does not show the program's icon: $(strings -a -e l "$shortcut" | tr '\n' ' ')"
else
  fail "no Start-menu shortcut trelvo.lnk in $common_programs or $user_programs"
fi

# "Öffnen mit" for text files, and no default association.
expect_equal "Öffnen mit: command" "$(registry_value "$open_with_key\\shell\\open\\command" '')" \
  '"C:\Program Files\trelvo\trelvo.exe" -q "%1"'
for type in .txt .log .ini .csv; do
  registry_value "$open_with_key\\SupportedTypes" "$type" >/dev/null ||
    fail "Öffnen mit: $type is not among the SupportedTypes"
done
expect_equal "default program of .txt" "$(registry_value 'HKCR\.txt' '' || echo "(none)")" "$txt_before"

echo "msi_test: running the installed program"
mkdir -p "$(unix_path 'C:\Daten')"
printf 'Haus und Haus\r\n' >"$(unix_path 'C:\Daten\brief.txt')"
status=0
timeout 120 wine 'C:\Program Files\trelvo\trelvo.exe' -h 1 -q 'C:\Daten\brief.txt' -s Haus -e Hof \
  </dev/null >/dev/null 2>&1 || status=$?
expect_equal "exit status of the replace" "$status" 0
expect_equal "the replaced file" "$(tr -d '\r' <"$(unix_path 'C:\Daten\brief.txt')")" "Hof und Hof"
expect_equal "installed files after the run" "$(listing "$program_folder")" \
  "LICENSE.txt README.md trelvo.exe"
expect_equal "files in %APPDATA%\\trelvo" "$(listing "$user_folder" 2>/dev/null)" \
  "editor.ini trelvo.ini trelvo.log"
grep -qF '|Haus| wurde durch |Hof| 2 mal ersetzt' "$user_folder/trelvo.log" 2>/dev/null ||
  fail "the run is not logged in %APPDATA%\\trelvo\\trelvo.log"
user_files() { (cd "$user_folder" 2>/dev/null && sha1sum editor.ini trelvo.ini trelvo.log 2>&1) || true; }
user_files_before=$(user_files)

echo "msi_test: an older package does not replace the newer one"
[ "$(msiexec_status /i "$(winepath -w "$older_msi")" /qn)" != 0 ] ||
  fail "the older package was installed over the newer one"
expect_equal "version after the refused downgrade" \
  "$(registry_value "$uninstall_key\\{$code}" DisplayVersion)" "$version"

echo "msi_test: removing the program"
expect_equal "msiexec /x $(basename "$msi") /qn" "$(msiexec_status /x "$(winepath -w "$msi")" /qn)" 0
[ -e "$program_folder" ] && fail "C:\\Program Files\\trelvo is left: $(listing "$program_folder")"
[ -e "$common_programs/trelvo.lnk" ] || [ -e "$user_programs/trelvo.lnk" ] &&
  fail "the Start-menu shortcut is left"
[ -e "$installer_icons/{$code}" ] && fail "the installer's copy of the icon is left"
for key in "$uninstall_key\\{$code}" "$open_with_key" 'HKLM\Software\trelvo'; do
  registry_key_exists "$key" && fail "the key $key is left"
done
expect_equal "default program of .txt after the removal" \
  "$(registry_value 'HKCR\.txt' '' || echo "(none)")" "$txt_before"
expect_equal "%APPDATA%\\trelvo after the removal" \
  "$(user_files)" "$user_files_before"

echo "msi_test: installing $older into a folder of the administrator's choice, then $version over it"
chosen='C:\Werkzeuge\trelvo\'
chosen_folder=$(unix_path "$chosen")
expect_equal "msiexec /i trelvo-$older-x64.msi INSTALLFOLDER=$chosen /qn" \
  "$(msiexec_status /i "$(winepath -w "$older_msi")" "INSTALLFOLDER=$chosen" /qn)" 0
expect_equal "files in the chosen folder" "$(listing "$chosen_folder" 2>/dev/null)" \
  "LICENSE.txt README.md trelvo.exe"
# The upgrade is given no folder: it keeps the one the installed version is in.
expect_equal "msiexec /i $(basename "$msi") /qn (no folder given)" \
  "$(msiexec_status /i "$(winepath -w "$msi")" /qn)" 0
expect_equal "version in the chosen folder" \
  "$(registry_value "$uninstall_key\\{$code}" DisplayVersion)" "$version"
registry_key_exists "$uninstall_key\\{$older_code}" && fail "the older version is still registered"
expect_equal "files in the chosen folder after the upgrade" \
  "$(listing "$chosen_folder" 2>/dev/null)" "LICENSE.txt README.md trelvo.exe"
cmp -s "$chosen_folder/trelvo.exe" "$exe" || fail "the upgrade did not put its trelvo.exe into $chosen"
[ -e "$program_folder" ] && fail "the upgrade installed into C:\\Program Files\\trelvo as well"
expect_equal "InstallFolder" "$(registry_value 'HKLM\Software\trelvo' InstallFolder)" "$chosen"
expect_equal "InstallLocation" "$(registry_value "$uninstall_key\\{$code}" InstallLocation)" "$chosen"
expect_equal "Öffnen mit: command" "$(registry_value "$open_with_key\\shell\\open\\command" '')" \
  "\"${chosen}trelvo.exe\" -q \"%1\""

# The copy in the chosen folder is the installed one: its files go to %APPDATA%\trelvo, none
# beside it, though the administrator could write there. A copy of the same program elsewhere
# is portable and keeps its files beside itself.
rm -rf "$user_folder"
printf 'Baum und Baum\r\n' >"$(unix_path 'C:\Daten\garten.txt')"
status=0
timeout 120 wine "${chosen}trelvo.exe" -h 1 -q 'C:\Daten\garten.txt' -s Baum -e Strauch \
  </dev/null >/dev/null 2>&1 || status=$?
expect_equal "exit status of the replace in the chosen folder" "$status" 0
expect_equal "the replaced file" "$(tr -d '\r' <"$(unix_path 'C:\Daten\garten.txt')")" \
  "Strauch und Strauch"
expect_equal "files in the chosen folder after the run" "$(listing "$chosen_folder")" \
  "LICENSE.txt README.md trelvo.exe"
expect_equal "files in %APPDATA%\\trelvo after the run in the chosen folder" \
  "$(listing "$user_folder" 2>/dev/null)" "editor.ini trelvo.ini trelvo.log"
grep -qF '|Baum| wurde durch |Strauch| 2 mal ersetzt' "$user_folder/trelvo.log" 2>/dev/null ||
  fail "the run in the chosen folder is not logged in %APPDATA%\\trelvo\\trelvo.log"
portable_folder=$(unix_path 'C:\Portabel')
mkdir -p "$portable_folder"
cp "$chosen_folder/trelvo.exe" "$portable_folder/trelvo.exe"
status=0
timeout 120 wine 'C:\Portabel\trelvo.exe' -h 1 -q 'C:\Daten\garten.txt' -s Strauch -e Baum \
  </dev/null >/dev/null 2>&1 || status=$?
expect_equal "exit status of the portable copy's replace" "$status" 0
expect_equal "files beside the portable copy" "$(listing "$portable_folder")" \
  "editor.ini trelvo.exe trelvo.ini trelvo.log"

echo "msi_test: removing the program from the chosen folder"
expect_equal "msiexec /x $(basename "$msi") /qn" "$(msiexec_status /x "$(winepath -w "$msi")" /qn)" 0
[ -e "$chosen_folder" ] && fail "$chosen is left: $(listing "$chosen_folder")"
for key in "$uninstall_key\\{$code}" "$open_with_key" 'HKLM\Software\trelvo'; do
  registry_key_exists "$key" && fail "the key $key is left"
done

if [ "$failures" -gt 0 ]; then
  echo "msi_test: $failures check(s) failed" >&2
  exit 1
fi
echo "msi_test: passed (installed $older, upgraded to $version, ran, refused the downgrade, removed;" \
  "the same into $chosen, upgraded without the folder, ran there and as a portable copy, removed)"
