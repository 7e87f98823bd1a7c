#!/usr/bin/env bash
# The benchmark table of the whole game: per-room frame times, scene switches and peak memory
# headless (bench_level_table), plus start-up and memory of the windowed main menu against
# the SDL floor under a virtual display; one table, each figure beside its floor, goals
# marked met or missed. Builds nothing: scripts/bench builds the targets first.
# Usage: bench/bench_table.sh [BUILD_DIR] [STARTUP_RUNS] [HEADLESS_RUNS]
#        (defaults: build-bench, 10, 5)
# Fails only when it cannot measure (a program missing, a walkthrough not passing).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Inside the virtual display: the peak resident set (KiB) of the game showing its first
# main-menu frame and of the SDL floor, the median of RUNS each, alternated.
# Arguments: GAME FLOOR RUNS WORK
peak_memory() {
    local game=$1 floor=$2 runs=$3 work=$4
    local game_kib=() floor_kib=() i
    printf 'scene MainMenu\nframes 1\n' >"$work/menu.play"
    for ((i = 0; i < runs; i++)); do
        /usr/bin/time -f %M -o "$work/floor.kib" "$floor" >/dev/null
        if ! /usr/bin/time -f %M -o "$work/game.kib" "$game" --script "$work/menu.play" \
            >/dev/null 2>"$work/game.err"; then
            echo "bench_table: latchkey --script menu.play failed:" >&2
            cat "$work/game.err" >&2
            exit 1
        fi
        floor_kib+=("$(tail -n 1 "$work/floor.kib")")
        game_kib+=("$(tail -n 1 "$work/game.kib")")
    done
    median() { printf '%s\n' "$@" | sort -n | awk '{a[NR] = $1} END {
        print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
    echo "$(median "${game_kib[@]}") $(median "${floor_kib[@]}")"
}

if [[ ${1:-} == --inner-memory ]]; then
    shift
    peak_memory "$@"
    exit 0
fi

build=${1:-$root/build-bench}
startup_runs=${2:-10}
headless_runs=${3:-5}
table="$build/bench/bench_level_table"
game="$build/app/latchkey"
floor="$build/bench/bench_sdl_floor"
for runs in "$startup_runs" "$headless_runs"; do
    if ! [[ $runs =~ ^[1-9][0-9]*$ ]]; then
        echo "bench_table: run counts must be whole numbers above 0, not \"$runs\"" >&2
        exit 2
    fi
done
for program in "$table" "$game" "$floor"; do
    if [[ ! -x $program ]]; then
        echo "bench_table: $program is not built" \
            "(cmake --build $build --target bench_level_table latchkey bench_sdl_floor)" >&2
        exit 2
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
window_args=()
window_line=""
if ! command -v xvfb-run >/dev/null; then
    window_args=(--window-note " (xvfb-run is not installed)")
elif [[ ! -x /usr/bin/time ]]; then
    window_args=(--window-note " (/usr/bin/time is not installed)")
else
    # No sound card is needed for these figures; a real one is used only when asked for.
    export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
    if ! "$root/bench/startup.sh" "$build" "$startup_runs" >"$work/startup.out" 2>&1; then
        cat "$work/startup.out" >&2
        exit 1
    fi
    game_ms=$(sed -n 's/^startup: latchkey .* median \([0-9.]*\) ms.*/\1/p' "$work/startup.out")
    floor_ms=$(sed -n 's/^startup: bench_sdl_floor .* median \([0-9.]*\) ms.*/\1/p' "$work/startup.out")
    if [[ -z $game_ms || -z $floor_ms ]]; then
        # startup.sh skipped (no scene to start in); its reason goes in the table.
        window_args=(--window-note " ($(head -n 1 "$work/startup.out"))")
    else
        window_args=(--startup "$game_ms" "$floor_ms")
        memory_runs=$((startup_runs < 3 ? startup_runs : 3))
        memory=$(xvfb-run -a "${BASH_SOURCE[0]}" --inner-memory "$game" "$floor" "$memory_runs" \
            "$work")
        read -r game_kib floor_kib <<<"$memory"
        window_args+=(--window-memory "$game_kib" "$floor_kib")
        window_line="* start-up: $startup_runs runs each; windowed memory: $memory_runs runs each;"
        window_line+=" SDL_AUDIODRIVER=$SDL_AUDIODRIVER."
    fi
fi

echo "Latchkey benchmark table ($(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores," \
    "load $(cut -d ' ' -f 1-3 /proc/loadavg))"
echo
"$table" --runs "$headless_runs" "${window_args[@]}"
if [[ -n $window_line ]]; then echo "$window_line"; fi
if command -v xvfb-run >/dev/null; then
    # Room changes in a window the view's size; presenting waits for no display refresh, so
    # the figures are the work of the change, not the wait for the next frame.
    echo
    SDL_RENDER_VSYNC=0 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
        xvfb-run -a -s "-screen 0 540x900x24" "$table" --window-switches --runs "$headless_runs"
fi
