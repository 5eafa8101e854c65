#!/bin/bash
# The arena record round trip: arena_bench --record writes the 8-top run, bare_arena steps
# every measured frame and step of it, and refuses a record cut off inside a body's pose.
set -eu
arena_bench=$1 bare_arena=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
SDL_AUDIODRIVER=dummy "$arena_bench" --record "$dir" --benchmark_filter='ArenaFrame/8/' > "$dir/arena.txt"
grep -Eq '^ +8 +[0-9.]+ +[0-9]+ +8$' "$dir/arena.txt" || { cat "$dir/arena.txt"; echo "no 8-top row"; exit 1; }
out=$("$bare_arena" "$dir/arena_8.rec")
echo "$out"
# 12,000 frames at 60 per second, five fixed steps of 0.02 s in every six frames.
[[ $out == *" frames 12000 steps 10000 "* ]] || { echo "bare_arena did not replay the whole run"; exit 1; }
[[ $out =~ bodies\ ([0-9]+) ]] && (( BASH_REMATCH[1] >= 8 )) || { echo "fewer bodies than tops"; exit 1; }
head -c $(( $(stat -c %s "$dir/arena_8.rec") - 30 )) "$dir/arena_8.rec" > "$dir/short.rec"
if "$bare_arena" "$dir/short.rec" 2> "$dir/err.txt"; then echo "a cut record was accepted"; exit 1; fi
grep -q "is not a whole arena record" "$dir/err.txt"
