#!/usr/bin/env bash
# Installs what is missing on Debian 12, builds, and runs every test through CTest.
#   --sanitizers  then also builds with AddressSanitizer + UndefinedBehaviorSanitizer
#                 (build-asan: the whole suite and a seeded 50-match autoplay soak) and with
#                 ThreadSanitizer (build-tsan: the tests of the threaded parts)
#   --fuzz        then also runs every fuzz target briefly from its seeds (scripts/fuzz.sh)
#   --lint        also checks the format (scripts/format.sh --check) and the lint
#                 (scripts/lint.sh); the rest still runs, and the run fails at the end
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

sanitizers=0
fuzz=0
lint=0
for arg in "$@"; do
  case "$arg" in
    --sanitizers) sanitizers=1 ;;
    --fuzz) fuzz=1 ;;
    --lint) lint=1 ;;
    *) echo "test.sh: unknown option '$arg' (known: --sanitizers, --fuzz, --lint)" >&2; exit 2 ;;
  esac
done

install_packages
if [[ -z "${DISPLAY:-}" ]]; then
  # Screenshot tests need an X server; give the whole run one.
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

JOBS=$(nproc)

# Every sanitizer report stops the process that made it, so it fails its test.
# The JVM takes SIGSEGV on purpose (null checks), so ASan leaves that signal alone. Leaks are
# not checked: the GL driver and the JVM keep memory in code they unload or generate, which
# no report could name.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=0:handle_segv=0:allow_user_segv_handler=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$ROOT/scripts/tsan.supp"

# A clang build with -O1, assertions on and line tables for the reports.
sanitizer_build() {
  local dir="$1" sanitize="$2"
  shift 2
  CXX=clang++ cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" -DSPINTOPS_SANITIZE="$sanitize" >/dev/null
  cmake --build "$dir" -j "$JOBS" "$@"
}

# Fifty seeded matches played by the autoplayer: every match reports, the run exits 0.
autoplay_soak() {
  local game="$1" data
  data=$(mktemp -d)
  local out="$data/matches.txt"
  "$game" --headless --autoplay --matches 50 --seed 1 --data-dir "$data" --log-level error >"$out"
  local played
  played=$(grep -c '^match [0-9]*: ' "$out" || true)
  if [[ "$played" != 50 ]]; then
    echo "autoplay soak: $played of 50 matches reported" >&2
    exit 1
  fi
  echo "autoplay soak: 50 matches, last: $(tail -n 1 "$out")"
  rm -rf "$data"
}

build
conventions=()
if [[ $lint -eq 1 ]]; then
  "$ROOT/scripts/format.sh" --check || conventions+=(format)
  "$ROOT/scripts/lint.sh" "$BUILD" || conventions+=(lint)
fi
(cd "$BUILD" && ctest --output-on-failure -j "$JOBS")

if [[ $sanitizers -eq 1 ]]; then
  asan="$ROOT/build-asan"
  sanitizer_build "$asan" address,undefined
  (cd "$asan" && ctest --output-on-failure -j "$JOBS")
  autoplay_soak "$asan/app/spintops"

  tsan="$ROOT/build-tsan"
  threaded=(engine_tests java_tests web_tests serverconfig_tests sound_bank_tests audio_tests)
  sanitizer_build "$tsan" thread --target "${threaded[@]}"
  labels=$(IFS='|'; echo "${threaded[*]}")
  (cd "$tsan" && ctest --output-on-failure -j "$JOBS" -L "^($labels)\$")
fi

if [[ $fuzz -eq 1 ]]; then
  "$ROOT/scripts/fuzz.sh" regression
fi

if [[ ${#conventions[@]} -gt 0 ]]; then
  echo "test.sh: the tests passed, but these checks found something: ${conventions[*]}" >&2
  exit 1
fi
