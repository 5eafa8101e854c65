#!/usr/bin/env bash
# The real game, windowed: a first start takes its language from the system's locale and keeps
# it; a stored choice wins over the locale afterwards; a headless run chooses nothing; a
# missing or damaged text table stops the game with one line and its own exit code.
#   language_run.sh SPINTOPS ASSETS
set -u
bin=$1
assets=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
check() {  # check "what" command...
  local what=$1
  shift
  if ! "$@"; then
    echo "FAILED: $what"
    failed=1
  fi
}
play() {  # play LOCALE DATA [options...]: the game as a desktop of that locale starts it
  local locale=$1 data=$2
  shift 2
  env -u LANGUAGE -u LC_MESSAGES LANG="$locale" LC_ALL="$locale" \
    "$bin" --data-dir "$data" --frames 20 "$@" >/dev/null 2>"$tmp/err"
}
stored() {  # the stored language of a data folder, or "none"
  python3 -c 'import json, sys
try:
    print(json.load(open(sys.argv[1])).get("Language", "none"))
except FileNotFoundError:
    print("none")' "$1/preferences.json"
}

play zh_CN.UTF-8 "$tmp/zh"
check "a Chinese desktop starts: $(cat "$tmp/err")" test $? -eq 0
check "a Chinese desktop's first start keeps Chinese (got $(stored "$tmp/zh"))" test "$(stored "$tmp/zh")" = 2
check "the choice is logged" grep -q "Language chosen from the system's: Chinese" "$tmp/err"
play en_US.UTF-8 "$tmp/en"
check "an English desktop starts: $(cat "$tmp/err")" test $? -eq 0
check "an English desktop's first start keeps English (got $(stored "$tmp/en"))" test "$(stored "$tmp/en")" = 1
play de_DE.UTF-8 "$tmp/de"
check "a German desktop's first start keeps English (got $(stored "$tmp/de"))" test "$(stored "$tmp/de")" = 1
# The system changes its language: the player's stays.
play en_US.UTF-8 "$tmp/zh"
check "a stored Chinese outlasts an English locale (got $(stored "$tmp/zh"))" test "$(stored "$tmp/zh")" = 2
check "and is not chosen again" bash -c "! grep -q 'Language chosen' '$tmp/err'"
# Headless runs choose nothing: their data folders stay as the seeded runs pin them.
play zh_CN.UTF-8 "$tmp/headless" --headless
check "a headless run stores no language (got $(stored "$tmp/headless"))" test "$(stored "$tmp/headless")" = none

# A damaged table, then a missing one: one line naming the file, exit code 7, the save kept.
cp -r "$assets" "$tmp/assets"
printf '{"game.title": "旋转陀螺",' >"$tmp/assets/resources/Text/zh.json"
save_before=$(cat "$tmp/zh/SavedGame.json")
for headless in "" --headless; do
  SPINTOPS_ASSETS="$tmp/assets" play zh_CN.UTF-8 "$tmp/zh" $headless
  code=$?
  check "a damaged table exits with 7 $headless (got $code)" test $code -eq 7
  check "a damaged table is one line naming it: $(cat "$tmp/err")" \
    bash -c "[ \$(wc -l <'$tmp/err') -eq 1 ] && grep -q '^spintops: the text table .*Text/zh.json is damaged: .*; reinstall the game$' '$tmp/err'"
done
check "the save stays as it was" test "$(cat "$tmp/zh/SavedGame.json")" = "$save_before"
cp "$assets/resources/Text/zh.json" "$tmp/assets/resources/Text/zh.json"
rm "$tmp/assets/resources/Text/en.json"
SPINTOPS_ASSETS="$tmp/assets" play en_US.UTF-8 "$tmp/en"
code=$?
check "a missing table exits with 7 (got $code)" test $code -eq 7
check "a missing table is named: $(cat "$tmp/err")" grep -q "Text/en.json is missing; reinstall the game" "$tmp/err"
exit $failed
