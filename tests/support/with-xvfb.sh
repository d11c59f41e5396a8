#!/usr/bin/env bash
# Runs a command on a display of its own: a virtual X server (Xvfb) that takes a free display
# number itself and says which (-displayfd). xvfb-run -a guesses a free number first, and tests
# started side by side can guess the same one: one of them then fails before it starts.
# Usage: tests/support/with-xvfb.sh [-screen WxHxD] COMMAND [ARG...]  (screen 1080x1920x24)
set -euo pipefail
screen=1080x1920x24
if [[ ${1:-} == -screen ]]; then
    screen=$2
    shift 2
fi
dir=$(mktemp -d)
server=
cleanup() {
    if [[ -n $server ]]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$dir"
}
trap cleanup EXIT
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
server=$!
# The number comes once the server is ready; nothing comes if it failed.
if ! read -r number <"$dir/display" || [[ -z $number ]]; then
    echo "with-xvfb: Xvfb did not start:" >&2
    cat "$dir/log" >&2
    exit 1
fi
status=0
DISPLAY=:$number "$@" || status=$?
exit "$status"
