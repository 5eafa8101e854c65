#!/usr/bin/env bash
# The game's balance in pictures: plays the arena with both autoplayer skills, the kit game's
# ten levels and its survival mode with the kit autoplayer, each over N seeds, then writes one
# HTML page of charts (scripts/balance_report.py).
#   scripts/balance-report.sh [--seeds N] [--out DIR]
# Seeds run in parallel, one game process a core (`taskset -c 0,1` limits it to two). The game
# is $SPINTOPS_BUILD_DIR/app/spintops (default build/); build it first.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
GAME="${SPINTOPS_BUILD_DIR:-$ROOT/build}/app/spintops"
SEEDS=50
OUT="$ROOT/build/balance-report"
# Per seed: arena matches for each skill, kit results (enough for the ten levels with their
# retries; the run counts up to the first win of the last level) and survival rounds.
ARENA_MATCHES=10
KIT_RESULTS=60
SURVIVAL_ROUNDS=5

usage() { echo "usage: scripts/balance-report.sh [--seeds N] [--out DIR]" >&2; exit 2; }
while [[ $# -gt 0 ]]; do
  case "$1" in
    --seeds)
      [[ $# -ge 2 && "$2" =~ ^[0-9]+$ && "$2" -ge 1 ]] || { echo "balance-report: --seeds needs a whole number >= 1" >&2; exit 2; }
      SEEDS=$2; shift 2 ;;
    --out)
      [[ $# -ge 2 && -n "$2" ]] || { echo "balance-report: --out needs a folder" >&2; exit 2; }
      OUT=$2; shift 2 ;;
    -h|--help) usage ;;
    *) echo "balance-report: unknown option '$1'" >&2; usage ;;
  esac
done
[[ -x "$GAME" ]] || { echo "balance-report: no game at $GAME (build it first: cmake --build build)" >&2; exit 1; }
# Debian's own Python, which has python3-matplotlib, even when another python3 is first on PATH.
PYTHON=python3
[[ -x /usr/bin/python3 ]] && PYTHON=/usr/bin/python3
"$PYTHON" -c 'import matplotlib' 2>/dev/null || { echo "balance-report: python3-matplotlib is missing (scripts/packages.txt)" >&2; exit 1; }

WORK="$(mktemp -d "${TMPDIR:-/tmp}/spintops-balance-XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
export GAME WORK ARENA_MATCHES KIT_RESULTS SURVIVAL_ROUNDS
# Made-once data the runs cache stays out of the player's own cache folder.
export XDG_CACHE_HOME="$WORK/cache"

# One seeded run: its lines go to WORK/<kind>-<seed>.out; a failed run stops the report.
play_one() {
  local kind=$1 seed=$2 options
  case "$kind" in
    novice|competent) options=(--autoplay --autoplay-skill "$kind" --matches "$ARENA_MATCHES") ;;
    levels) options=(--autoplay-levels --matches "$KIT_RESULTS") ;;
    survival) options=(--autoplay-survival --matches "$SURVIVAL_ROUNDS") ;;
  esac
  if ! "$GAME" --headless "${options[@]}" --seed "$seed" --data-dir "$WORK/data-$kind-$seed" --log-level error \
       >"$WORK/$kind-$seed.out" 2>"$WORK/$kind-$seed.err"; then
    echo "balance-report: the $kind run with seed $seed failed: $(tail -n 3 "$WORK/$kind-$seed.err")" >&2
    return 255  # makes xargs stop starting runs
  fi
}
export -f play_one

started=$(date +%s)
cores=$(nproc)
for seed in $(seq 1 "$SEEDS"); do
  for kind in levels survival novice competent; do echo "$kind $seed"; done
done | xargs -P "$cores" -n 2 bash -c 'play_one "$@"' play_one
echo "balance-report: $((SEEDS * 4)) runs on $cores cores in $(($(date +%s) - started)) s"

"$PYTHON" "$ROOT/scripts/balance_report.py" --runs "$WORK" --seeds "$SEEDS" --root "$ROOT" --out "$OUT"
echo "balance-report: $OUT/index.html"
