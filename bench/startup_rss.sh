#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Intersección Inversa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up time (launch to window shown) and peak resident memory of the program against
# a bare Qt window, measured from outside in an X server, alternating runs. Given a second
# baseline (the bare window with one line of text), its figures are printed beside.
# Usage (under xvfb-run): startup_rss.sh <program> <bare window> [pairs] [bare window with text]
set -euo pipefail
program=$1
bare=$2
pairs=${3:-7}
text=${4:-}

# Without a session bus the program points the bus library at no bus, so that it launches
# nothing; the baselines run the same way, or each would try to start a bus launcher the
# program never starts.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/no-session-bus
  echo "no session bus: every launch runs with the program's own no-bus setting"
fi

# Launches one program; prints "<milliseconds to a visible window> <peak RSS in kB>".
# A launch that dies before its window shows (the X server still settling) is retried.
measure() {
  local attempt
  for attempt in 1 2 3; do
    if measure_once "$1"; then return 0; fi
    sleep 0.5
  done
  echo "startup_rss: no window from $1" >&2
  exit 1
}

measure_once() {
  local binary=$1 class
  class=$(basename "$binary")
  local start end pid
  start=$(date +%s%N)
  "$binary" >/dev/null 2>&1 &
  pid=$!
  local tries=0
  until xdotool search --onlyvisible --class "$class" >/dev/null 2>&1; do
    sleep 0.002
    tries=$((tries + 1))
    if [ $tries -gt 5000 ] || ! kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      return 1
    fi
  done
  end=$(date +%s%N)
  local hwm
  hwm=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$(((end - start) / 1000000)) $hwm"
}

# Wait for the X server to take connections before the first launch.
until xdotool getdisplaygeometry >/dev/null 2>&1; do sleep 0.05; done

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

: >/tmp/startup_prog.txt
: >/tmp/startup_bare.txt
: >/tmp/startup_text.txt
for _ in $(seq "$pairs"); do
  measure "$bare" >>/tmp/startup_bare.txt
  measure "$program" >>/tmp/startup_prog.txt
  if [ -n "$text" ]; then measure "$text" >>/tmp/startup_text.txt; fi
done
pt=$(cut -d' ' -f1 /tmp/startup_prog.txt | median)
bt=$(cut -d' ' -f1 /tmp/startup_bare.txt | median)
pr=$(cut -d' ' -f2 /tmp/startup_prog.txt | median)
br=$(cut -d' ' -f2 /tmp/startup_bare.txt | median)
echo "median start-up: program $pt ms, bare window $bt ms ($pairs pairs)"
echo "median peak RSS: program $pr kB, bare window $br kB"
awk -v p="$pt" -v b="$bt" 'BEGIN {printf "ratio startup_vs_bare_qt %.3f\n", p / b}'
awk -v p="$pr" -v b="$br" 'BEGIN {printf "ratio rss_vs_bare_qt %.3f\n", p / b}'
if [ -n "$text" ]; then
  tt=$(cut -d' ' -f1 /tmp/startup_text.txt | median)
  tr=$(cut -d' ' -f2 /tmp/startup_text.txt | median)
  echo "median with one line of text: bare window $tt ms, $tr kB"
  awk -v p="$pt" -v b="$tt" 'BEGIN {printf "ratio startup_vs_bare_qt_text %.3f\n", p / b}'
  awk -v p="$pr" -v b="$tr" 'BEGIN {printf "ratio rss_vs_bare_qt_text %.3f\n", p / b}'
fi
