#!/usr/bin/env bash
# The balance report end to end on three seeds: bad options refused, then one page that
# names every kit level and survival and holds every chart as a PNG beside it.
#   balance_report_run.sh <source folder> <build folder>
set -euo pipefail
root=$1
export SPINTOPS_BUILD_DIR=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/spintops-balance-test-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
report="$root/scripts/balance-report.sh"

for bad in "--seeds 0" "--seeds many" "--out" "--colour red"; do
  # shellcheck disable=SC2086
  code=0; "$report" $bad --out "$work/bad" 2>"$work/bad.err" || code=$?
  [[ $code -eq 2 ]] || fail "'$bad' exits with $code, not 2"
  [[ ! -e "$work/bad" ]] || fail "'$bad' still wrote a report"
done
echo "ok: bad options exit with 2 and write nothing"

"$report" --seeds 3 --out "$work/report" >"$work/report.log" 2>&1 || fail "the report failed: $(cat "$work/report.log")"
python=python3
[[ -x /usr/bin/python3 ]] && python=/usr/bin/python3
"$python" - "$root" "$work/report" <<'PY'
import json, re, sys
from pathlib import Path
root, out = Path(sys.argv[1]), Path(sys.argv[2])
page = (out / "index.html").read_text()
book = json.loads((root / "assets/resources/PellamInteractive/Tamsel/KitLevels.json").read_text())
names = [level["LevelName"] for level in book["Levels"]] + [book["Survival"]["LevelName"]]
missing = [n for n in names if n not in page]
assert not missing, f"the page does not name {missing}"
charts = ["arena-win-rate", "arena-match-length", "kit-win-rate", "kit-time-left", "kit-loss-reasons", "kit-coins"]
shown = re.findall(r'<img src="([^"]+)"', page)
assert shown == [c + ".png" for c in charts], f"the page shows {shown}"
for chart in charts:
    data = (out / f"{chart}.png").read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n" and len(data) > 10000, f"{chart}.png is not a drawn chart ({len(data)} bytes)"
assert "3 seeds" in page and "30 matches per skill" in page, "the page does not say what it was played over"
assert re.search(r"afford Boulder \(300 coins\) by level 5\? In \d+ of 3 seeds", page), "no answer on Boulder"
print(f"ok: the page names {len(names)} levels and holds {len(charts)} charts")
PY
