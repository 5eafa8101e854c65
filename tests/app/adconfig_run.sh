#!/usr/bin/env bash
# End to end: the game against the development advert-configuration server, then with the
# server gone, then against a server that never answers.
#   adconfig_run.sh <spintops> <adconfig_server>
set -euo pipefail
spintops=$1
server=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/spintops-adconfig-XXXXXX")
server_pid=
cleanup() {
  if [[ -n "$server_pid" ]]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*"; exit 1; }

# Starts the server with the given flags and sets $port; the log exists before the server
# starts, so the first look for its port cannot miss the file.
start_server() {
  : > "$work/server.log"
  "$server" --port 0 "$@" >> "$work/server.log" 2>&1 &
  server_pid=$!
  port=
  for _ in $(seq 1 600); do
    port=$(sed -n 's|.*http://127.0.0.1:\([0-9]*\).*|\1|p' "$work/server.log")
    [[ -n "$port" ]] && break
    kill -0 "$server_pid" 2>/dev/null || fail "the server did not start: $(cat "$work/server.log")"
    sleep 0.05
  done
  [[ -n "$port" ]] || fail "the server printed no port"
}
stop_server() {
  kill "$server_pid"
  wait "$server_pid" 2>/dev/null || true
  server_pid=
}

start_server --signature glimmerbay-spintops

# Headless runs take each web reply on the frame after its request, so 600 frames (10 s of game
# time) hold the whole fetch on any machine.
run() { timeout 120 "$spintops" --ad-config-server "http://127.0.0.1:$port" --headless --frames 600 \
  --log-level info --data-dir "$work/data" 2> "$work/game.log"; }

run || fail "the game exited with $? against the server: $(cat "$work/game.log")"
grep -qF "[info] Server advert configuration applied: adverts on, cross-promotion on, test mode on; scene entries changed: 2 (MainMenu, GamePlay); rewarded sequences added: 2" "$work/game.log" \
  || fail "no summary line: $(cat "$work/game.log")"
[[ $(grep -c "^POST " "$work/server.log") == 3 ]] || fail "the server did not get three requests: $(cat "$work/server.log")"
! grep -q "glimmerbay-spintops" "$work/game.log" "$work/server.log" || fail "the signature was written out"
echo "ok: configuration applied and summed up"

stop_server

run || fail "the game exited with $? without the server: $(cat "$work/game.log")"
grep -qF "[error] **** Fetch Failed. Check internet Connection **** ERROR:" "$work/game.log" || fail "no transfer error: $(cat "$work/game.log")"
grep -qF "[error] Please check you internet connection and try again :" "$work/game.log" || fail "no sequence error"
! grep -q "Server advert configuration applied" "$work/game.log" || fail "a summary without a server"
grep -qF "[info] Server advert configuration not applied: switches not read (transfer failed: " "$work/game.log" \
  || fail "no line saying nothing was read: $(cat "$work/game.log")"
echo "ok: transfer error logged and the run played on to its last frame"

# A server that takes the forms and never answers: each headless request gives up after a
# second, the run plays on, and seeded runs tell the same story as without any server.
start_server --silent
story() {
  rm -rf "$work/data"
  timeout 120 "$spintops" "$@" --headless --autoplay --matches 1 --seed 4 --log-level info --data-dir "$work/data"
}
story > "$work/story-alone.txt" 2> /dev/null || fail "the seeded run without a server exited with $?"
for run in a b; do
  story --ad-config-server "http://127.0.0.1:$port" > "$work/story-$run.txt" 2> "$work/game.log" \
    || fail "the game exited with $? against a silent server: $(cat "$work/game.log")"
done
timed_out="timed out: no complete answer within 1000 ms"
grep -qF "[error] **** Fetch Failed. Check internet Connection **** ERROR:$timed_out" "$work/game.log" \
  || fail "no time-out of the status request: $(cat "$work/game.log")"
grep -qF "[error] Please check you internet connection and try again :$timed_out" "$work/game.log" \
  || fail "no time-out of the sequence request: $(cat "$work/game.log")"
[[ -s "$work/story-a.txt" ]] || fail "the seeded run printed nothing"
for run in b alone; do
  cmp -s "$work/story-a.txt" "$work/story-$run.txt" \
    || fail "seeded runs differ: $(diff "$work/story-a.txt" "$work/story-$run.txt")"
done
echo "ok: a silent server holds each request a second and seeded runs stay the same"
