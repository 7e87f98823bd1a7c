#!/usr/bin/env bash
# Start-up time and peak memory of the desktop game to its first main-menu frame against the SDL
# floor (video up, one window, one frame, quit), all under one virtual display: medians of N
# runs each. The goals are a time within 1.0 times the floor's and a peak within the floor's
# + 10 MiB; both are printed, never failed on. Also printed, without a goal: the game against
# the floor on SDL's software renderer, the one the game takes on a machine without a card.
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]   (defaults: build-bench, 10)
# GAME=PATH measures another build's latchkey against this build's floor.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Inside the virtual display: the game, the floor and the floor on the game's renderer in turn,
# so that drift hits all three alike; wall time (ms) and peak memory (MiB) of each run.
# Arguments: GAME FLOOR RUNS SCENE ERRFILE GAME_ARGS...
measure() {
    local game=$1 floor=$2 runs=$3 scene=$4 err=$5
    shift 5
    local names=(game floor soft) i n
    declare -A times=() peaks=()
    # One run of a program: appends its wall time and peak resident set to the named lists.
    run_one() {
        local name=$1
        shift
        local t0 t1 kib
        t0=$(date +%s%N)
        if ! /usr/bin/time -f '%M' -o "$err.rss" "$@" >/dev/null 2>"$err"; then
            echo "startup: $* failed:" >&2
            cat "$err" >&2
            exit 1
        fi
        t1=$(date +%s%N)
        kib=$(tail -n 1 "$err.rss")
        times[$name]+="$(((t1 - t0) / 1000000)) "
        peaks[$name]+="$((kib / 1024)) "
    }
    for ((i = 0; i < runs; i++)); do
        run_one floor "$floor"
        run_one game "$game" "$@"
        run_one soft "$floor" --software
    done
    median() { printf '%s\n' "$@" | sort -n | awk '{a[NR] = $1} END {
        print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
    declare -A mt=() mp=()
    for n in "${names[@]}"; do
        # shellcheck disable=SC2086
        mt[$n]=$(median ${times[$n]})
        # shellcheck disable=SC2086
        mp[$n]=$(median ${peaks[$n]})
    done
    echo "startup: $runs runs each; scene $scene; SDL_AUDIODRIVER=$SDL_AUDIODRIVER"
    echo "startup: latchkey --script one.play      median ${mt[game]} ms, ${mp[game]} MiB  (ms: ${times[game]})"
    echo "startup: bench_sdl_floor                 median ${mt[floor]} ms, ${mp[floor]} MiB  (ms: ${times[floor]})"
    echo "startup: software floor (--software)     median ${mt[soft]} ms, ${mp[soft]} MiB  (ms: ${times[soft]})"
    awk -v g="${mt[game]}" -v f="${mt[floor]}" -v s="${mt[soft]}" \
        -v gp="${mp[game]}" -v fp="${mp[floor]}" -v sp="${mp[soft]}" 'BEGIN {
        if (f <= 0 || s <= 0) { print "startup: a floor took no measurable time"; exit }
        r = g / f
        printf "startup: time ratio %.2f against the floor (goal within 1.0: %s)\n", r,
            (r <= 1.0) ? "met" : "MISSED"
        printf "startup: peak memory %+d MiB against the floor (goal within +10: %s)\n", gp - fp,
            (gp - fp <= 10) ? "met" : "MISSED"
        printf "startup: against the floor on the software renderer: time ratio %.2f, peak memory %+d MiB\n",
            g / s, gp - sp }'
}

if [[ ${1:-} == --inner ]]; then
    shift
    measure "$@"
    exit 0
fi

build=${1:-$root/build-bench}
runs=${2:-10}
game="${GAME:-$build/app/latchkey}"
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
xvfb-run -a -s "-screen 0 720x1280x24" "${BASH_SOURCE[0]}" --inner "$game" "$floor" "$runs" "$scene" "$work/game.err" \
    "${game_args[@]}"
