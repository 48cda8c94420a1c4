#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Intersección Inversa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What the program touches: runs it for a short scripted session under strace (in an X
# server, with a fresh home) and lists the files it opens, what it writes, the programs
# it runs and the sockets it connects to.
# Usage: xvfb-run -a bench/trace_session.sh <program>
set -euo pipefail
program=$1
work=$(mktemp -d)
export HOME=$work/home
mkdir -p "$HOME"
cd "$work"
strace -f -qq -e trace=openat,open,creat,mkdir,unlink,rename,connect,execve \
  -o "$work/trace.txt" "$program" &
until wid=$(xdotool search --onlyvisible --class "$(basename "$program")" 2>/dev/null | head -1) &&
  [ -n "$wid" ]; do sleep 0.05; done
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove $((X + 330)) $((Y + 76)) mousedown 1
for i in $(seq 1 10); do xdotool mousemove $((X + 330 - 3 * i)) $((Y + 76 + 7 * i)); done
xdotool mouseup 1
xdotool key --window "$wid" Tab Tab Tab Tab Down Down
xdotool mousemove $((X + 640)) $((Y + 468)) click 1
pkill -f "^$program" || true
wait || true

echo "== programs run"
grep -oE 'execve\("[^"]*"' "$work/trace.txt" | sort -u
echo "== files opened outside the system's library and font folders"
grep -v ENOENT "$work/trace.txt" | grep -oE '(openat|open)\([^"]*"[^"]*"' | grep -oE '"[^"]*"' |
  grep -vE '^"(/usr/lib|/lib|/usr/share/fonts|/var/cache/fontconfig|/usr/share/fontconfig|/etc/fonts)' |
  sort -u
echo "== files looked for in the home or current folder (not found)"
grep ENOENT "$work/trace.txt" | grep -oE '"[^"]*"' | grep -E "^\"($HOME|$work|[^/])" |
  sed -E "s|$HOME|~|; s|/[0-9a-f]{32}-le64.cache-8|/*.cache-8|; s|/cursors/.*|/cursors/*|" | sort -u || true
echo "== written or created"
grep -E 'O_WRONLY|O_RDWR|O_CREAT|mkdir\(|unlink\(|rename\(' "$work/trace.txt" | grep -oE '"[^"]*"[^)]*\) = [-0-9]+[^\n]*' | sort -u || true
echo "== sockets"
grep -oE 'connect\([0-9]+, \{[^}]*\}' "$work/trace.txt" | sed -E 's/connect\([0-9]+, //' | sort -u || true
rm -rf "$work"
