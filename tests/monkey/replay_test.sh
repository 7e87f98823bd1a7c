#!/usr/bin/env bash
# The same seed plays the same gestures, and the play script a random run writes plays back
# through the script runner from start to end.
# Usage: replay_test.sh LATCHKEY SCENE EVENTS SEED
set -euo pipefail
latchkey=$1 scene=$2 events=$3 seed=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$latchkey" --headless --monkey "$events" --seed "$seed" --scene "$scene" --replay "$work/a.play" >/dev/null
"$latchkey" --headless --monkey "$events" --seed "$seed" --scene "$scene" --replay "$work/b.play" >/dev/null
cmp -s "$work/a.play" "$work/b.play" || { echo "two runs with seed $seed played different gestures" >&2; diff "$work/a.play" "$work/b.play" | head -20 >&2; exit 1; }
"$latchkey" --headless --monkey "$events" --seed "$((seed + 1))" --scene "$scene" --replay "$work/c.play" >/dev/null
! cmp -s "$work/a.play" "$work/c.play" || { echo "seeds $seed and $((seed + 1)) played the same gestures" >&2; exit 1; }
"$latchkey" --headless --seed "$seed" --script "$work/a.play"
echo "replay test: passed"
