# Sourced by the window tests: finds the game's window once the game has opened it.
# Sets `window`; fails the test when no window appears within ten seconds.
wait_for_game_window() {
    window=""
    for _ in $(seq 1 100); do
        window=$(xdotool search --name '^Latchkey$' 2>/dev/null | head -n 1 || true)
        [[ -n "$window" ]] && break
        sleep 0.1
    done
    if [[ -z "$window" ]]; then
        echo "the game window never appeared"
        exit 1
    fi
    # Its first frames are drawn by then.
    sleep 1.0
}
