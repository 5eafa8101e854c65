#!/usr/bin/env bash
# Formats every tracked C++ source and header with clang-format (.clang-format).
#   --check  changes nothing; names each file that differs and exits 1 if any does
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"

check=0
for arg in "$@"; do
  case "$arg" in
    --check) check=1 ;;
    *) echo "format.sh: unknown option '$arg' (known: --check)" >&2; exit 2 ;;
  esac
done

command -v clang-format >/dev/null || { echo "format.sh: clang-format is not installed (scripts/packages.txt)" >&2; exit 2; }
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
[[ ${#files[@]} -eq 0 ]] && exit 0

if [[ $check -eq 0 ]]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format -i
  exit 0
fi

# Each file is compared whole with what clang-format makes of it (include order too).
differ=$(printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "$(nproc)" sh -c \
  'clang-format --style=file "$1" | cmp -s - "$1" || printf "%s\n" "$1"' sh | sort)
if [[ -n "$differ" ]]; then
  echo "format.sh: $(wc -l <<<"$differ") files differ from .clang-format (scripts/format.sh formats them):" >&2
  sed 's/^/  /' <<<"$differ" >&2
  exit 1
fi
echo "format.sh: all ${#files[@]} files match .clang-format"
