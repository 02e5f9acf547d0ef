#!/usr/bin/env bash
# Runs benchmark binaries and fails when one fails: a non-zero exit, or a
# benchmark that reported an error (Google Benchmark 1.7 still exits 0 then).
#   tools/run-benches.sh BINARY... [-- benchmark options...]
# Each run gets a fresh home, temporary and game data folder of its own
# (tools/in-scratch.sh), so no bench touches the player's files or leaves any.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bins=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do bins+=("$1"); shift; done
[ $# -gt 0 ] && shift
[ ${#bins[@]} -gt 0 ] || { echo "usage: run-benches.sh BINARY... [-- options]" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=()
for bin in "${bins[@]}"; do
  [ -x "$bin" ] && [ -f "$bin" ] || continue
  name=$(basename "$bin")
  echo "== $name"
  "$here/in-scratch.sh" "$bin" --benchmark_out="$work/out.json" --benchmark_out_format=json "$@"
  code=$?
  if [ $code -ne 0 ]; then
    echo "$name: exited with $code" >&2; failed+=("$name")
  elif grep -q '"error_occurred": true' "$work/out.json"; then
    echo "$name: a benchmark reported an error" >&2; failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
