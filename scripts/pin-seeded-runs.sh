#!/usr/bin/env bash
# Plays every seeded run of tests/app/seeded_runs.txt again with a fresh build and writes down
# what each printed and left, for a change that alters outcomes on purpose (a rule, a new save
# member). Commit the table with that change and say in the message why outcomes changed.
#   scripts/pin-seeded-runs.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target spintops
table="$ROOT/tests/app/seeded_runs.txt"
cmake -DSPINTOPS="$BUILD/app/spintops" -DTABLE="$table" -DMODE=write -P "$ROOT/tests/app/seeded_runs.cmake"
git -C "$ROOT" diff --stat -- "$table"
