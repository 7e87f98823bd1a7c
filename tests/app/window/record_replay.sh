#!/usr/bin/env bash
# record_replay.sh LATCHKEY WORKDIR: plays the playground in a window with --record (a tap on
# the lamp switch and a drag of the box), quits, replays the recording headless with the
# options its first line names, and checks that both end the same: scene, moved objects and
# every stored preference. Runs inside xvfb-run.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/game_window.sh"
game=$1 work=$2
mkdir -p "$work"
recording=$work/recorded.play replay=$work/replay.play
rm -f "$recording" "$replay"
desktop=$(mktemp -d) headless=$(mktemp -d)
pid=""
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; rm -rf "$desktop" "$headless"' EXIT

# SDL unloads the X11 libraries it opened before the leak check runs, so what they leave cannot
# be named for a suppression; the windowed run is checked for its recording, not its leaks.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
    "$game" --record "$recording" --scene Playground --data-dir "$desktop" --lang en --seed 7 --no-ads &
pid=$!

wait_for_game_window

# The window shows the 540 x 900 view one to one; window y runs down. The lamp switch stands at
# view (144, 680), the box at (90, 463); the box is dragged to (290, 563).
xdotool mousemove --window "$window" 144 220 click 1
sleep 0.3
xdotool mousemove --window "$window" 90 437 mousedown 1
for step in $(seq 1 10); do
    xdotool mousemove --window "$window" $((90 + 20 * step)) $((437 - 10 * step))
    sleep 0.03
done
sleep 0.1
xdotool mouseup 1
sleep 0.5

# SDL turns the terminate signal into a quit, so the game writes its recording and ends.
kill -TERM "$pid"
for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "the game did not quit"; exit 1
fi
wait "$pid" || { echo "the game failed when it quit"; exit 1; }
pid=""

if [[ ! -s "$recording" ]]; then
    echo "no recording was written"; exit 1
fi
options=$(head -n 1 "$recording" | grep -o -- '--lang [^ ]* --seed [0-9]*' || true)
if [[ "$options" != "--lang en --seed 7" ]]; then
    echo "the first line does not name the options to replay with: $(head -n 1 "$recording")"
    exit 1
fi
grep -q '^press @' "$recording" || { echo "the recording holds no press"; exit 1; }

{
    cat "$recording"
    echo "expect scene Playground"
    echo "expect active LampLit"
    echo "expect position Box -1.45,0.6 0.02"
} > "$replay"
# shellcheck disable=SC2086
"$game" --headless --script "$replay" --data-dir "$headless" $options

prefs() { sqlite3 "$1"/preferences.db "SELECT key, value FROM prefs ORDER BY key"; }
if [[ "$(prefs "$desktop")" != "$(prefs "$headless")" ]]; then
    echo "the preferences differ:"; diff <(prefs "$desktop") <(prefs "$headless") || true; exit 1
fi
echo "the replay ended as the recorded play: $(grep -c . "$recording") lines"
