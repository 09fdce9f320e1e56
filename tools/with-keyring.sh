#!/usr/bin/env bash
# Inside a private D-Bus session: start gnome-keyring's Secret Service with an
# unlocked login keyring in a throw-away home, then run the given command.
set -euo pipefail
keyring_home=$(mktemp -d)
daemon_pid=""
cleanup() {
    [ -n "$daemon_pid" ] && kill "$daemon_pid" 2>/dev/null
    rm -rf "$keyring_home"
}
trap cleanup EXIT
export XDG_DATA_HOME="$keyring_home/data" XDG_RUNTIME_DIR="$keyring_home/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# A test's preloads (the sanitizer runtime, pam_wrapper) are for the program under test.
eval "$(printf 'test\n' | env -u LD_PRELOAD gnome-keyring-daemon --daemonize --unlock --components=secrets 2>/dev/null)"
daemon_pid=${GNOME_KEYRING_PID:-}
"$@"
