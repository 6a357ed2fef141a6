#!/usr/bin/env bash
# Starts the editor in a virtual X server on a project and checks that the page it shows
# is, dot for dot, the page the command-line program renders at the same zoom.
#   xvfb_canvas_test.sh VIZMO VIZMO_CLI FIND_ON_SCREEN PROJECT PAGE WIDTH HEIGHT
set -u
vizmo=$1 cli=$2 find=$3 project=$4 page=$5 width=$6 height=$7
work=$(mktemp -d)
trap 'kill ${app:-} ${xvfb:-} 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# The server picks a free display and tells it on a pipe.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 60 display <"$work/display" || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=:$display
unset QT_QPA_PLATFORM

# The page as the command-line program draws it at 100 %: the canvas image, whose page
# part starts 5 dots in.
QT_QPA_PLATFORM=offscreen "$cli" render "$project" "$page" "$work/page.png" --zoom 100 || exit 1

"$vizmo" "$project" >"$work/vizmo.log" 2>&1 &
app=$!
# Poll until the page appears (the splash stays two seconds); the limit only catches a hang.
for _ in $(seq 1 90); do
  if "$find" "$work/page.png" --crop "5,5,$width,$height" --save "$work/screen.png"; then exit 0; fi
  kill -0 $app 2>/dev/null || { echo "the editor ended"; cat "$work/vizmo.log"; exit 1; }
  sleep 1
done
echo "the page was not found on the screen"
cp "$work/screen.png" "${TMPDIR:-/tmp}/xvfb_canvas_last_screen.png" 2>/dev/null
exit 1
