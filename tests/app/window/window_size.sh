#!/usr/bin/env bash
# window_size.sh LATCHKEY WORKDIR: on a short screen (run inside xvfb-run with 1280 x 720 and no
# window manager) the game opens at the largest portrait size that fits, F11 fills the screen
# with the letterboxed picture, and a second F11 gives the window back, drawn.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/game_window.sh"
game=$1 work=$2
mkdir -p "$work"
data=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$data"' EXIT

"$game" --data-dir "$data" --no-ads &
pid=$!

wait_for_game_window

# A sanitizer build on a busy machine may take seconds to resize and draw, so each check is
# looked at again every half second and fails only when it still does not hold after 15 s.
checks_left() { ((SECONDS < deadline)) && sleep 0.5; }

# WIDTH HEIGHT of the window; fails with what it found.
expect_size() {
    local deadline=$((SECONDS + 15))
    while eval "$(xdotool getwindowgeometry --shell "$window")"; do
        [[ "$WIDTH" == "$1" && "$HEIGHT" == "$2" ]] && return 0
        checks_left || break
    done
    echo "$3: the window is ${WIDTH}x${HEIGHT}, expected $1x$2"; exit 1
}
# The colour count of the middle of the screen: the menu is drawn there, not black.
expect_drawn() {
    local deadline=$((SECONDS + 15)) colours
    while import -window root "$work/$1.png"; do
        colours=$(convert "$work/$1.png" -gravity center -crop 200x300+0+0 +repage -format '%k' info:)
        ((colours >= 3)) && return 0
        checks_left || break
    done
    echo "$1: the middle of the screen is blank"; exit 1
}

expect_size 432 720 "at start"
expect_drawn windowed
xdotool key --window "$window" F11
sleep 1.0
expect_size 1280 720 "after F11"
expect_drawn fullscreen
xdotool key --window "$window" F11
sleep 1.0
expect_size 432 720 "after the second F11"
expect_drawn windowed-again
kill -0 "$pid" 2>/dev/null || { echo "the game ended by itself"; exit 1; }
echo "432x720 on a 1280x720 screen, full screen and back, drawn each time"
