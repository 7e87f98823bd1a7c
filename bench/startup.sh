#!/usr/bin/env bash
# Start-up time of the desktop game against the SDL floor (video up, one window, one frame,
# quit), both under one virtual display: median wall times of N runs each and their ratio.
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]   (defaults: build-bench, 10)
# The goal is a ratio within 1.5; this prints it and never fails on it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Inside the virtual display: alternate the two programs so drift hits both alike.
# Arguments: GAME FLOOR RUNS SCENE ERRFILE GAME_ARGS...
measure() {
    local game=$1 floor=$2 runs=$3 scene=$4 err=$5
    shift 5
    now_ms() { echo $(($(date +%s%N) / 1000000)); }
    local game_times=() floor_times=() i t0 t1 t2
    for ((i = 0; i < runs; i++)); do
        t0=$(now_ms)
        "$floor" >/dev/null
        t1=$(now_ms)
        if ! "$game" "$@" >/dev/null 2>"$err"; then
            echo "startup: latchkey $* failed:" >&2
            cat "$err" >&2
            exit 1
        fi
        t2=$(now_ms)
        floor_times+=($((t1 - t0)))
        game_times+=($((t2 - t1)))
    done
    median() { printf '%s\n' "$@" | sort -n | awk '{a[NR] = $1} END {
        print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
    local g f
    g=$(median "${game_times[@]}")
    f=$(median "${floor_times[@]}")
    echo "startup: $runs runs each; scene $scene; SDL_AUDIODRIVER=$SDL_AUDIODRIVER"
    echo "startup: latchkey --script one.play  median ${g} ms  (${game_times[*]})"
    echo "startup: bench_sdl_floor             median ${f} ms  (${floor_times[*]})"
    awk -v g="$g" -v f="$f" 'BEGIN {
        if (f <= 0) { print "startup: the floor took no measurable time"; exit }
        r = g / f
        printf "startup: ratio %.2f (goal within 1.5: %s)\n", r, (r <= 1.5) ? "met" : "MISSED" }'
}

if [[ ${1:-} == --inner ]]; then
    shift
    measure "$@"
    exit 0
fi

build=${1:-$root/build-bench}
runs=${2:-10}
game="$build/app/latchkey"
floor="$build/bench/bench_sdl_floor"
if ! [[ $runs =~ ^[1-9][0-9]*$ ]]; then
    echo "startup: RUNS must be a whole number above 0, not \"$runs\"" >&2
    exit 2
fi

for program in "$game" "$floor"; do
    if [[ ! -x $program ]]; then
        echo "startup: $program is not built (cmake --build $build --target latchkey bench_sdl_floor)" >&2
        exit 2
    fi
done
if ! command -v xvfb-run >/dev/null; then
    echo "startup: skipped: xvfb-run is not installed"
    exit 0
fi

# The main menu when it exists, else the first scene there is.
scenes="$root/assets/scenes"
scene=""
if [[ -f $scenes/MainMenu.json ]]; then
    scene=MainMenu
else
    first=$(find "$scenes" -maxdepth 1 -name '*.json' -printf '%f\n' 2>/dev/null | sort | head -n 1)
    scene=${first%.json}
fi
if [[ -z $scene ]]; then
    echo "startup: skipped: no scene in $scenes to start in"
    exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [[ $scene == MainMenu ]]; then
    printf 'scene MainMenu\nframes 1\n' >"$work/one.play"
    game_args=(--script "$work/one.play")
else
    printf 'frames 1\n' >"$work/one.play"
    game_args=(--script "$work/one.play" --scene "$scene")
fi

# No sound card is needed to measure start-up; a real one is used only when asked for.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
xvfb-run -a "${BASH_SOURCE[0]}" --inner "$game" "$floor" "$runs" "$scene" "$work/game.err" \
    "${game_args[@]}"
