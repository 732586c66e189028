#!/usr/bin/env bash
# Runs a command on the X display in $DISPLAY under openbox: the window tests
# of full screen and of the title bar's buttons need a window manager.
set -u
ob=
for attempt in 1 2 3 4 5; do
  openbox --sm-disable >/dev/null 2>&1 &
  ob=$!
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break 2
    kill -0 "$ob" 2>/dev/null || break
    sleep 0.1
  done
  kill "$ob" 2>/dev/null
  wait "$ob" 2>/dev/null
  ob=
  sleep 0.5
done
[ -n "$ob" ] || { echo "with_wm.sh: openbox did not come up on $DISPLAY" >&2; exit 1; }
"$@"
rc=$?
kill "$ob" 2>/dev/null
wait "$ob" 2>/dev/null
exit "$rc"
