#!/usr/bin/env bash
# Measures the arena with the headless autoplay: win rate, knock-outs and match length over
# seeded matches, and how many players are still spinning 5 s after the release.
# Usage: scripts/autoplay-stats.sh [novice|competent|idle] [matches, default 300]
# Runs six seeded processes side by side (seeds 1..6), each with its own data folder.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
GAME="${SPINTOPS_BUILD_DIR:-$ROOT/build}/app/spintops"
SKILL="${1:-novice}"
MATCHES="${2:-300}"
PROCESSES=6
PER=$(((MATCHES + PROCESSES - 1) / PROCESSES))
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
for seed in $(seq 1 "$PROCESSES"); do
  mkdir -p "$WORK/$seed"
  "$GAME" --headless --autoplay --autoplay-skill "$SKILL" --matches "$PER" --seed "$seed" \
    --data-dir "$WORK/$seed" --log-level error >"$WORK/$seed.out" 2>/dev/null &
done
wait
cat "$WORK"/*.out | head -n "$MATCHES" | awk -v skill="$SKILL" '
  /^match / {
    n++; if ($3 == "win") wins++
    split($4, k, "="); ko += k[2]
    split($7, s, "="); secs[n] = s[2]
    if ($3 == "win" || s[2] >= 5) lasted++
  }
  END {
    if (n == 0) { print "no matches"; exit 1 }
    # sort the lengths for the percentiles
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (secs[j] < secs[i]) { t = secs[i]; secs[i] = secs[j]; secs[j] = t }
    printf "%s: %d matches, wins %.1f%%, knock-outs %.2f per match, length p10 %.0f s, median %.0f s, p90 %.0f s, spinning at 5 s %.1f%%\n",
      skill, n, 100 * wins / n, ko / n, secs[int(n * 0.1) + 1], secs[int(n * 0.5) + 1], secs[int(n * 0.9) + 1], 100 * lasted / n
  }'
