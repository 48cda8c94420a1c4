#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Intersección Inversa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang's libFuzzer and the address and undefined-behaviour
# sanitizers, and runs each for a bounded number of executions.
# Usage: run_fuzz.sh <source dir> <build dir> <runs per target>
set -euo pipefail
src=$1
out=$2
runs=$3
mkdir -p "$out"
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all
  -I"$src" -I"$src/tests/fuzz" $(pkg-config --cflags eigen3))
# The numeric core is compiled once, instrumented, and linked into every target.
mkdir -p "$out/core"
core=()
for source in "$src"/compute/*.cpp; do
  object="$out/core/$(basename "${source%.cpp}").o"
  clang++ "${flags[@]/-fsanitize=fuzzer,/-fsanitize=fuzzer-no-link,}" -c "$source" -o "$object"
  core+=("$object")
done
# Each target with the longest input it reads.
# The job file's reader needs Qt's core library besides.
qt=($(pkg-config --cflags --libs Qt6Core) -fPIC)
for entry in solve_fuzz:64 format_fuzz:64 typed_number_fuzz:64 field_solve_fuzz:128 \
  coordinate_list_fuzz:512 field_job_fuzz:2048; do
  target=${entry%%:*}
  if [ "$target" = field_job_fuzz ]; then
    clang++ "${flags[@]}" "$src/tests/fuzz/$target.cpp" "$src/window/features/field_job_format.cpp" \
      "$src/window/features/json_ambiguity.cpp" \
      "${core[@]}" "${qt[@]}" -o "$out/$target"
  else
    clang++ "${flags[@]}" "$src/tests/fuzz/$target.cpp" "${core[@]}" -o "$out/$target"
  fi
  mkdir -p "$out/$target.corpus"
  # A target with a seed starts from it: a valid job is far from random bytes.
  for seed in "$src/tests/fuzz/seeds/$target".*; do
    [ -e "$seed" ] && cp "$seed" "$out/$target.corpus/"
  done
  "$out/$target" -runs="$runs" -seed=1 -max_len="${entry##*:}" "$out/$target.corpus" 2>"$out/$target.log" ||
    { tail -40 "$out/$target.log"; exit 1; }
  grep -E '^(#[0-9]+ *DONE|Done)' "$out/$target.log" | tail -1
done
