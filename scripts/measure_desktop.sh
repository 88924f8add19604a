#!/usr/bin/env bash
# Measures the real desktop program under a virtual X display (Xvfb), in a window of 768x960 (WINDOW=WxH
# for another; the room takes the window's shape) and with the renderer it picks by itself (KL_RENDERER
# may force one). Each figure with its goal:
#   - start-up, exec to the game room's first presented frame: a fresh install (no save, no art cache) and
#     a relaunch (median of RUNS launches), <= 68 ms, with the time of each step of the median relaunch;
#   - a fresh install: the language window's first frame (<= 16 ms), its frames while its stripes drift
#     (<= 4 ms), the CPU it costs meanwhile, and the resident memory with it open;
#   - a table at rest: CPU (<= 0.3 % of a core) and resident memory (<= 28 MB);
#   - a new deal's animation (key N): its CPU time (<= 0.2 s) and frames (<= 16 ms);
#   - a window over the running clock (the stock pressed, then key 5): its opening slide (every frame
#     <= 16 ms), its drifting frames (<= 4 ms, <= 8 ms at WIDE=1920x1200) and their CPU, and the window at
#     rest after 10 s untouched with the clock ticking under it (< 1 % of a core);
#   - the king waterfall (key K) with the end-game window opening over it: every frame <= 16 ms;
#   - the settings window's list dragged up and down and the statistics window's page changes (its right
#     arrow), reached by the mouse (places for the default window): <= 4 ms a frame;
#   - the themes window from the bar: its list under a drag and a theme's unlock show (<= 4 ms a frame),
#     and the resident memory with it open and every tile seen (within 8 MB of the table's);
#   - with THEME=<id> also a relaunch with that theme's deck, back and background chosen, launched in turn
#     with the main set's (as fast as the main set's), and the resident memory at rest in each;
#   - the release check, the built game headless (SDL_VIDEODRIVER=dummy): a deal at rest (<= 0.3 % of a
#     core) and a fresh install with the language window animating (<= 25 %).
# CPU is the process's own (every thread), from /proc; frame costs are the program's own (KL_TIMING: from
# the step's start to its present, wall time, so a loaded machine lengthens them), with the CPU of a
# stretch of frames spread over them beside. Needs xvfb and xdotool (scripts/deps.sh --with-display) and a release
# build (cmake --build --preset release).
set -euo pipefail
cd "$(dirname "$0")/.."

bin="${BIN:-build/release/app/klondike}"
runs="${RUNS:-7}"
idle_seconds="${IDLE_SECONDS:-10}"
window_size="${WINDOW:-768x960}"
wide_size="${WIDE:-1920x1200}"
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
Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -1 "$work/display")"

now_us() { echo $(( $(date +%s%N) / 1000 )); }
# CPU time of a process so far (every thread, those that ended too), in nanoseconds.
# (%.0f: mawk's %d stops at 2^31, a little over two seconds.)
cpu_ns() { awk -v hz="$(getconf CLK_TCK)" '{printf "%.0f\n", ($14 + $15) * 1000000000 / hz}' "/proc/$1/stat"; }
rss_mb() { awk '/^VmRSS/ {printf "%.1f\n", $2 / 1024}' "/proc/$1/status"; }
percent() { echo "scale=2; 100 * $1 / ($2 * 1000000000)" | bc; } # CPU ns over seconds, as % of a core

# Starts the game on the save folder $1 with its timing lines in $2, in a window of $3 (default the
# measured size); sets game_pid and launch_us. Other variables in the environment pass through.
start_game() {
  local size="${3:-$window_size}"
  # The window opens where the player left it: here, at the size measured.
  mkdir -p "$1/Tavelo/Klondike"
  printf '[window]\nx=0\ny=0\nwidth=%s\nheight=%s\nmaximized=0\n' "${size%x*}" "${size#*x}" \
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
# Each start-up step of a log as "name ms-since-exec" lines.
startup_steps() {
  sed -n 's/^klondike-timing: step \(.*\) at \([0-9]*\) us$/\1|\2/p' "$1" |
    awk -F'|' -v exec_us="$2" '{printf "%s|%.1f\n", $1, ($2 - exec_us) / 1000}'
}
median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
lines() { wc -l <"$1"; }
# CPU ns $1 spread over the game room's frames presented in log $2 from line $3 to line $4: ms a frame.
# On a loaded machine a frame's wall time waits for the processor too; this is what the frames cost.
cpu_per_frame() {
  local n
  n=$(sed -n "$3,$4p" "$2" | grep -c '^klondike-timing: frame [0-9]* room 1 took' || true)
  [ "$n" -gt 0 ] || { echo "no frames"; return; }
  echo "$(echo "scale=2; $1 / $n / 1000000" | bc) ms of CPU a frame over $n frames"
}
# Frame lines of the game room from line $2 (to line $3, default the end): count, median, 99th
# percentile and largest in ms, frames over 16 ms.
frame_stats() {
  local end="${3:-\$}"
  sed -n "$2,${end}p" "$1" | sed -n 's/^klondike-timing: frame [0-9]* room 1 took \([0-9]*\) us.*$/\1/p' | sort -n |
    awk '{a[NR] = $1} END {if (NR == 0) {print "no frames presented"; exit}
         over = 0; for (i = 1; i <= NR; i++) if (a[i] > 16000) over++;
         printf "%d frames, median %.1f ms, 99th percentile %.1f ms, largest %.1f ms, %d over 16 ms\n",
                NR, a[int((NR + 1) / 2)] / 1000, a[int(NR * 0.99 + 0.999)] / 1000, a[NR] / 1000, over}'
}
# The cost of the first frame presented from line $2 on, in ms.
first_frame_ms() {
  tail -n +"$2" "$1" | sed -n 's/^klondike-timing: frame [0-9]* room 1 took \([0-9]*\) us.*$/\1/p' | head -1 |
    awk '{printf "%.1f\n", $1 / 1000}'
}
game_window() { xdotool search --sync --name '^Klondike$' | head -1; }
key() { xdotool key --window "$window" "$1"; }
# A click at a point of the room, for a window of the measured size showing the portrait room of 1536 x 1920.
click_room() {
  local w="${window_size%x*}" h="${window_size#*x}"
  local scale
  scale=$(echo "scale=6; s1 = $w / 1536; s2 = $h / 1920; if (s1 < s2) s1 else s2" | bc)
  local x y
  x=$(echo "($w - 1536 * $scale) / 2 + $1 * $scale" | bc)
  y=$(echo "($h - 1920 * $scale) / 2 + $2 * $scale" | bc)
  xdotool mousemove --window "$window" "${x%.*}" "${y%.*}" click 1
}

echo "renderer: ${KL_RENDERER:-chosen by the program}; display $DISPLAY; window $window_size; $runs launches each"

# ---- Start-up -----------------------------------------------------------------------------------------
# A fresh install shows the language prompt over the table; the first launch closes it (Escape), as a
# player does once, and every later launch shows the table with its saved deal.
fresh=() relaunch=()
for i in $(seq "$runs"); do
  save="$work/save$i"; mkdir -p "$save"
  start_game "$save" "$work/fresh$i.log"; fresh+=("$(startup_ms "$work/fresh$i.log")"); fresh_exec[$i]=$launch_us
  window=$(game_window)
  sleep 0.5; key Escape; sleep 0.5; stop_game
  start_game "$save" "$work/again$i.log"; relaunch+=("$(startup_ms "$work/again$i.log")"); again_exec[$i]=$launch_us
  sleep 0.3; stop_game
done
echo "start-up, exec to the game room's first presented frame (goal <= 68 ms):"
echo "  fresh install (language prompt, no art cache): median $(printf '%s\n' "${fresh[@]}" | median) ms   (all: ${fresh[*]})"
echo "  relaunch (the table):                          median $(printf '%s\n' "${relaunch[@]}" | median) ms   (all: ${relaunch[*]})"
middle=$(printf '%s\n' "${relaunch[@]}" | median)
for i in $(seq "$runs"); do [ "${relaunch[$((i - 1))]}" = "$middle" ] && break; done
echo "  steps of the median relaunch, ms after exec:"
startup_steps "$work/again$i.log" "${again_exec[$i]}" | awk -F'|' '{printf "    %-34s %7.1f\n", $1, $2}'
echo "  steps of its fresh install, ms after exec:"
startup_steps "$work/fresh$i.log" "${fresh_exec[$i]}" | awk -F'|' '{printf "    %-34s %7.1f\n", $1, $2}'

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
  printf '  %-46s median %s ms   (all: %s)\n' "relaunch in main (taken in turn with $THEME):" \
    "$(printf '%s\n' "${main_times[@]}" | median)" "${main_times[*]}"
  printf '  %-46s median %s ms   (all: %s)\n' "relaunch in $THEME:" "$(printf '%s\n' "${theme_times[@]}" | median)" \
    "${theme_times[*]}"
  # At rest as the idle figures below are taken: a relaunch, after the same wait.
  for theme in main "$THEME"; do
    save="$work/theme-$theme-1"
    start_game "$save" "$save.idle.log"; startup_ms "$save.idle.log" >/dev/null
    sleep $((2 + idle_seconds))
    echo "  resident memory at rest, relaunched in $theme: $(rss_mb "$game_pid") MB"
    stop_game
  done
fi

# ---- A fresh install's language window ---------------------------------------------------------------
save="$work/fresh"; mkdir -p "$save"
log="$work/fresh.log"
start_game "$save" "$log"
startup_ms "$log" >/dev/null
window=$(game_window)
sleep 1 # its slide
from=$(( $(lines "$log") + 1 )); c0=$(cpu_ns "$game_pid")
sleep 7
c1=$(cpu_ns "$game_pid"); to=$(lines "$log")
echo "a fresh install's language window:"
echo "  first frame (the game room's first, with the window): $(first_frame_ms "$log" 1) ms (goal <= 16 ms)"
echo "  frames while its stripes drift: $(frame_stats "$log" "$from" "$to") (goal <= 4 ms)"
echo "  CPU while they drift, 7 s: $(percent $((c1 - c0)) 7) % of one core, $(cpu_per_frame $((c1 - c0)) "$log" "$from" "$to")"
echo "  resident memory with it open: $(rss_mb "$game_pid") MB"
sleep 3 # past ten seconds untouched: the stripes rest, the title goes on cycling
c0=$(cpu_ns "$game_pid"); sleep 5; c1=$(cpu_ns "$game_pid")
echo "  CPU at rest after 10 s untouched, 5 s: $(percent $((c1 - c0)) 5) % of one core (goal < 1 %)"
key Escape; sleep 0.5
stop_game

# ---- A table at rest --------------------------------------------------------------------------------
log="$work/play.log"
start_game "$save" "$log"
startup_ms "$log" >/dev/null
window=$(game_window)
sleep 2
c0=$(cpu_ns "$game_pid"); sleep "$idle_seconds"; c1=$(cpu_ns "$game_pid")
echo "a table at rest, $idle_seconds s:"
echo "  CPU $(percent $((c1 - c0)) "$idle_seconds") % of one core (goal <= 0.3 %)"
echo "  resident memory $(rss_mb "$game_pid") MB (goal <= 28 MB)"

# ---- A new deal -------------------------------------------------------------------------------------
from=$(( $(lines "$log") + 1 )); c0=$(cpu_ns "$game_pid")
key n
sleep 3
c1=$(cpu_ns "$game_pid"); to=$(lines "$log")
echo "a new deal's animation (key N):"
echo "  CPU over the 2-s deal: $(echo "scale=3; ($c1 - $c0) / 1000000000" | bc) s (goal <= 0.2 s)"
echo "  frames: $(frame_stats "$log" "$from") (goal: every frame <= 16 ms); $(cpu_per_frame $((c1 - c0)) "$log" "$from" "$to")"

# ---- A window over the running clock -----------------------------------------------------------------
click_room 1304 478 # the stock: the first move starts the clock
sleep 1
from=$(( $(lines "$log") + 1 ))
key 5 # the rate window
sleep 0.5
slide_end=$(lines "$log")
c0=$(cpu_ns "$game_pid"); sleep 8; c1=$(cpu_ns "$game_pid")
drift_end=$(lines "$log")
echo "a window over the running clock (key 5):"
echo "  its first frame: $(first_frame_ms "$log" "$from") ms (goal <= 16 ms)"
echo "  opening slide: $(frame_stats "$log" "$from" "$slide_end") (goal: every frame <= 16 ms)"
echo "  stripes drifting: $(frame_stats "$log" "$((slide_end + 1))" "$drift_end") (goal <= 4 ms)"
echo "  CPU while they drift, 8 s: $(percent $((c1 - c0)) 8) % of one core, $(cpu_per_frame $((c1 - c0)) "$log" "$((slide_end + 1))" "$drift_end")"
sleep 3 # ten seconds untouched: the stripes rest, the clock ticks on under the window
from=$(( $(lines "$log") + 1 )); c0=$(cpu_ns "$game_pid"); sleep "$idle_seconds"; c1=$(cpu_ns "$game_pid")
echo "  at rest, the clock ticking under it, $idle_seconds s: $(percent $((c1 - c0)) "$idle_seconds") % of one core (goal < 1 %); $(frame_stats "$log" "$from")"
key Escape; sleep 0.5

# ---- The king waterfall -----------------------------------------------------------------------------
from=$(( $(lines "$log") + 1 )); c0=$(cpu_ns "$game_pid")
key k
sleep 25 # the end-game window opens over it
c1=$(cpu_ns "$game_pid"); to=$(lines "$log")
echo "the king waterfall (key K) and the end-game window over it, 25 s:"
echo "  frames: $(frame_stats "$log" "$from") (goal: every frame <= 16 ms); $(cpu_per_frame $((c1 - c0)) "$log" "$from" "$to")"
stop_game

# The settings and statistics windows on the table, as a player reaches them.
log="$work/settings.log"
start_game "$save" "$log"
startup_ms "$log" >/dev/null
window=$(game_window)
sleep 2

# ---- The settings and statistics windows -------------------------------------------------------------
# By the mouse as a player does; places as shares of the window's width and height.
w=${window_size%x*} h=${window_size#*x}
at() { xdotool mousemove --window "$window" "$(echo "$w * $1 / 1" | bc)" "$(echo "$h * $2 / 1" | bc)"; }
click() { at "$1" "$2"; xdotool mousedown 1; sleep 0.05; xdotool mouseup 1; }
# A slow drag from one height to another at the window's middle, still for a moment before the release.
drag() {
  at 0.5 "$1"; xdotool mousedown 1
  for i in $(seq 20); do at 0.5 "$(echo "scale=4; $1 + ($2 - $1) * $i / 20" | bc)"; sleep 0.02; done
  sleep 0.2; xdotool mouseup 1
}
click 0.105 0.93
sleep 1
settings_start=$(( $(lines "$log") + 1 ))
for _ in 1 2 3; do drag 0.85 0.35; drag 0.35 0.85; done
echo "the settings and statistics windows:"
echo "  settings list under a drag: $(frame_stats "$log" "$settings_start") (goal <= 4 ms)"
drag 0.85 0.35
sleep 0.5
click 0.768 0.84
sleep 1
stats_start=$(( $(lines "$log") + 1 ))
for _ in 1 2 3; do click 0.79 0.17; sleep 0.5; done
echo "  statistics page changes: $(frame_stats "$log" "$stats_start") (goal <= 4 ms)"
stop_game

# ---- The themes window ---------------------------------------------------------------------------------
# From the bar's themes button: its list dragged to its end and back, resident memory with every tile
# seen, then a purchase (coins from key M) of the first priced theme with its unlock show.
log="$work/themes.log"
start_game "$save" "$log"
startup_ms "$log" >/dev/null
window=$(game_window)
sleep 2
table_rss=$(rss_mb "$game_pid")
key m
click 0.301 0.937
sleep 1
themes_start=$(( $(lines "$log") + 1 ))
for _ in 1 2 3; do drag 0.85 0.35; done
for _ in 1 2 3; do drag 0.35 0.85; done
echo "the themes window:"
echo "  list under a drag: $(frame_stats "$log" "$themes_start") (goal <= 4 ms)"
sleep 1
echo "  resident memory with it open, every tile seen: $(rss_mb "$game_pid") MB (the table: $table_rss MB; goal: within 8 MB)"
click 0.348 0.656 # the first priced theme's tile: its preview
sleep 1
unlock_start=$(( $(lines "$log") + 1 ))
click 0.5 0.70 # its unlock button
sleep 5.5
echo "  unlock show: $(frame_stats "$log" "$unlock_start") (goal <= 4 ms)"
stop_game

# ---- A wide window ----------------------------------------------------------------------------------
log="$work/wide.log"
start_game "$save" "$log" "$wide_size"
startup_ms "$log" >/dev/null
window=$(game_window)
sleep 2
key 5; sleep 0.5
from=$(( $(lines "$log") + 1 )); c0=$(cpu_ns "$game_pid"); sleep 6; c1=$(cpu_ns "$game_pid"); to=$(lines "$log")
echo "a window with its stripes drifting in a window of $wide_size:"
echo "  frames: $(frame_stats "$log" "$from") (goal <= 8 ms)"
echo "  CPU, 6 s: $(percent $((c1 - c0)) 6) % of one core, $(cpu_per_frame $((c1 - c0)) "$log" "$from" "$to")"
stop_game

# ---- The release check: headless ---------------------------------------------------------------------
headless() { SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy start_game "$@"; }
save="$work/headless"; mkdir -p "$save"
headless "$save" "$work/headless-fresh.log"
startup_ms "$work/headless-fresh.log" >/dev/null
c0=$(cpu_ns "$game_pid"); sleep 9; c1=$(cpu_ns "$game_pid")
stop_game
echo "headless (SDL_VIDEODRIVER=dummy):"
echo "  fresh install, the language window animating, 9 s: $(percent $((c1 - c0)) 9) % of one core (goal <= 25 %)"
# The folder whose language prompt was closed once, above: its deal on screen.
cp -a "$work/fresh" "$work/headless-table"
headless "$work/headless-table" "$work/headless-table.log"
startup_ms "$work/headless-table.log" >/dev/null
sleep 2
c0=$(cpu_ns "$game_pid"); sleep "$idle_seconds"; c1=$(cpu_ns "$game_pid")
echo "  a deal at rest, $idle_seconds s: $(percent $((c1 - c0)) "$idle_seconds") % of one core (goal <= 0.3 %)"
stop_game
