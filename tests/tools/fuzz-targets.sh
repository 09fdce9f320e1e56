#!/usr/bin/env bash
# fuzzers/targets lists the built fuzz programs and nothing else that CMake
# leaves beside them: its *_autogen folders, stray files, other programs.
set -euo pipefail
list=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

mkdir "$dir/fuzz_ThreadPayload_autogen" "$dir/fuzz_Folder"
touch "$dir/fuzz_ThreadPayload" "$dir/fuzz_GoalPayload" "$dir/fuzz_NotBuilt" "$dir/other"
chmod +x "$dir/fuzz_ThreadPayload" "$dir/fuzz_GoalPayload" "$dir/other"
ln -s "$dir/fuzz_GoalPayload" "$dir/fuzz_Linked"

got=$("$list" "$dir" | sort | tr '\n' ' ')
want="GoalPayload Linked ThreadPayload "
if [[ $got != "$want" ]]; then
    echo "targets in a build folder: got '$got', want '$want'" >&2
    exit 1
fi
got=$("$list" "$dir/missing")
if [[ -n $got ]]; then
    echo "a folder not built yet has no targets, got '$got'" >&2
    exit 1
fi
echo "fuzz targets: ok"
