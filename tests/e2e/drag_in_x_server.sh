#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Intersección Inversa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end, in a real X server: start the program, drag B with real pointer events,
# move the alfa track bar with the keyboard, and check the screen at a few pixels: the
# station marker where the solver puts it, the blue base line and a red sight line.
# Run under xvfb-run; arguments: the program and the station probe.
set -euo pipefail
program=$1
probe=$2
work=$(mktemp -d)
"$program" 2>"$work/stderr" &
pid=$!
trap 'kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true; rm -rf "$work"' EXIT

wid=$(timeout 20 xdotool search --sync --onlyvisible --class resection | head -1)
eval "$(xdotool getwindowgeometry --shell "$wid")" # X, Y: the client area's origin
xdotool windowfocus --sync "$wid"

# The colour of one screen pixel, as the hex text ImageMagick prints.
pixel() { convert "$work/screen.png" -crop "1x1+$(($1 + X))+$(($2 + Y))" -depth 8 txt:- |
  tail -1 | grep -o '#[0-9A-F]\{6\}' | head -1; }
# Whether any pixel of the 3x3 square around a point has the colour.
near() {
  convert "$work/screen.png" -crop "3x3+$(($1 + X - 1))+$(($2 + Y - 1))" -depth 8 txt:- |
    grep -q "$3"
}

# Drag B from its stored place (328,74) down and to the right, 7 pixels a step, off the
# marker each time; the last step goes up and left by one pixel, off the marker, so B ends
# exactly there. B's own tags stand below and left of it, so the pointer never meets one,
# even when a busy program gets several moves at once (Qt then takes only the last).
xdotool mousemove $((X + 330)) $((Y + 76)) mousedown 1
for i in $(seq 1 10); do
  xdotool mousemove $((X + 330 + 7 * i)) $((Y + 76 + 7 * i))
done
xdotool mousemove $((X + 399)) $((Y + 145)) mouseup 1
# Tab from the memo to the alfa track bar, then three steps down.
xdotool key --window "$wid" Tab Tab Tab Tab Down Down Down

read -r px py < <("$probe" 74 122 399 145 496 166 53 30)
echo "expecting the station at $px,$py"
ok=""
for attempt in $(seq 1 50); do
  import -window root "$work/screen.png"
  if [ "$(pixel "$px" "$py")" = "#000000" ] && [ "$(pixel $((px + 2)) $((py + 2)))" = "#FFFFFF" ] &&
    near $(((399 + 496) / 2)) $(((145 + 166) / 2)) '#0000FF' &&
    near $(((74 + px) / 2)) $(((122 + py) / 2)) '#FF0000'; then
    ok=yes
    break
  fi
  sleep 0.2 # polling the screen for the program's repaint
done
if [ -z "$ok" ]; then
  echo "FAIL: the screen does not show the station at $px,$py with its lines" >&2
  cp "$work/screen.png" /tmp/e2e-failure.png && echo "screenshot: /tmp/e2e-failure.png" >&2
  cat "$work/stderr" >&2
  exit 1
fi
echo "PASS: station, blue base line and red sight line on screen"
