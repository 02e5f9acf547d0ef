#!/usr/bin/env bash
# Starts and stops the local game server for `make play` and manual runs.
#   run.sh start [server options...]   start on a free port; prints the base address
#   run.sh stop                        stop the server started by `start`
#   run.sh play COMMAND [ARGS...]      start, run COMMAND with ZF_URL_BASE set to the
#                                      server's address, stop the server when it ends
#   run.sh play-new COMMAND [ARGS...]  as play, as a new player: a server and a game data
#                                      folder of their own, removed when COMMAND ends
# Environment: BUILD (build folder, default build), ZF_LOCALSERVER_DATA (data folder,
# default $BUILD/localserver-data), ZF_DEVICE_DATA (the game's data folder for `play`,
# default $BUILD/device-data), ZF_LOCALSERVER_MAX_SECONDS (default 14400).
# `play` gives the game a data folder beside the server's, and empties it when the
# server's accounts are new, so a fresh server never meets a stale player number.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
bin=$build/tools/localserver/localserver
data=${ZF_LOCALSERVER_DATA:-$build/localserver-data}
pidfile=$data/server.pid
urlfile=$data/server.url
max=${ZF_LOCALSERVER_MAX_SECONDS:-14400}
device=${ZF_DEVICE_DATA:-$build/device-data}

start() {
  [ -x "$bin" ] || { echo "run.sh: $bin is not built" >&2; exit 1; }
  mkdir -p "$data"
  if [ -f "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null; then
    cat "$urlfile"; return 0
  fi
  local out=$data/server.out
  : > "$out"
  "$bin" --data-dir "$data" --max-seconds "$max" --quiet "$@" > "$out" 2>> "$data/server.err" &
  echo $! > "$pidfile"
  # Bounded wait for the ready line.
  for _ in $(seq 1 100); do
    if grep -q '^localserver ready ' "$out"; then
      sed -n 's/^localserver ready //p' "$out" | head -n 1 > "$urlfile"
      cat "$urlfile"; return 0
    fi
    kill -0 "$(cat "$pidfile")" 2>/dev/null || break
    sleep 0.1
  done
  echo "run.sh: the server did not start (see $data/server.err)" >&2
  stop; exit 1
}

stop() {
  [ -f "$pidfile" ] || return 0
  local pid; pid=$(cat "$pidfile")
  if kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid"
    for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && kill -KILL "$pid"
  fi
  rm -f "$pidfile" "$urlfile"
}

cmd=${1:-}
[ $# -gt 0 ] && shift
case $cmd in
  start) start "$@" ;;
  stop) stop ;;
  play)
    [ $# -gt 0 ] || { echo "run.sh play: give the command to run" >&2; exit 2; }
    owned=1
    [ -f "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null && owned=0
    # No accounts on the server: the device's saved player number belongs to
    # an older server and would log in twice and make a new account.
    [ -f "$data/players.json" ] || rm -rf "$device"
    mkdir -p "$device"
    url=$(start)
    # Stop only a server this run started.
    [ $owned -eq 1 ] && trap stop EXIT INT TERM
    echo "local server at $url"
    ZF_URL_BASE=$url ZF_DATA_DIR=$device "$@"
    ;;
  play-new)
    # The scenarios that start as a new player play the same after `make play`
    # has made an account in the usual folders.
    fresh=$(mktemp -d "${TMPDIR:-/tmp}/zf-new-player.XXXXXX")
    trap 'rm -rf "$fresh"' EXIT
    code=0
    ZF_LOCALSERVER_DATA=$fresh/server ZF_DEVICE_DATA=$fresh/device "$0" play "$@" || code=$?
    exit $code
    ;;
  *) echo "usage: run.sh start [options] | stop | play COMMAND [ARGS...] | play-new COMMAND [ARGS...]" >&2; exit 2 ;;
esac
