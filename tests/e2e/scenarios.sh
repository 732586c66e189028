#!/usr/bin/env bash
# The real program from outside: each scenario starts `tolvane` as a process
# of its own in a fresh working folder, with its own HOME and settings, on its
# own Xvfb display with a window manager (openbox), drives it only with keys
# and typed text through xdotool, and checks what a person sees: files
# written, window titles, message boxes, the process's exit.
#
#   tests/e2e/scenarios.sh [NAME...]     all scenarios, or the named ones
#
# Programs: $TOLVANE_EXE, $TOLVANE_RENDER_EXE and $TOLVANE_BOX_EXE (the
# reference message box, tests/e2e/message_box.cpp); by default those of
# ./build. A failed scenario prints the windows it saw, the program's
# output, and keeps its folder (with a screenshot, screen.xwd: `xwud -in`).
set -euo pipefail
shopt -s inherit_errexit

here=$(cd "$(dirname "$0")/../.." && pwd)
build=${TOLVANE_BUILD_DIR:-$here/build}
tolvane=${TOLVANE_EXE:-$build/tolvane}
render=${TOLVANE_RENDER_EXE:-$build/tolvane-render}
refbox=${TOLVANE_BOX_EXE:-$build/tests/e2e_message_box}
for p in "$tolvane" "$render" "$refbox"; do
  [ -x "$p" ] || { echo "scenarios: $p is not built" >&2; exit 1; }
done
for t in Xvfb openbox xdotool xprop xwininfo xwd xclip cmp od; do
  command -v "$t" >/dev/null || { echo "scenarios: $t is missing (scripts/install-deps.sh)" >&2; exit 1; }
done

# The options file a person's working folder holds (scripts/run.sh).
default_options=$'20,12,40,0.05\r\n0.001,0.0005,0.5,250,185,180\r\n"/usr/bin/xdg-open"\r\n'
# The desktop entry the window's class must match.
desktop_entry=$(cd "$(dirname "$0")/../.." && pwd)/desktop/org.tolvane.tolvane.desktop

# Seconds to wait for anything a person would see at once: a bound against a
# hang, generous so that a loaded machine (a Qt program starting while two
# builds run) passes. Every wait ends as soon as what it waits for is there.
patience=60

# --- processes ---------------------------------------------------------------

started=()  # every process this script started, by id
app=""      # the tolvane process of the scenario
xvfb=""     # its X server
dir=""      # the scenario's folder

stop_all() {
  local i pid
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    pid=${started[i]}
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${started[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    if kill -0 "$pid" 2>/dev/null; then kill -9 "$pid" 2>/dev/null || true; fi
    wait "$pid" 2>/dev/null || true
  done
  started=()
  app=""
}
trap stop_all EXIT

# Stops one process of ours.
stop() {
  kill "$1" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || break; sleep 0.05; done
  if kill -0 "$1" 2>/dev/null; then kill -9 "$1" 2>/dev/null || true; fi
  wait "$1" 2>/dev/null || true
  forget "$1"
}

# A process that has ended and been waited for is no longer ours to stop.
forget() {
  local keep=() pid
  for pid in "${started[@]}"; do [ "$pid" = "$1" ] || keep+=("$pid"); done
  started=("${keep[@]}")
}

# An X server of the scenario's own and a window manager on it. The display
# number is drawn from a range that desktops and xvfb-run -a (99 up) leave
# alone, so that nothing else on this machine talks to it; the server writes
# the number once it is ready, or ends when another took the number first.
# A display that does not come up with its window manager is given up for
# another (a few times).
start_display() {
  local n x wm
  for _ in $(seq 5); do
    n=$((200 + RANDOM % 800))
    if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then continue; fi
    : >"$dir/display"
    Xvfb ":$n" -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp \
      3>"$dir/display" >>"$dir/xvfb.log" 2>&1 &
    x=$!
    started+=("$x")
    for _ in $(seq $((patience * 20))); do
      [ -s "$dir/display" ] && break
      kill -0 "$x" 2>/dev/null || break
      sleep 0.05
    done
    if [ -s "$dir/display" ] && kill -0 "$x" 2>/dev/null; then
      export DISPLAY=":$n"
      openbox --sm-disable >>"$dir/openbox.log" 2>&1 &
      wm=$!
      started+=("$wm")
      for _ in $(seq $((patience * 20))); do
        if [[ "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null || true)" == *"window id"* ]]; then
          xvfb=$x
          return
        fi
        kill -0 "$wm" 2>/dev/null || break
        sleep 0.05
      done
      echo "display :$n: openbox did not come up" >>"$dir/display.log"
      stop "$wm"
    else
      echo "display :$n: Xvfb did not come up" >>"$dir/display.log"
    fi
    stop "$x"
  done
  fail "no display with a window manager: $(cat "$dir/display.log")"
}

# Starts tolvane in the scenario's working folder.
start_app() {
  (cd "$dir/work" && exec "$tolvane") >>"$dir/tolvane.out" 2>>"$dir/tolvane.err" &
  app=$!
  started+=("$app")
}

# --- what a person sees ------------------------------------------------------

# Visible windows of the program with exactly this title, one id a line.
windows_titled() {
  local w
  for w in $(xdotool search --all --onlyvisible --pid "$app" --name . 2>/dev/null || true); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null || true)" = "$1" ] && echo "$w"
  done
  return 0
}

# Waits for a window titled $1; prints its id.
wait_window() {
  local w
  for _ in $(seq $((patience * 20))); do
    w=$(windows_titled "$1" | head -n 1)
    [ -n "$w" ] && { echo "$w"; return; }
    sleep 0.05
  done
  fail "no window \"$1\" came up"
}

# Waits until window $1 is closed (unmapped or destroyed).
wait_closed() {
  for _ in $(seq $((patience * 20))); do
    [[ "$(xwininfo -id "$1" 2>/dev/null || true)" == *IsViewable* ]] || return 0
    sleep 0.05
  done
  fail "the window \"$(xdotool getwindowname "$1" 2>/dev/null || true)\" stayed open"
}

# Waits until window $1 has the keyboard; a main window is asked for it again
# now and then (a closing dialog may hand the focus back late).
wait_active() {
  local w=$1 ask=${2:-}
  for i in $(seq $((patience * 20))); do
    [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$w" ] && return
    if [ -n "$ask" ] && ((i % 10 == 0)); then xdotool windowactivate "$w" 2>/dev/null || true; fi
    sleep 0.05
  done
  fail "window $w ($(xdotool getwindowname "$w" 2>/dev/null || true)) never got the keyboard"
}

wait_title() {
  for _ in $(seq $((patience * 20))); do
    [ "$(xdotool getwindowname "$1" 2>/dev/null || true)" = "$2" ] && return
    sleep 0.05
  done
  fail "the title of window $1 never became \"$2\""
}

keys() { xdotool key --delay 40 "$@"; }
typed() { xdotool type --delay 40 -- "$1"; }

# The focused text box's text, as copying it shows (a leading blank included).
field_text() {
  keys ctrl+a ctrl+c
  local text=""
  for _ in $(seq 40); do
    text=$(xclip -o -selection clipboard 2>/dev/null || true)
    [ -n "$text" ] && break
    sleep 0.05
  done
  printf '%s' "$text"
}

# A window's pixels, its width and height first (xwd without its header,
# which holds the window's name and place).
pixels() {
  local raw="$dir/shot.xwd" header off
  xwd -silent -id "$1" -out "$raw" 2>/dev/null || return 1
  read -r -a header <<<"$(od -An -v -tu4 --endian=big -N100 "$raw" | tr -s ' \n' ' ')"
  # header_size, and 12 bytes per colour entry after it; width and height.
  off=$((header[0] + header[19] * 12))
  { echo "${header[4]}x${header[5]}"; tail -c +$((off + 1)) "$raw"; } >"$2"
}

# Writes to $1 the pixels of a message box titled $2 that says $3, as
# e2e_message_box shows it on this display.
reference_box() {
  local out=$1 title=$2 text=$3 pid w
  "$refbox" "$title" "$text" >>"$dir/refbox.log" 2>&1 &
  pid=$!
  started+=("$pid")
  w=""
  for _ in $(seq $((patience * 20))); do
    w=$(xdotool search --all --onlyvisible --pid "$pid" --name . 2>/dev/null | head -n 1 || true)
    [ -n "$w" ] && [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$w" ] && break
    sleep 0.05
  done
  [ -n "$w" ] || fail "the reference box did not come up"
  # Painted once two shots 100 ms apart agree.
  pixels "$w" "$out.a"
  for _ in $(seq 50); do
    sleep 0.1
    pixels "$w" "$out"
    cmp -s "$out" "$out.a" && break
    mv "$out" "$out.a"
  done
  rm -f "$out.a"
  keys Return
  for _ in $(seq $((patience * 20))); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$pid" 2>/dev/null && fail "the reference box did not close"
  wait "$pid" || true
  forget "$pid"
}

# Checks that the program's message box $1 says $3 (title $2): it looks the
# same as the reference box made beforehand in $4.
box_says() {
  local w=$1 ref=$4
  for _ in $(seq $((patience * 10))); do
    pixels "$w" "$dir/box.shot" && cmp -s "$dir/box.shot" "$ref" && return
    sleep 0.1
  done
  fail "the message box \"$2\" does not say \"$3\" (its pixels: $dir/box.shot, expected: $ref)"
}

# A BMP's width and height, as WxH.
bmp_size() {
  local wh
  read -r -a wh <<<"$(od -An -tu4 --endian=little -j18 -N8 "$1")"
  echo "${wh[0]}x${wh[1]}"
}

wait_file() {
  for _ in $(seq $((patience * 20))); do
    [ -s "$1" ] && return
    sleep 0.05
  done
  fail "$1 was not written"
}

# The renderer's picture: $1 the output, $2 the folder it runs in, then the
# command and its options.
rendered() {
  local out=$1 where=$2
  shift 2
  (cd "$where" && "$render" "$@" --out "$out") >>"$dir/render.log" 2>&1 ||
    fail "tolvane-render $* failed: $(tail -n 5 "$dir/render.log")"
}

# --- the program's own steps -------------------------------------------------

main_window() {
  local w
  w=$(wait_window Tolvane)
  wait_active "$w" ask
  echo "$w"
}

# Presses a main-window shortcut until the window titled $3 comes up: a key
# that arrives while a picture is still being drawn is ignored by the
# program, as the same key pressed by a person would be.
open_with() {
  local main=$1 key=$2 title=$3 w
  for _ in 1 2 3; do
    wait_active "$main" ask
    keys "$key"
    for _ in $(seq 60); do
      w=$(windows_titled "$title" | grep -vw "$main" | head -n 1 || true)
      [ -n "$w" ] && { echo "$w"; return; }
      sleep 0.05
    done
  done
  fail "$key brought no window \"$title\""
}

# File > Save Window Image to File (Ctrl+S): the prompt says the proposed
# name, OK; then "Save As" opens on its name box with the proposed name
# selected: type over it and Enter.
save_as() {
  local main=$1 name=$2 proposed=$3 prompt box chooser
  prompt="Save graphic image as bitmap(.bmp) file."$'\n'"Default name is [$proposed]."
  reference_box "$dir/prompt.ref" Tolvane "$prompt"
  box=$(open_with "$main" ctrl+s Tolvane)
  wait_active "$box"
  box_says "$box" Tolvane "$prompt" "$dir/prompt.ref"
  keys Return
  chooser=$(wait_window "Save As")
  wait_active "$chooser"
  typed "$name"
  keys Return
  wait_closed "$chooser"
  wait_file "$dir/work/$name"
}

# Answers the open parameter dialog: each value typed over its field in
# turn (Tab moves on), then Enter.
answer_dialog() {
  local v
  for v in "$@"; do
    keys ctrl+a
    typed "$v"
    keys Tab
  done
  keys Return
}

# --- scenarios ---------------------------------------------------------------

fail() {
  # Said once, also when the failure passes up through a command substitution.
  if [ -n "$dir" ]; then
    [ -e "$dir/failed" ] && exit 1
    : >"$dir/failed"
  fi
  echo "FAILED ($scenario): $*" >&2
  if [ -n "${DISPLAY:-}" ]; then
    echo "-- windows on $DISPLAY:" >&2
    local w
    for w in $(xdotool search --onlyvisible --name . 2>/dev/null || true); do
      echo "   $w \"$(xdotool getwindowname "$w" 2>/dev/null)\" $(xwininfo -id "$w" 2>/dev/null |
        awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
             /Width:/{w=$NF} /Height:/{h=$NF} END{print w "x" h "+" x "+" y}')" >&2
    done
    echo "   active: $(xdotool getactivewindow 2>/dev/null || echo none)" >&2
    xwd -silent -root -out "$dir/screen.xwd" 2>/dev/null && echo "-- screenshot: $dir/screen.xwd" >&2
    [ -z "$xvfb" ] || kill -0 "$xvfb" 2>/dev/null || echo "-- the display's Xvfb has ended" >&2
  fi
  local f
  for f in tolvane.err tolvane.out render.log display.log xvfb.log openbox.log refbox.log; do
    [ -s "$dir/$f" ] && { echo "-- $f:" >&2; tail -n 20 "$dir/$f" >&2; }
  done
  echo "-- kept: $dir" >&2
  exit 1
}

# A fresh working folder, home and settings: pictures are drawn at once.
setup() {
  dir=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-e2e.XXXXXX")
  mkdir -p "$dir/work" "$dir/home" "$dir/config/Tolvane" "$dir/runtime" "$dir/ref"
  chmod 700 "$dir/runtime"
  printf '[General]\npace=0\n' >"$dir/config/Tolvane/Tolvane.conf"
  export HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" XDG_RUNTIME_DIR="$dir/runtime"
  export QT_QPA_PLATFORM=xcb
  unset SESSION_MANAGER
  if [ "${1:-}" != no-options ]; then
    printf '%s' "$default_options" >"$dir/work/Option.dat"
    printf '%s' "$default_options" >"$dir/ref/Option.dat"
  fi
  start_display
  xdotool mousemove 0 0 # no pointer over a button changes how it looks
}

# A saved picture equals the renderer's of the same command at the saved
# picture's size; prints that size.
same_as_renderer() {
  local saved=$1 size
  shift
  size=$(bmp_size "$saved")
  rendered "$dir/ref/expected.bmp" "$dir/ref" "$@" --size "$size"
  cmp "$saved" "$dir/ref/expected.bmp" >/dev/null ||
    fail "$saved is not what tolvane-render $* --size $size draws ($dir/ref/expected.bmp)"
  echo "$size"
}

# 1. Trajectry > Rest Source with the dialog's presets, saved through the
# file chooser: the same file as the renderer's, as wide as the window.
scenario_save_matches_renderer() {
  setup
  start_app
  local main dialog size width
  main=$(main_window)
  dialog=$(open_with "$main" ctrl+r "Parameter Input")
  wait_active "$dialog"
  keys Return
  wait_closed "$dialog"
  save_as "$main" first.bmp restsrce.bmp
  size=$(same_as_renderer "$dir/work/first.bmp" rest-source)
  width=$(xwininfo -id "$main" | awk '/Width:/{print $NF}')
  [ "${size%x*}" = "$width" ] || fail "the saved picture is $size, the window $width wide"
}

# 2. Values typed into the dialog (x0, y0, angular velocity, node number,
# plotting radius) give the renderer's picture for the same values, not the
# default one.
scenario_typed_values_change_picture() {
  setup
  start_app
  local main dialog size
  main=$(main_window)
  dialog=$(open_with "$main" ctrl+r "Parameter Input")
  wait_active "$dialog"
  answer_dialog -40 30 8 3 200
  wait_closed "$dialog"
  save_as "$main" typed.bmp restsrce.bmp
  size=$(same_as_renderer "$dir/work/typed.bmp" rest-source \
    --set x0=-40 --set y0=30 --set omega=8 --set knode=3 --set rmax=200)
  rendered "$dir/ref/default.bmp" "$dir/ref" rest-source --size "$size"
  ! cmp -s "$dir/work/typed.bmp" "$dir/ref/default.bmp" ||
    fail "the typed values drew the default picture"
}

# 3. Tools > Option: a new light velocity is written to Option.dat; after a
# restart the dialog shows it and the pictures use it.
scenario_options_round_trip() {
  setup
  start_app
  local main dialog shown size
  main=$(main_window)
  dialog=$(open_with "$main" ctrl+o "ｵﾌﾟｼｮﾝ")
  wait_active "$dialog"
  # It opens in the light velocity, its text selected: typing replaces it;
  # then three more boxes of the page and OK.
  shown=$(field_text)
  [ "$shown" = " 20" ] || fail "the options dialog shows the light velocity \"$shown\", not \" 20\""
  typed 25
  keys Tab Tab Tab Tab Return
  wait_closed "$dialog"
  printf '%s' "${default_options/#20,/25,}" >"$dir/expected-options"
  for _ in $(seq 40); do cmp -s "$dir/work/Option.dat" "$dir/expected-options" && break; sleep 0.05; done
  cmp "$dir/work/Option.dat" "$dir/expected-options" >/dev/null ||
    fail "Option.dat holds $(od -c "$dir/work/Option.dat" | head -n 3)"
  quit_app "$main"

  start_app
  main=$(main_window)
  dialog=$(open_with "$main" ctrl+o "ｵﾌﾟｼｮﾝ")
  wait_active "$dialog"
  shown=$(field_text)
  [ "$shown" = " 25" ] || fail "after a restart the dialog shows \"$shown\", not \" 25\""
  keys Escape
  wait_closed "$dialog"
  dialog=$(open_with "$main" ctrl+r "Parameter Input")
  wait_active "$dialog"
  keys Return
  wait_closed "$dialog"
  save_as "$main" light.bmp restsrce.bmp
  cp "$dir/work/Option.dat" "$dir/ref/changed.dat"
  size=$(same_as_renderer "$dir/work/light.bmp" rest-source --options changed.dat)
  rendered "$dir/ref/default.bmp" "$dir/ref" rest-source --size "$size"
  ! cmp -s "$dir/work/light.bmp" "$dir/ref/default.bmp" ||
    fail "the picture did not change with the light velocity"
}

# Starts a picture that would run to the program's step bound: one node that
# never turns. Space pauses it, and the title says so: it is in progress.
start_long_run_and_pause() {
  local main=$1 dialog
  dialog=$(open_with "$main" ctrl+r "Parameter Input")
  wait_active "$dialog"
  answer_dialog 0 0 0 1
  wait_closed "$dialog"
  wait_active "$main" ask
  keys space
  wait_title "$main" "Tolvane - Paused"
}

# Ctrl+Q, and the process ends by itself with status 0.
quit_app() {
  local main=$1 status=""
  wait_active "$main" ask
  keys ctrl+q
  for _ in $(seq $((patience * 20))); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$app" 2>/dev/null && fail "Ctrl+Q did not end the program"
  wait "$app" && status=0 || status=$?
  forget "$app"
  [ "$status" = 0 ] || fail "the program ended with status $status"
}

# 4. Escape stops a picture in progress; the spin chart afterwards is the
# renderer's.
scenario_escape_stops_long_run() {
  setup
  start_app
  local main
  main=$(main_window)
  start_long_run_and_pause "$main"
  keys Escape
  wait_title "$main" Tolvane
  # Stopped by the key, not by the step bound: no message came.
  [ "$(xdotool search --all --onlyvisible --pid "$app" --name . | wc -l)" = 1 ] ||
    fail "a window besides the main window is open after Escape"
  save_spin_chart "$main"
}

# L.P.Dist. > Spin Distribution (Ctrl+H), saved: the renderer's picture.
save_spin_chart() {
  local main=$1
  wait_active "$main" ask
  keys ctrl+h
  save_as "$main" spin.bmp spindist.bmp
  same_as_renderer "$dir/work/spin.bmp" spin-distribution >/dev/null
}

# 5. Started without Option.dat: the message comes before the window; after
# OK the program runs with its built-in values and writes no options file.
scenario_missing_options_message() {
  setup no-options
  reference_box "$dir/missing.ref" Tolvane "Option Data file not find."
  start_app
  local box main
  box=$(wait_window Tolvane)
  wait_active "$box"
  [ "$(windows_titled Tolvane | wc -l)" = 1 ] || fail "the main window came before the message"
  box_says "$box" Tolvane "Option Data file not find." "$dir/missing.ref"
  keys Return
  wait_closed "$box"
  main=$(main_window)
  save_spin_chart "$main"
  [ ! -e "$dir/work/Option.dat" ] || fail "the program wrote an Option.dat of its own"
}

# 6. Ctrl+Q in the middle of a picture ends the program at once, status 0,
# and leaves no process of it behind.
scenario_quit_ends_program() {
  setup
  start_app
  local main pid
  main=$(main_window)
  start_long_run_and_pause "$main"
  quit_app "$main"
  for pid in /proc/[0-9]*; do
    [ "$(readlink "$pid/cwd" 2>/dev/null || true)" = "$dir/work" ] &&
      fail "process ${pid#/proc/} ($(cat "$pid/comm" 2>/dev/null)) is still running in the working folder"
  done
  [ -z "$(xdotool search --onlyvisible --name . 2>/dev/null || true)" ] ||
    fail "windows are left on the display"
}

# 7. The window is known to the desktop by its class, which the desktop
# entry names; it comes back where it was left, with the parameter panel.
scenario_desktop_identity_and_place() {
  setup
  start_app
  local main class wanted place size
  main=$(main_window)
  class=$(xprop -id "$main" WM_CLASS)
  wanted=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
  [ -n "$wanted" ] || fail "the desktop entry names no StartupWMClass"
  [ "$class" = "WM_CLASS(STRING) = \"tolvane\", \"$wanted\"" ] ||
    fail "the window's class is $class, the desktop entry says $wanted"
  xdotool windowmove "$main" 140 90
  local alone
  alone=$(xdotool getwindowgeometry "$main" | sed -n 's/^ *Geometry: //p')
  keys F9
  for _ in $(seq $((patience * 20))); do
    size=$(xdotool getwindowgeometry "$main" | sed -n 's/^ *Geometry: //p')
    [ "$size" != "$alone" ] && break
    sleep 0.05
  done
  [ "$size" != "$alone" ] || fail "F9 did not show the panel"
  place=$(xdotool getwindowgeometry "$main" | sed -n 's/^ *Position: \([0-9]*,[0-9]*\).*/\1/p')
  quit_app "$main"
  start_app
  main=$(main_window)
  local now=""
  for _ in $(seq $((patience * 20))); do
    now=$(xdotool getwindowgeometry "$main" | sed -n 's/^ *Geometry: //p')
    [ "$now" = "$size" ] && break
    sleep 0.05
  done
  [ "$now" = "$size" ] || fail "the window came back $now, not $size with its panel"
  now=$(xdotool getwindowgeometry "$main" | sed -n 's/^ *Position: \([0-9]*,[0-9]*\).*/\1/p')
  [ "$now" = "$place" ] || fail "the window came back at $now, not at $place"
  quit_app "$main"
}

all=(save_matches_renderer typed_values_change_picture options_round_trip
  escape_stops_long_run missing_options_message quit_ends_program
  desktop_identity_and_place)
chosen=("$@")
[ ${#chosen[@]} -gt 0 ] || chosen=("${all[@]}")
for scenario in "${chosen[@]}"; do
  declare -F "scenario_$scenario" >/dev/null || { echo "unknown scenario: $scenario" >&2; exit 2; }
done

runner=""
trap '[ -n "$runner" ] && kill -TERM "$runner" 2>/dev/null && wait "$runner"; exit 143' TERM INT
total=$(date +%s%N)
failed=()
for scenario in "${chosen[@]}"; do
  began=$(date +%s%N)
  # Each scenario in a shell of its own, which stops what it started however
  # it ends; stopping this script stops it too.
  (
    set -eE
    trap stop_all EXIT
    trap 'echo "interrupted ($scenario); kept: $dir" >&2; exit 143' TERM
    trap 'fail "\"$BASH_COMMAND\" failed (line $LINENO)"' ERR
    "scenario_$scenario"
    stop_all
    rm -rf "$dir"
  ) &
  runner=$!
  wait "$runner" && rc=0 || rc=$?
  runner=""
  ms=$((($(date +%s%N) - began) / 1000000))
  if [ "$rc" = 0 ]; then
    printf 'ok      %-30s %3d.%d s\n' "$scenario" $((ms / 1000)) $((ms % 1000 / 100))
  else
    printf 'FAILED  %-30s %3d.%d s\n' "$scenario" $((ms / 1000)) $((ms % 1000 / 100))
    failed+=("$scenario")
  fi
done
ms=$((($(date +%s%N) - total) / 1000000))
echo "${#chosen[@]} scenarios, ${#failed[@]} failed, $((ms / 1000)).$((ms % 1000 / 100)) s"
[ ${#failed[@]} -eq 0 ]
