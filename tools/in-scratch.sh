#!/usr/bin/env bash
# Runs a command with HOME, the XDG folders, TMPDIR and the game's data folder
# in a new folder of its own, removed afterwards: tools that run game code
# (fuzzers, benches) never touch the player's files nor leave anything behind.
#   tools/in-scratch.sh COMMAND [ARGS...]
set -uo pipefail
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zf-scratch-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
for v in HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_CONFIG_HOME TMPDIR ZF_DATA_DIR; do
  mkdir -p "$scratch/$v"
  export "$v=$scratch/$v"
done
"$@"
