#!/usr/bin/env bash
# click_demo.sh LATCHKEY WORKDIR: runs the demo scene in a window, clicks its button, and checks
# that the frame is not blank and that the click changed it. Runs inside xvfb-run.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/game_window.sh"
game=$1 work=$2
mkdir -p "$work"
rm -f "$work"/before.png "$work"/after.png
data=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$data"' EXIT

"$game" --scene Demo --data-dir "$data" &
pid=$!

wait_for_game_window
import -window root "$work/before.png"

# The play button sits at UI (0, -300): 112 px above the bottom of the 540 x 900 view.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" 270 787 click 1
sleep 0.25
import -window root "$work/after.png"

colours=$(convert "$work/before.png" -format '%k' info:)
if (( colours < 3 )); then
    echo "the frame is blank ($colours colours)"; exit 1
fi
changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)
changed=${changed%% *}
if [[ "$changed" == "0" ]]; then
    echo "the click changed nothing on screen"; exit 1
fi
if ! kill -0 "$pid" 2>/dev/null; then
    echo "the game ended by itself"; exit 1
fi
echo "frame has $colours colours; the click changed $changed pixels"
