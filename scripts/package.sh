#!/usr/bin/env bash
# Builds the Debian package (cpack -G DEB) and proves it.
#
#   scripts/package.sh            the package's fields and files, its desktop
#                                 entry and manual page, and a start of the
#                                 program through the desktop entry's Exec line
#                                 under Xvfb, from the package unpacked into a
#                                 throwaway folder (about half a minute)
#   scripts/package.sh --system   also installs it on this machine with
#                                 apt-get (root), starts it the same way, shows
#                                 `man tolvane-render`, and removes it again
#   scripts/package.sh --fresh    also makes a fresh Debian 12 root with
#                                 mmdebstrap, installs the package there with
#                                 apt-get (without recommended packages) and
#                                 starts it there (several minutes, network)
#   --no-build                    uses the build as it is (for ctest)
#
# The package is left in $TOLVANE_BUILD_DIR/package (default build/package).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${TOLVANE_BUILD_DIR:-$here/build}
system=0 fresh=0 rebuild=1
for a in "$@"; do
  case $a in
    --system) system=1 ;;
    --fresh) fresh=1 ;;
    --no-build) rebuild=0 ;;
    *) echo "usage: $0 [--system] [--fresh] [--no-build]" >&2; exit 2 ;;
  esac
done
if [ "$rebuild" = 1 ]; then
  "$here/scripts/install-deps.sh"
  "$here/scripts/build.sh" >/dev/null
fi

work=$(mktemp -d)
cleanup() {
  local m
  for m in "${mounts[@]}"; do umount -l "$m" 2>/dev/null || true; done
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
mounts=()
trap cleanup EXIT
fail() { echo "package: FAILED: $*" >&2; exit 1; }
ok() { echo "package: ok: $*"; }

# The package.
rm -rf "$build/package"
cpack -G DEB -B "$build/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$build"/package/tolvane_*_*.deb)
ok "built $(basename "$deb")"

# Its fields: the Qt libraries the programs link, and what they load by name.
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libc6 libstdc++6 \
  fonts-ipafont-gothic fonts-dejavu-core; do
  grep -q "\b$p\b" <<<"$depends" || fail "Depends lacks $p: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = tolvane ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture"
ok "Depends: $depends"

# Its files.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"
for f in /usr/bin/tolvane /usr/bin/tolvane-render /usr/bin/tolvane-launcher \
  /usr/share/tolvane/tolvaneman.htm /usr/share/tolvane/Option.dat \
  /usr/share/man/man1/tolvane-render.1.gz /usr/share/applications/tolvane.desktop \
  /usr/share/icons/hicolor/scalable/apps/tolvane.svg \
  /usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/tolvane.png; do
  grep -qx "$f" "$work/files" || fail "the package lacks $f"
done
grep -q '^/usr/share/tolvane/manual/.*\.png$' "$work/files" || fail "no manual pictures"
ok "$(grep -c '[^/]$' "$work/files") files where a desktop looks for them"

# Unpacked into a throwaway root: desktop entry, manual page, a start.
root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/tolvane.desktop" ||
  fail "desktop-file-validate"
ok "desktop-file-validate"
MANWIDTH=80 man -l "$root/usr/share/man/man1/tolvane-render.1.gz" 2>/dev/null |
  grep -q 'tolvane-render - draw a picture of Tolvane' || fail "man -l tolvane-render.1.gz"
ok "manual page"

exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/tolvane.desktop")
exec_line=${exec_line//%[fFuUick]/}

# Starts the desktop entry's Exec line (PATH as the desktop has it) with a new
# home under Xvfb: the window "Tolvane" must come up with its 624-pixel-wide
# drawing area (not only a message box), and the program must run in
# ~/Tolvane with the default options there.
# $1: how to run a command in the target system, $2: that system's root.
start_from_menu() {
  local run_in=$1 target=$2
  local home=/tmp/tolvane-package-home
  rm -rf "$target$home" "$target/tmp/tolvane-package.pid"
  mkdir -p "$target$home"
  $run_in env HOME="$home" DISPLAY="$display" sh -c \
    "$exec_line >/tmp/tolvane-package.log 2>&1 & echo \$! >/tmp/tolvane-package.pid"
  local pid="" windows=""
  for _ in $(seq 100); do
    pid=$(cat "$target/tmp/tolvane-package.pid" 2>/dev/null || true)
    windows=$(xwininfo -display "$display" -root -tree 2>/dev/null | grep '"Tolvane"' || true)
    grep -q ' 624x' <<<"$windows" && break
    sleep 0.1
  done
  sleep 2 # and it keeps running
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null ||
    fail "'$exec_line' ended: $(cat "$target/tmp/tolvane-package.log" 2>/dev/null)"
  local exe cwd
  exe=$(readlink "/proc/$pid/exe") cwd=$(readlink "/proc/$pid/cwd")
  kill "$pid"
  grep -q ' 624x' <<<"$windows" || fail "no Tolvane window came up: $windows"
  [ "${exe##*/}" = tolvane ] || fail "'$exec_line' runs $exe, not tolvane"
  [ "$cwd" = "$target$home/Tolvane" ] || fail "tolvane runs in $cwd, not ~/Tolvane"
  cmp -s "$target$home/Tolvane/Option.dat" "$root/usr/share/tolvane/Option.dat" ||
    fail "no default Option.dat in ~/Tolvane"
  rm -rf "$target$home"
}

# One X server for every start.
for n in $(seq 90 120); do [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break; done
display=":$n"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done

start_from_menu "env PATH=$root/usr/bin:$PATH" ""
ok "started from the unpacked package through '$exec_line'"

if [ "$system" = 1 ]; then
  [ "$(id -u)" = 0 ] || fail "--system needs root"
  ! dpkg-query -W tolvane >/dev/null 2>&1 || fail "tolvane is installed already; remove it first"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fail "apt-get install"; }
  ok "apt-get install $(basename "$deb")"
  start_from_menu "env" ""
  ok "started through the installed desktop entry's '$exec_line'"
  man tolvane-render 2>/dev/null | grep -q 'tolvane-render - draw a picture of Tolvane' ||
    fail "man tolvane-render"
  ok "man tolvane-render"
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq tolvane >/dev/null 2>&1 ||
    fail "apt-get remove"
  [ ! -e /usr/bin/tolvane ] || fail "apt-get remove left /usr/bin/tolvane"
  ok "apt-get remove tolvane"
fi

if [ "$fresh" = 1 ]; then
  [ "$(id -u)" = 0 ] || fail "--fresh needs root"
  command -v mmdebstrap >/dev/null ||
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends mmdebstrap >/dev/null
  fresh_root="$work/debian12"
  mmdebstrap --variant=apt --mode=root bookworm "$fresh_root" \
    "deb http://deb.debian.org/debian bookworm main" \
    "deb http://deb.debian.org/debian bookworm-updates main" \
    "deb http://deb.debian.org/debian-security bookworm-security main" >"$work/mmdebstrap.log" 2>&1 ||
    { tail -20 "$work/mmdebstrap.log" >&2; fail "mmdebstrap"; }
  ok "fresh Debian $(cat "$fresh_root/etc/debian_version") root"
  for m in proc dev tmp/.X11-unix; do
    mkdir -p "$fresh_root/$m"
    case $m in proc) mount -t proc proc "$fresh_root/proc" ;; *) mount --bind "/$m" "$fresh_root/$m" ;; esac
    mounts=("$fresh_root/$m" "${mounts[@]}")
  done
  cp /etc/resolv.conf "$fresh_root/etc/resolv.conf"
  cp "$deb" "$fresh_root/tmp/"
  in_root="chroot $fresh_root"
  $in_root apt-get update -qq >/dev/null
  $in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "/tmp/$(basename "$deb")" >"$work/apt-fresh.log" 2>&1 ||
    { tail -30 "$work/apt-fresh.log" >&2; fail "apt-get install in the fresh root"; }
  ok "apt-get install --no-install-recommends ./$(basename "$deb") in the fresh root"
  start_from_menu "$in_root" "$fresh_root"
  ok "started in the fresh root through '$exec_line'"
  $in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends man-db \
    >/dev/null 2>&1
  $in_root man tolvane-render 2>/dev/null | grep -q 'tolvane-render - draw a picture of Tolvane' ||
    fail "man tolvane-render in the fresh root"
  ok "man tolvane-render in the fresh root"
fi
echo "package: all checks passed"
