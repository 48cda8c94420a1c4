#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Intersección Inversa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end, in a real X server: the program started with options that Qt itself would
# take (a style sheet file, a mirrored layout) ignores them; the drawing surface's menu,
# opened with a right click and worked with the keyboard, shows the construction in its
# colours and saves the figure through the save dialog.
# Run under xvfb-run; argument: the program.
set -euo pipefail
program=$1
work=$(mktemp -d)
echo "QWidget { background: #ff00ff; }" >"$work/style.qss"
# A home of its own: the save dialog opens there, and nothing the test does reaches the
# user's own.
HOME="$work" "$program" -reverse -stylesheet "$work/style.qss" 2>"$work/stderr" &
pid=$!
trap 'kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true; rm -rf "$work"' EXIT

wid=$(timeout 20 xdotool search --sync --onlyvisible --class resection | head -1)
eval "$(xdotool getwindowgeometry --shell "$wid")" # X, Y: the client area's origin
xdotool windowfocus --sync "$wid"

fail() {
  echo "FAIL: $*" >&2
  cp "$work/screen.png" /tmp/e2e-failure.png 2>/dev/null && echo "screenshot: /tmp/e2e-failure.png" >&2
  cat "$work/stderr" >&2
  exit 1
}
# How many pixels of the drawing area (791 x 500 below the results bar) have a colour.
count() {
  convert "$work/screen.png" -crop "791x500+$X+$((Y + 30))" -depth 8 -format %c histogram:info:- |
    grep -i "$1" | awk '{ s += $1 } END { print s + 0 }'
}
# Polls the screen until a test on it holds (the program repaints when it gets to it).
await() {
  for attempt in $(seq 1 50); do
    import -window root "$work/screen.png"
    if "$@"; then return 0; fi
    sleep 0.2
  done
  return 1
}

# Opens the surface menu with a right click at (400, 300) and waits until it shows: its
# texts, dark pixels in the 200 x 40 px below and right of the pointer, where the bare
# surface has none.
open_menu() {
  xdotool mousemove $((X + 400)) $((Y + 300)) click 3
  menu_texts() {
    [ "$(convert "$work/screen.png" -crop "200x40+$((X + 402))+$((Y + 302))" -colorspace gray \
      -threshold 15% -negate -format '%[fx:mean*w*h]' info:)" != 0 ]
  }
  await menu_texts || fail "no menu after a right click on the surface"
}

# Tab from the memo to the alfa track bar and step it: a recompute draws the figure.
xdotool key --window "$wid" Tab Tab Tab Tab Down
has_blue() { [ "$(count '#0000FF')" -gt 100 ]; }
await has_blue || fail "no figure after a step of alfa"
# Neither option took: no magenta anywhere, and the panel stands at the right as laid out.
[ "$(count '#FF00FF')" -eq 0 ] || fail "the style sheet given on the command line was applied"
title=$(convert "$work/screen.png" -crop "1x1+$((X + 700))+$((Y + 210))" -depth 8 txt:- | tail -1)
grep -qi '#004080' <<<"$title" || fail "the floating panel is not where the layout puts it: $title"
[ "$(count '#008000')" -lt 20 ] || fail "green before the construction was asked for"

# The menu's second item: Down Down Return.
open_menu
xdotool key Down Down Return
has_construction() { [ "$(count '#008000')" -gt 100 ] && [ "$(count '#800080')" -gt 100 ]; }
await has_construction || fail "the construction's green and purple circles do not show"
echo "PASS: options ignored; construction drawn in dark green and purple"

# Save the figure: the menu's last item (Up from the top), a name typed in the dialog.
# A menu may show a moment before it takes the keyboard: keys that arrive first are lost,
# so the menu is closed and asked for again, a few times at most.
dialog=""
# A dialog slow to come on a busy machine is waited for, never clicked over.
for attempt in 1 2 3; do
  open_menu
  xdotool key Up Return
  dialog=$(timeout 8 xdotool search --sync --onlyvisible --name "Guardar figura" | head -1) && break
  if xdotool search --name "Guardar figura" >/dev/null 2>&1; then
    dialog=$(timeout 30 xdotool search --sync --onlyvisible --name "Guardar figura" | head -1) && break
  fi
  xdotool key Escape
done
[ -n "$dialog" ] || fail "no save dialog"
xdotool windowfocus --sync "$dialog"
xdotool key ctrl+a
xdotool type --delay 20 "$work/figura"
xdotool key Return
for attempt in $(seq 1 50); do [ -s "$work/figura.png" ] && break; sleep 0.2; done
[ -s "$work/figura.png" ] || fail "no figure saved at $work/figura.png"
size=$(identify -format '%wx%h' "$work/figura.png")
[ "$size" = "791x535" ] || fail "the saved figure is $size, not the drawing area's 791x535"
saved_green=$(convert "$work/figura.png" -depth 8 -format %c histogram:info:- | grep -i '#008000' |
  awk '{ s += $1 } END { print s + 0 }')
[ "$saved_green" -gt 100 ] || fail "the saved figure lacks the construction"
echo "PASS: the figure saved through the menu and the dialog: $size"
