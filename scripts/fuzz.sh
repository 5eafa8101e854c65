#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/, clang, build-fuzz) and runs each one:
#   scripts/fuzz.sh             a short regression run: the committed seeds, then 10 s each
#   scripts/fuzz.sh long        a long run: 1,000,000 inputs each
#   scripts/fuzz.sh long save   ... or only the named targets
# Inputs that widen coverage land in build-fuzz/corpus/<name>/, never in the committed
# seeds; a failing input is written to build-fuzz/crash-* and fails the run.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

mode="${1:-regression}"
[[ $# -gt 0 ]] && shift
case "$mode" in
  regression) limits=(-max_total_time=10) ;;
  long) limits=(-runs=1000000) ;;
  *) echo "fuzz.sh: unknown mode '$mode' (regression or long)" >&2; exit 2 ;;
esac

install_packages
fuzz="$ROOT/build-fuzz"
CXX=clang++ cmake -S "$ROOT" -B "$fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" -DSPINTOPS_FUZZ=ON >/dev/null
cmake --build "$fuzz" -j "$(nproc)" --target fuzzers

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for seeds in "$ROOT"/fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi

export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
for name in "${targets[@]}"; do
  grown="$fuzz/corpus/$name"
  log="$fuzz/$name.log"
  mkdir -p "$grown"
  if ! (cd "$fuzz" && "./fuzz/${name}_fuzz" "${limits[@]}" -max_len=65536 -print_final_stats=1 \
        "$grown" "$ROOT/fuzz/corpus/$name" >"$log" 2>&1); then
    tail -n 40 "$log" >&2
    echo "fuzz: $name failed; the input is build-fuzz/crash-*, the whole log $log" >&2
    exit 1
  fi
  runs=$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -Eo '[0-9]+$')
  echo "fuzz: $name: $runs inputs, no failure"
done
