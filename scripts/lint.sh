#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over every translation unit of the project and fails on any
# finding. Reads the compile commands of a configured build (CMAKE_EXPORT_COMPILE_COMMANDS):
#   scripts/lint.sh [BUILD_DIR]      default: build (or $SPINTOPS_BUILD_DIR)
# Findings in the project's own headers are reported once, however many files include them;
# system and library headers are not checked.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

build_dir="${1:-$BUILD}"
db="$build_dir/compile_commands.json"
command -v clang-tidy >/dev/null || { echo "lint.sh: clang-tidy is not installed (scripts/packages.txt)" >&2; exit 2; }
[[ -f "$db" ]] || { echo "lint.sh: no $db; configure the build first (scripts/test.sh does)" >&2; exit 2; }

# The project's sources named in the database, leaving out files generated in the build tree.
mapfile -t units < <(python3 - "$db" "$ROOT" "$build_dir" <<'PY'
import json, os, sys
db, root, build = sys.argv[1], os.path.realpath(sys.argv[2]), os.path.realpath(sys.argv[3])
seen = set()
for entry in json.load(open(db)):
    path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    if path.startswith(root + os.sep) and not path.startswith(build + os.sep) and path not in seen:
        seen.add(path)
        print(path)
PY
)
[[ ${#units[@]} -gt 0 ]] || { echo "lint.sh: $db names no source of the project" >&2; exit 2; }

# Only headers under the project's own folders; build trees and system headers are not ours.
dirs="app|arena|bench|bridge|core|fuzz|host|kit|monetization|platform|scenes|serverconfig|sounds|tests|tools|trials"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
printf '%s\n' "${units[@]}" | xargs -d '\n' -n 1 -P "$(nproc)" \
  clang-tidy -p "$build_dir" --quiet --header-filter="^$ROOT/($dirs)/" >"$out" 2>/dev/null || status=$?

# One line per finding, each once.
findings=$(grep -E '^/.+:[0-9]+:[0-9]+: (warning|error): ' "$out" | sort -u || true)
if [[ -n "$findings" ]]; then
  sed "s|^$ROOT/||" <<<"$findings"
  echo "lint.sh: $(wc -l <<<"$findings") findings in ${#units[@]} translation units (.clang-tidy)" >&2
  exit 1
fi
if [[ $status -ne 0 ]]; then
  cat "$out" >&2
  echo "lint.sh: clang-tidy failed (exit $status)" >&2
  exit 1
fi
echo "lint.sh: ${#units[@]} translation units, no findings"
