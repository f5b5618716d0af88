#!/usr/bin/env bash
# Writes a shortcut through the engine under Wine, then reads it back with
# lnkinfo on the Linux side: target, working directory and description.
#   check_shortcut_lnkinfo.sh BUILD_DIR shortcut_probe.exe
set -euo pipefail
here=$(dirname "$(realpath "$0")")
root=$(dirname "$(dirname "$here")")
build=$1
probe=$2
source "$root/scripts/wine-env.sh" "$build"

folder="$WINEPREFIX/drive_c/orl-lnkinfo-test"
trap 'rm -rf "$folder"' EXIT
rm -rf "$folder"
mkdir -p "$folder/Brisa Folder"
touch "$folder/Brisa Folder/uninst.exe"

"$root/scripts/wine-run.sh" "$build" "$probe" \
    'C:\orl-lnkinfo-test\Brisa Folder\uninst.exe' 'C:\orl-lnkinfo-test' 'uninstall Brisa'
info=$(lnkinfo "$folder/uninstall Brisa.LNK")
echo "$info"

failed=0
expect() {  # field, value: lnkinfo prints "<tabs>Field<tabs>: value"
    local actual
    actual=$(awk -v field="$1" '{
        name = $0; sub(/[ \t]*:.*$/, "", name); sub(/^[ \t]+/, "", name)
        if (name == field) { sub(/^[^:]*:[ \t]*/, ""); print; exit }
    }' <<<"$info")
    if [ "$actual" != "$2" ]; then
        echo "expected $1: $2 (read: $actual)" >&2
        failed=1
    fi
}
expect "Local path" 'C:\orl-lnkinfo-test\Brisa Folder\uninst.exe'
expect "Working directory" 'C:\orl-lnkinfo-test\Brisa Folder'
expect "Description" 'uninstall Brisa'
exit $failed
