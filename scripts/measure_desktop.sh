#!/usr/bin/env bash
# Measures the real desktop program under a virtual X display (Xvfb), in a window of 768x960 (WINDOW=WxH
# for another; the room takes the window's shape) and with the renderer it picks by itself (KL_RENDERER
# may force one):
#   - start-up: exec to the first presented frame of the game room, a fresh install (no save, no art
#     cache) and a relaunch (median of RUNS launches);
#   - idle: CPU and resident memory with a deal on screen and no input (a second launch, after the first
#     closed the language prompt);
#   - frame times (step to present) of a new deal's animation (developer key N) and of the king waterfall
#     (developer key K);
#   - frame times of the settings window's list dragged up and down and of the statistics window's page
#     changes (its right arrow), reached by the mouse as a player does (places for the default window);
#   - with THEME=<id> also a relaunch with that theme's deck, back and background chosen, launched in
#     turn with the main set's, and the resident memory at rest in each.
# Goals: start-up <= 68 ms, idle CPU < 1 % of one core, resident memory <= 28 MB, every frame <= 16 ms;
# the settings list under a drag and a statistics page change <= 4 ms a frame; a theme's relaunch as fast
# as the main set's.
# Needs: xvfb and xdotool (scripts/deps.sh --with-display), a release build (cmake --build --preset release).
set -euo pipefail
cd "$(dirname "$0")/.."

bin="${BIN:-build/release/app/klondike}"
runs="${RUNS:-7}"
idle_seconds="${IDLE_SECONDS:-10}"
window_size="${WINDOW:-768x960}"
[ -x "$bin" ] || { echo "measure: no $bin; build first (cmake --build --preset release)"; exit 1; }
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "measure: $tool is missing (scripts/deps.sh --with-display)"; exit 1; }
done

work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number of our own: Xvfb picks a free one and writes it to the pipe.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -1 "$work/display")"

now_us() { echo $(( $(date +%s%N) / 1000 )); }
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Starts the game on the save folder $1 with its timing lines in $2; sets game_pid and launch_us.
start_game() {
  # The window opens where the player left it: here, at the size measured.
  mkdir -p "$1/Tavelo/Klondike"
  printf '[window]\nx=0\ny=0\nwidth=%s\nheight=%s\nmaximized=0\n' "${window_size%x*}" "${window_size#*x}" \
    >"$1/Tavelo/Klondike/window.ini"
  launch_us=$(now_us)
  XDG_DATA_HOME="$1" HOME="$1" KL_TIMING=1 "$bin" 2>"$2" >/dev/null &
  game_pid=$!
}
stop_game() {
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}
# Waits (up to 10 s) for the game room's first presented frame; prints exec-to-present in ms.
startup_ms() {
  local log="$1" at=""
  for _ in $(seq 1000); do
    at=$(sed -n 's/^klondike-timing: first frame of room 1 presented at \([0-9]*\) us$/\1/p' "$log" | head -1)
    [ -n "$at" ] && break
    sleep 0.01
  done
  [ -n "$at" ] || { echo "measure: no game-room frame; log:" >&2; cat "$log" >&2; exit 1; }
  echo "scale=1; ($at - $launch_us) / 1000" | bc
}
median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
# Frame lines from line $2 on: count, largest and 99th percentile in ms, frames over 16 ms.
frame_stats() {
  tail -n +"$2" "$1" | sed -n 's/^klondike-timing: frame [0-9]* room 1 took \([0-9]*\) us$/\1/p' | sort -n |
    awk '{a[NR] = $1} END {if (NR == 0) {print "no frames"; exit}
         over = 0; for (i = 1; i <= NR; i++) if (a[i] > 16000) over++;
         printf "%d frames, largest %.1f ms, 99th percentile %.1f ms, %d over 16 ms\n",
                NR, a[NR] / 1000, a[int(NR * 0.99 + 0.999)] / 1000, over}'
}

echo "renderer: ${KL_RENDERER:-chosen by the program}; display $DISPLAY; $runs launches each"

# A fresh install shows the language prompt over the table; the first launch closes it (Escape), as a
# player does once, and every later launch shows the table with its saved deal.
fresh=() relaunch=()
for i in $(seq "$runs"); do
  save="$work/save$i"; mkdir -p "$save"
  start_game "$save" "$work/fresh$i.log"; fresh+=("$(startup_ms "$work/fresh$i.log")")
  window=$(xdotool search --sync --name '^Klondike$' | head -1)
  sleep 0.5; xdotool key --window "$window" Escape; sleep 0.5; stop_game
  start_game "$save" "$work/again$i.log"; relaunch+=("$(startup_ms "$work/again$i.log")"); sleep 0.3; stop_game
done
# A save folder whose player closed the language prompt and chose the theme $2 for all three parts.
seed_theme() {
  local dir="$1/Tavelo/Klondike"
  mkdir -p "$dir"
  {
    echo '[SAVE_SECTION_GLOBAL]'
    echo "UNLOCKABLES_SAVE_THEME=\"[\\\"main\\\",\\\"roses\\\",\\\"$2\\\"]\""
    echo '[SECTION_SETTING_GLOBAL]'
    echo 'SETTING_GLOBAL_LANGUAGE_PROMPT=0'
    for part in DECK CARDBACK BACKGROUND; do echo "SETTING_GLOBAL_THEME_${part}_ID=\"$2\""; done
  } >"$dir/save.ini"
}
# Relaunch time of a table in theme $1: a first launch deals and fills the art cache, the second is timed.
theme_relaunch_ms() {
  local save="$work/theme-$1-$2"
  seed_theme "$save" "$1"
  start_game "$save" "$save.first.log"; startup_ms "$save.first.log" >/dev/null; sleep 0.5; stop_game
  start_game "$save" "$save.log"; startup_ms "$save.log"; sleep 0.3; stop_game
}
if [ -n "${THEME:-}" ]; then
  main_times=() theme_times=()
  for i in $(seq "$runs"); do
    main_times+=("$(theme_relaunch_ms main "$i")")
    theme_times+=("$(theme_relaunch_ms "$THEME" "$i")")
  done
fi

echo "start-up, exec to the game room's first presented frame (goal <= 68 ms):"
echo "  fresh install (language prompt, no art cache): median $(printf '%s\n' "${fresh[@]}" | median) ms   (all: ${fresh[*]})"
echo "  relaunch (the table):                          median $(printf '%s\n' "${relaunch[@]}" | median) ms   (all: ${relaunch[*]})"
if [ -n "${THEME:-}" ]; then
  printf '  %-46s median %s ms   (all: %s)\n' "relaunch in main (taken in turn with $THEME):" \
    "$(printf '%s\n' "${main_times[@]}" | median)" "${main_times[*]}"
  printf '  %-46s median %s ms   (all: %s)\n' "relaunch in $THEME:" "$(printf '%s\n' "${theme_times[@]}" | median)" \
    "${theme_times[*]}"
  # At rest as the idle figures below are taken: a relaunch, after the same wait.
  for theme in main "$THEME"; do
    save="$work/theme-$theme-1"
    start_game "$save" "$save.idle.log"; startup_ms "$save.idle.log" >/dev/null
    sleep $((2 + idle_seconds))
    echo "  resident memory at rest, relaunched in $theme: $(( $(awk '/^VmRSS/ {print $2}' "/proc/$game_pid/status") / 1024 )) MB"
    stop_game
  done
fi

# A player's second launch: the first closed the language prompt (Escape), so the deal is on screen.
save="$work/play"; mkdir -p "$save"
start_game "$save" "$work/first.log"
startup_ms "$work/first.log" >/dev/null
window=$(xdotool search --sync --name '^Klondike$' | head -1)
sleep 1
xdotool key --window "$window" Escape
sleep 1
stop_game
log="$work/play.log"
start_game "$save" "$log"
startup_ms "$log" >/dev/null
window=$(xdotool search --sync --name '^Klondike$' | head -1)
sleep 2
t0=$(ticks "$game_pid")
sleep "$idle_seconds"
t1=$(ticks "$game_pid")
rss_kb=$(awk '/^VmRSS/ {print $2}' "/proc/$game_pid/status")
hz=$(getconf CLK_TCK)
echo "idle with a deal on screen, $idle_seconds s (goal < 1 %):"
echo "  CPU $(echo "scale=2; 100 * ($t1 - $t0) / $hz / $idle_seconds" | bc) % of one core"
echo "  resident memory $((rss_kb / 1024)) MB (goal <= 28 MB)"
echo "frame times, step to present (goal: every frame <= 16 ms):"
deal_start=$(( $(wc -l <"$log") + 1 ))
xdotool key --window "$window" n
sleep 3
echo "  deal animation (key N):  $(frame_stats "$log" "$deal_start")"
waterfall_start=$(( $(wc -l <"$log") + 1 ))
xdotool key --window "$window" k
sleep 8
echo "  king waterfall (key K):  $(frame_stats "$log" "$waterfall_start")"

# The settings and statistics windows, by the mouse; places as shares of the window's width and height.
w=${window_size%x*} h=${window_size#*x}
at() { xdotool mousemove --window "$window" "$(echo "$w * $1 / 1" | bc)" "$(echo "$h * $2 / 1" | bc)"; }
click() { at "$1" "$2"; xdotool mousedown 1; sleep 0.05; xdotool mouseup 1; }
# A slow drag from one height to another at the window's middle, still for a moment before the release.
drag() {
  at 0.5 "$1"; xdotool mousedown 1
  for i in $(seq 20); do at 0.5 "$(echo "scale=4; $1 + ($2 - $1) * $i / 20" | bc)"; sleep 0.02; done
  sleep 0.2; xdotool mouseup 1
}
xdotool key --window "$window" n
sleep 3
click 0.105 0.93
sleep 1
settings_start=$(( $(wc -l <"$log") + 1 ))
for _ in 1 2 3; do drag 0.85 0.35; drag 0.35 0.85; done
echo "  settings list under a drag (goal <= 4 ms):  $(frame_stats "$log" "$settings_start")"
drag 0.85 0.35
sleep 0.5
click 0.768 0.84
sleep 1
stats_start=$(( $(wc -l <"$log") + 1 ))
for _ in 1 2 3; do click 0.79 0.17; sleep 0.5; done
echo "  statistics page changes (goal <= 4 ms):     $(frame_stats "$log" "$stats_start")"
stop_game
