#!/usr/bin/env bash
# The game as a player installs it: cmake --install into a temporary prefix, the installed
# game run from another folder (and after the prefix has moved), its menu entry, icons and
# metadata checked by the desktop's own validators, and the Debian package's control data
# and contents.   install_run.sh <build folder> <application id> <icon sizes...>
set -euo pipefail
build=$1
app_id=$2
shift 2
sizes=("$@")
work=$(mktemp -d "${TMPDIR:-/tmp}/spintops-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
ok() { echo "ok: $*"; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install: $(cat "$work/install.log")"
entry="$prefix/share/applications/$app_id.desktop"
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
for file in "$prefix/bin/spintops" "$entry" "$metainfo" \
            "$prefix/share/spintops/resources/PellamInteractive/Tamsel/TMKSettings.json" \
            "$prefix/share/spintops/resources/PellamInteractive/Tamsel/KitLevels.json"; do
  [[ -f "$file" ]] || fail "not installed: $file"
done
# Each icon is a PNG of its folder's size (width and height from its header).
for size in "${sizes[@]}"; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  [[ -f "$icon" ]] || fail "no icon at ${size}x${size}"
  read -r width height < <(python3 -c 'import struct,sys
d=open(sys.argv[1],"rb").read(24)
assert d[:8]==b"\x89PNG\r\n\x1a\n", "not a PNG"
print(*struct.unpack(">II", d[16:24]))' "$icon") || fail "$icon is not a PNG"
  [[ "$width" == "$size" && "$height" == "$size" ]] || fail "$icon is ${width}x$height"
done
ok "installed the game, its assets, the menu entry, the metadata and ${#sizes[@]} icons"

# Run from an unrelated folder, with the data and cache folders where XDG puts them: the
# save lands there and nothing is written into the prefix.
elsewhere="$work/elsewhere"
mkdir -p "$elsewhere"
touch "$work/before"
run_installed() {  # <game executable> <log file> [options...]
  local game=$1 log=$2
  shift 2
  (cd "$elsewhere" && env -u SPINTOPS_ASSETS XDG_DATA_HOME="$work/xdg-data" XDG_CACHE_HOME="$work/xdg-cache" \
     "$game" --headless --frames 60 --log-level warning "$@") >"$log" 2>&1
}
run_installed "$prefix/bin/spintops" "$work/run.log" || fail "the installed game failed: $(cat "$work/run.log")"
if grep -q "is missing\|is ignored" "$work/run.log"; then fail "the installed game missed an asset: $(cat "$work/run.log")"; fi
[[ -f "$work/xdg-data/spintops/SavedGame.json" ]] || fail "no save in \$XDG_DATA_HOME/spintops"
[[ -d "$work/xdg-cache/spintops" ]] || fail "no cache in \$XDG_CACHE_HOME/spintops"
written=$(find "$prefix" -newer "$work/before" -type f)
[[ -z "$written" ]] || fail "the game wrote into its prefix: $written"
ok "the installed game plays from another folder; save and cache in the XDG folders"

# The assets it read are the installed ones: spoil one and it says so.
settings="$prefix/share/spintops/resources/PellamInteractive/Tamsel/TMKSettings.json"
cp "$settings" "$work/settings.json"
echo '{ spoilt' >"$settings"
run_installed "$prefix/bin/spintops" "$work/spoilt.log" --data-dir "$work/spoilt-data" || true
grep -q "Resource PellamInteractive/Tamsel/TMKSettings is ignored" "$work/spoilt.log" \
  || fail "a spoilt installed asset went unnoticed, so another copy was read: $(cat "$work/spoilt.log")"
cp "$work/settings.json" "$settings"
ok "the installed game reads the installed assets"

# A prefix moved elsewhere still holds a working game.
mv "$prefix" "$work/moved"
prefix="$work/moved"
entry="$prefix/share/applications/$app_id.desktop"
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
run_installed "$prefix/bin/spintops" "$work/moved.log" --data-dir "$work/moved-data" \
  || fail "the moved game failed: $(cat "$work/moved.log")"
if grep -q "is missing\|is ignored" "$work/moved.log"; then fail "the moved game missed an asset: $(cat "$work/moved.log")"; fi
ok "the game still finds its assets after its prefix moved"

# The desktop's checkers accept the entry and the metadata.
desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 || fail "appstreamcli: $(cat "$work/appstream.log")"
grep -q "^Icon=$app_id$" "$entry" || fail "the entry names another icon: $(grep ^Icon= "$entry")"
ok "desktop-file-validate and appstreamcli validate pass"

# The menu entry starts the game: its Exec line, run as the desktop would (with a window
# where there is a display), in a fresh install whose entry names its own prefix.
prefix="$work/fresh"
cmake --install "$build" --prefix "$prefix" >/dev/null
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$app_id.desktop")
[[ "$exec_line" == "$prefix/bin/spintops" ]] || fail "Exec is '$exec_line', not $prefix/bin/spintops"
read -r -a command <<<"$exec_line"
if [[ -n "${DISPLAY:-}" ]]; then
  (cd "$elsewhere" && "${command[@]}" --frames 30 --data-dir "$work/menu-data") >"$work/menu.log" 2>&1 \
    || fail "the menu entry's command failed: $(cat "$work/menu.log")"
  ok "the menu entry's Exec line starts the game in a window"
else
  (cd "$elsewhere" && "${command[@]}" --headless --frames 30 --data-dir "$work/menu-data") >"$work/menu.log" 2>&1 \
    || fail "the menu entry's command failed: $(cat "$work/menu.log")"
  ok "the menu entry's Exec line starts the game (headless: no display here)"
fi

# The Debian package: runtime libraries as dependencies, never a -dev package, and the
# files a player needs.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 || fail "cpack: $(cat "$work/cpack.log")"
deb=$(find "$work/package" -maxdepth 1 -name 'spintops_*.deb' | head -n 1)
[[ -n "$deb" ]] || fail "cpack made no .deb: $(cat "$work/cpack.log")"
info=$(dpkg-deb --info "$deb")
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
[[ -n "$depends" ]] || fail "the package has no dependencies: $info"
if grep -q -- '-dev\b' <<<"$depends"; then fail "a -dev package among the dependencies: $depends"; fi
for runtime in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libgles2 libbullet3.24 fonts-liberation; do
  grep -q "\b$runtime\b" <<<"$depends" || fail "$runtime is not among the dependencies: $depends"
done
contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
expected=(./usr/bin/spintops "./usr/share/applications/$app_id.desktop" "./usr/share/metainfo/$app_id.metainfo.xml"
          ./usr/share/spintops/resources/PellamInteractive/Tamsel/TMKSettings.json
          ./usr/share/spintops/resources/PellamInteractive/Tamsel/KitLevels.json)
for size in "${sizes[@]}"; do expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"); done
for file in "${expected[@]}"; do
  grep -qx -- "$file" <<<"$contents" || fail "the package lacks $file"
done
dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/applications/$app_id.desktop" | grep -qx "Exec=/usr/bin/spintops" \
  || fail "the package's menu entry does not start /usr/bin/spintops"
ok "the package depends on runtime libraries only ($depends) and holds the game, its assets, entry and icons"
