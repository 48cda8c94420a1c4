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
  -I"$src" -I"$src/tests/fuzz")
core=("$src"/compute/*.cpp)
# Each target with the longest input it reads.
for entry in solve_fuzz:64 format_fuzz:64 typed_number_fuzz:64 field_solve_fuzz:128; do
  target=${entry%%:*}
  clang++ "${flags[@]}" "$src/tests/fuzz/$target.cpp" "${core[@]}" -o "$out/$target"
  mkdir -p "$out/$target.corpus"
  "$out/$target" -runs="$runs" -seed=1 -max_len="${entry##*:}" "$out/$target.corpus" 2>"$out/$target.log" ||
    { tail -40 "$out/$target.log"; exit 1; }
  grep -E '^(#[0-9]+ *DONE|Done)' "$out/$target.log" | tail -1
done
