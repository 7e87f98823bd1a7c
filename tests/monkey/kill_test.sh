#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments of the level walkthroughs and checks what the
# preferences store holds afterwards:
#  - the store is whole (SQLite's integrity check) and the game opens it without setting it
#    aside as damaged;
#  - every value committed before the kill is still there: just before each kill the store is
#    read from outside (a second reader sees exactly the committed writes), and afterwards
#    each of those keys must still be there; level states must hold that value or a later one
#    (the walkthroughs only ever raise them), never more than a full walkthrough leaves;
#    and no key the walkthrough never writes;
#  - the game reads back exactly what the file holds, and its continue button leads to the
#    level "LastLevel" names, when that level is part of the build.
# Usage: kill_test.sh LATCHKEY WALKTHROUGH_DIR SCENE_DIR TRIALS SEED
set -euo pipefail

latchkey=$1
walkthrough_dir=$2
scene_dir=$3
trials=$4
RANDOM=$5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Level states only ever rise during a walkthrough; the last level (a replayed or continued
# room writes a lower one) and settings (stage shown, music and sound switches, the language
# chosen on the mark) go back and forth, so for them only their survival is checked.
is_progress() { [[ $1 == level*.state ]]; }

# key|value lines of a store, sorted; nothing when there is no store (yet).
read_store() {
    local db=$1/preferences.db
    [[ -f $db ]] || return 0
    sqlite3 -cmd ".timeout 2000" "$db" "SELECT key || '|' || value FROM prefs ORDER BY key" \
        2>/dev/null || true
}

value_of() { grep -m1 "^$2|" <<<"$1" | cut -d'|' -f2 || true; }

# Runs and trials play side by side, one a core: each has its own data folder and writes
# what it found to a file of its own, which the end reads; a failure stops new ones.
lanes=$(nproc)
failed_mark=$work/failed

fail() {
    echo "kill test: FAILED: $*" >&2
    echo "kill test: the data folder is kept in $keep" >&2
    : >"$failed_mark"
    exit 1
}

# Starts a command in the background once fewer than `lanes` are running.
start_in_lane() {
    while (($(jobs -rp | wc -l) >= lanes)); do wait -n || true; done
    "$@" &
}

# A full run of each walkthrough: how long it takes and what it leaves in the store.
full_run() {
    local w=$1 d start
    d=$work/full-$(basename "$w" .play)
    start=$(now_ms)
    if ! "$latchkey" --headless --script "$w" --data-dir "$d" >/dev/null 2>&1; then
        echo "kill test: $w does not pass on its own" >&2
        : >"$failed_mark"
        exit 1
    fi
    echo $(($(now_ms) - start)) >"$d.duration"
    read_store "$d" >"$d.final"
}

mapfile -t walkthroughs < <(ls "$walkthrough_dir"/*.play)
for w in "${walkthroughs[@]}"; do start_in_lane full_run "$w"; done
wait
[[ ! -e $failed_mark ]] || exit 1
declare -A duration final
for w in "${walkthroughs[@]}"; do
    d=$work/full-$(basename "$w" .play)
    duration[$w]=$(<"$d.duration")
    final[$w]=$(<"$d.final")
done

# One trial: the walkthrough killed after the delay, then the store and the game checked. Its
# counts go to its result file: killed, finished, continued, checked values.
run_trial() {
    local trial=$1 w=$2 delay_ms=$3
    local d=$work/trial-$trial keep=/tmp/latchkey-kill-trial-$$-$trial
    local killed=0 finished=0 continued=0 checked_keys=0
    local pid before after what integrity now last check last_level level scene key value
    "$latchkey" --headless --script "$w" --data-dir "$d" >"$d.out" 2>&1 &
    pid=$!
    sleep "$((delay_ms / 1000)).$(printf '%03d' $((delay_ms % 1000)))"
    before=$(read_store "$d")
    if kill -KILL "$pid" 2>/dev/null; then killed=$((killed + 1)); else finished=$((finished + 1)); fi
    wait "$pid" 2>/dev/null || true

    what="trial $trial: $(basename "$w") killed after ${delay_ms} ms"
    if [[ -f $d/preferences.db ]]; then
        integrity=$(sqlite3 "$d/preferences.db" "PRAGMA integrity_check" 2>&1 || true)
        [[ $integrity == ok ]] || { cp -r "$d" "$keep"; fail "$what: integrity check: $integrity"; }
    fi
    after=$(read_store "$d")

    while IFS='|' read -r key value; do
        [[ -n $key ]] || continue
        checked_keys=$((checked_keys + 1))
        now=$(value_of "$after" "$key")
        [[ -n $now ]] || { cp -r "$d" "$keep"; fail "$what: $key=$value was committed before the kill and is gone"; }
        is_progress "$key" || continue
        ((now >= value)) || { cp -r "$d" "$keep"; fail "$what: $key went back from $value to $now"; }
    done <<<"$before"
    while IFS='|' read -r key value; do
        [[ -n $key ]] || continue
        last=$(value_of "${final[$w]}" "$key")
        [[ -n $last ]] || { cp -r "$d" "$keep"; fail "$what: $key=$value is not a key this walkthrough writes"; }
        is_progress "$key" || continue
        ((value <= last)) || { cp -r "$d" "$keep"; fail "$what: $key=$value is beyond the walkthrough's $last"; }
    done <<<"$after"

    # The game itself: it opens the store as it is, reads every value back, and continues.
    check=$d.check.play
    : >"$check"
    while IFS='|' read -r key value; do
        [[ -n $key ]] && echo "expect pref $key == $value" >>"$check"
    done <<<"$after"
    echo "expect nolog is damaged" >>"$check"
    last_level=$(value_of "$after" LastLevel)
    level=$(( ${last_level:-0} >= 2 ? ${last_level:-0} : 1 ))
    scene=$(printf 'Level%03d' "$level")
    if [[ -f $scene_dir/MainMenu.json && -f $scene_dir/$scene.json ]]; then
        printf 'scene MainMenu\nwait 0.3\ntap ContinueButton\nframes 5\nexpect scene %s\n' "$scene" >>"$check"
        continued=$((continued + 1))
    fi
    if ! "$latchkey" --headless --script "$check" --data-dir "$d" >"$d.check-out" 2>&1; then
        cp -r "$d" "$keep"
        cp "$check" "$keep/check.play"
        fail "$what: the game after the kill: $(cat "$d.check-out")"
    fi
    if compgen -G "$d/*damaged*" >/dev/null; then
        cp -r "$d" "$keep"
        fail "$what: the store was set aside as damaged"
    fi
    echo "$killed $finished $continued $checked_keys" >"$work/result-$trial"
    rm -rf "$d"
}

# The walkthrough and the moment of every trial are drawn here, in trial order, so that a seed
# plays the same trials however many run at once.
for ((trial = 1; trial <= trials; ++trial)); do
    w=${walkthroughs[RANDOM % ${#walkthroughs[@]}]}
    # Anywhere from before the store exists to the very end of the walkthrough.
    delay_ms=$((RANDOM % (duration[$w] + 1)))
    [[ ! -e $failed_mark ]] || break
    start_in_lane run_trial "$trial" "$w" "$delay_ms"
done
wait
[[ ! -e $failed_mark ]] || exit 1

killed=0 finished=0 continued=0 checked_keys=0
for ((trial = 1; trial <= trials; ++trial)); do
    read -r k f c v <"$work/result-$trial" || { echo "kill test: trial $trial left no result" >&2; exit 1; }
    killed=$((killed + k)) finished=$((finished + f)) continued=$((continued + c))
    checked_keys=$((checked_keys + v))
done
echo "kill test: passed: $trials trials ($killed killed, $finished had already finished)," \
    "$checked_keys values committed before a kill all kept, $continued continue checks"
