#!/usr/bin/env bash
# Starts the real window on a private X server and reads the title that the
# window manager receives (_NET_WM_NAME), which the offscreen platform never
# formats. Usage: window_title_test.sh KORVANE EXPECTED_TITLE
set -euo pipefail
korvane=$1
expected=$2

if [[ -z "${KORVANE_UNDER_XVFB:-}" ]]; then
  export KORVANE_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi

work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" "$korvane" &
pid=$!

window=""
for _ in $(seq 1 100); do
  window=$(xwininfo -root -tree 2>/dev/null | awk '/"Calculation of an EET/ {print $1; exit}')
  [[ -n "$window" ]] && break
  sleep 0.1
done
if [[ -z "$window" ]]; then
  echo "FAIL: the main window did not appear"
  exit 1
fi

title=$(xprop -id "$window" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
if [[ "$title" != "$expected" ]]; then
  echo "FAIL: the window manager shows \"$title\", expected \"$expected\""
  exit 1
fi
echo "window title: $title"
