#!/bin/bash
# The headless game's record round trip: game_record plays the seeded match as spintops
# does (the same lines out) and writes its bodies; bare_arena replays the measured frames
# and steps and holds the same number of objects in its world, step for step on average.
set -eu
spintops=$1 game_record=$2 bare_arena=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SDL_AUDIODRIVER=dummy
run=(--headless --autoplay --seed 1 --frames 1200 --log-level error)
"$spintops" "${run[@]}" --data-dir "$dir/plain" > "$dir/plain.txt"
"$game_record" "$dir/game.rec" 301 "${run[@]}" --data-dir "$dir/recorded" > "$dir/recorded.txt" 2> "$dir/game.txt"
cat "$dir/game.txt"
diff "$dir/plain.txt" "$dir/recorded.txt" || { echo "recording changed the game's run"; exit 1; }
game=$(grep '^game_record: ' "$dir/game.txt")
bare=$("$bare_arena" "$dir/game.rec")
echo "$bare"
# 900 measured frames at 60 per second: 750 fixed steps of 0.02 s.
[[ $game == "game_record: frames 900 steps 750 objects "* ]] || { echo "the game did not run the measured frames"; exit 1; }
[[ $bare == *" frames 900 steps 750 "* ]] || { echo "bare_arena did not replay the measured frames"; exit 1; }
objects=${game##* }
[[ $bare == *" objects $objects "* ]] || { echo "bare_arena held other objects than the game ($objects)"; exit 1; }
(( ${objects%.*} >= 10 )) || { echo "too few objects for a match ($objects)"; exit 1; }
if "$game_record" "$dir/no/such/folder/game.rec" 1 "${run[@]}" 2> "$dir/err.txt"; then
  echo "an unwritable record was accepted"; exit 1
fi
grep -q "cannot write" "$dir/err.txt"
