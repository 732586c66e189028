#!/usr/bin/env bash
# Builds the Debian package (cpack -G DEB) and proves it.
#
#   scripts/package.sh            both packages (tolvane, and python3-tolvane,
#                                 the Python module): their fields and files; lintian
#                                 --pedantic (no error, no warning), the
#                                 AppStream metadata, the desktop entry and the
#                                 manual pages; from the package unpacked into a
#                                 throwaway folder: tolvane --version without a
#                                 display, tolvane-render in an empty folder
#                                 (the default picture; a refused run exits 3),
#                                 the Python module's picture from Debian's python3,
#                                 and starts of the program through the desktop
#                                 entry's Exec line and as `tolvane` under Xvfb
#                                 (about a minute)
#   scripts/package.sh --system   also installs it on this machine with
#                                 apt-get (root), runs the same there, shows
#                                 the manual pages, and removes it again
#   scripts/package.sh --fresh    also makes a fresh Debian 12 root with
#                                 mmdebstrap, installs the package there with
#                                 apt-get (without recommended packages): tolvane
#                                 alone, which must bring no Python, then
#                                 python3-tolvane; runs the same there and
#                                 removes them (several
#                                 minutes, network)
#   scripts/package.sh --twice    only builds the package twice, in two new
#                                 build folders ($TOLVANE_BUILD_DIR/twice-a and
#                                 twice-b/again, without the tests and the
#                                 benchmark), and compares the two: the same
#                                 SHA-256, or the differences (diffoscope when
#                                 it is installed, else the members that
#                                 differ) and exit status 1
#   --no-build                    uses the build as it is (for ctest)
#
# The package is reproducible: built from the same sources, it has the same
# bytes in any folder and at any time. Its files' times, and the date of the
# manual pages built here, are SOURCE_DATE_EPOCH: when it is not set, the
# time of the last commit, or without git the release date of CMakeLists.txt.
#
# The package is left in $TOLVANE_BUILD_DIR/package (default build/package).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${TOLVANE_BUILD_DIR:-$here/build}
system=0 fresh=0 rebuild=1 twice=0
for a in "$@"; do
  case $a in
    --system) system=1 ;;
    --fresh) fresh=1 ;;
    --no-build) rebuild=0 ;;
    --twice) twice=1 ;;
    *) echo "usage: $0 [--system] [--fresh] [--no-build] [--twice]" >&2; exit 2 ;;
  esac
done

if [ -z "${SOURCE_DATE_EPOCH:-}" ] && command -v git >/dev/null; then
  SOURCE_DATE_EPOCH=$(git -C "$here" log -1 --format=%ct 2>/dev/null || true)
fi
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  release=$(sed -n 's/^set(TOLVANE_RELEASE_DATE \([0-9-]*\))$/\1/p' "$here/CMakeLists.txt")
  SOURCE_DATE_EPOCH=$(date -u -d "$release" +%s)
fi
export SOURCE_DATE_EPOCH

# The members of two packages that differ, and how. $1, $2: the packages.
differences() {
  if command -v diffoscope >/dev/null; then
    diffoscope "$1" "$2" || true
    return
  fi
  local d side deb
  d=$(mktemp -d)
  for side in a b; do
    [ "$side" = a ] && deb=$1 || deb=$2
    mkdir "$d/$side"
    (cd "$d/$side" && ar x "$deb" && ar tv "$deb" >../$side.ar)
    dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar tv --full-time >"$d/$side.files"
    dpkg-deb -R "$deb" "$d/$side/tree"
  done
  diff "$d/a.ar" "$d/b.ar" || true
  diff "$d/a.files" "$d/b.files" || true
  diff -r --brief "$d/a" "$d/b" || true
  rm -rf "$d"
}

if [ "$twice" = 1 ]; then
  "$here/scripts/install-deps.sh"
  werror=OFF
  [ -n "${CI:-}" ] && werror=ON
  debs=()
  # Folders of different names and depths.
  rm -rf "$build/twice-a" "$build/twice-b"
  for dir in "$build/twice-a" "$build/twice-b/again"; do
    echo "package: building in $dir"
    cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTOLVANE_WERROR="$werror" -DTOLVANE_BUILD_TESTS=OFF -DTOLVANE_BUILD_BENCH=OFF >/dev/null
    cmake --build "$dir" >"$dir/build.log" 2>&1 || { tail -30 "$dir/build.log" >&2; exit 1; }
    cpack -G DEB -B "$dir/package" --config "$dir/CPackConfig.cmake" >"$dir/cpack.log" 2>&1 ||
      { cat "$dir/cpack.log" >&2; exit 1; }
    debs+=("$(ls "$dir"/package/tolvane_*_*.deb)" "$(ls "$dir"/package/python3-tolvane_*_*.deb)")
  done
  sums=$(sha256sum "${debs[@]}")
  echo "$sums"
  if [ "$(sha256sum <"${debs[0]}")" = "$(sha256sum <"${debs[2]}")" ] &&
    [ "$(sha256sum <"${debs[1]}")" = "$(sha256sum <"${debs[3]}")" ]; then
    echo "package: built twice, the same bytes (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH)"
    exit 0
  fi
  echo "package: FAILED: the two builds differ" >&2
  differences "${debs[0]}" "${debs[2]}"
  differences "${debs[1]}" "${debs[3]}"
  exit 1
fi

if [ "$rebuild" = 1 ]; then
  "$here/scripts/install-deps.sh"
  "$here/scripts/build.sh" >/dev/null
fi

work=$(mktemp -d)
# Everything this check says goes to a log too; a failure keeps it, with the
# logs of its steps and of the programs it started, and says where.
exec > >(tee "$work/package.log") 2> >(tee -a "$work/package.log" >&2)
keep_logs() {
  local kept
  kept=$build/test-logs/package-$(date -u +%Y%m%dT%H%M%S)-$$
  mkdir -p "$kept"
  cp "$work"/*.log "$kept"/ 2>/dev/null || true
  cp /tmp/tolvane-package-$$.log "$kept/window.log" 2>/dev/null || true
  echo "package: the whole log is kept in $kept" >&2
}
cleanup() {
  local m
  for m in "${mounts[@]}"; do umount -l "$m" 2>/dev/null || true; done
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
mounts=()
trap cleanup EXIT
fail() { echo "package: FAILED: $*" >&2; keep_logs; exit 1; }
ok() { echo "package: ok: $*"; }

# The package.
rm -rf "$build/package"
cpack -G DEB -B "$build/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$build"/package/tolvane_*_*.deb)
pydeb=$(ls "$build"/package/python3-tolvane_*_*.deb 2>/dev/null) || fail "no python3-tolvane package"
ok "built $(basename "$deb") and $(basename "$pydeb")"

# Its fields: the Qt libraries the programs link, and what they load by name.
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libc6 libstdc++6 \
  fonts-ipafont-gothic fonts-dejavu-core; do
  grep -q "\b$p\b" <<<"$depends" || fail "Depends lacks $p: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = tolvane ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture"
! grep -q python <<<"$depends" || fail "tolvane depends on Python: $depends"
ok "Depends: $depends"

# The Python module's own: the Python 3 it was built for, numpy, the drawing
# area's font and the Qt libraries it links; nothing of tolvane, whose core
# it holds.
pydepends=$(dpkg-deb -f "$pydeb" Depends)
for p in python3 python3-numpy libqt6core6 libqt6gui6 libc6 fonts-dejavu-core; do
  grep -q "\b$p\b" <<<"$pydepends" || fail "python3-tolvane's Depends lacks $p: $pydepends"
done
! grep -Eq '(^|, )tolvane\b' <<<"$pydepends" || fail "python3-tolvane depends on tolvane: $pydepends"
[ "$(dpkg-deb -f "$pydeb" Section)" = python ] || fail "python3-tolvane's section"
ok "python3-tolvane Depends: $pydepends"

[ "$(dpkg-deb -f "$deb" Maintainer)" = "Tolvane developers <tolvane-dev@lists.tolvane.org>" ] ||
  fail "maintainer: $(dpkg-deb -f "$deb" Maintainer)"
ok "Version $(dpkg-deb -f "$deb" Version), Maintainer $(dpkg-deb -f "$deb" Maintainer)"

# Its files.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"
for f in /usr/bin/tolvane /usr/bin/tolvane-render /usr/bin/tolvane-launcher \
  /usr/libexec/tolvane/tolvane \
  /usr/share/tolvane/tolvaneman.htm /usr/share/tolvane/Option.dat \
  /usr/share/man/man1/tolvane-render.1.gz /usr/share/man/man1/tolvane.1.gz \
  /usr/share/man/man1/tolvane-launcher.1.gz \
  /usr/share/applications/org.tolvane.tolvane.desktop \
  /usr/share/metainfo/org.tolvane.tolvane.metainfo.xml \
  /usr/share/doc/tolvane/copyright /usr/share/doc/tolvane/changelog.Debian.gz \
  /usr/share/bash-completion/completions/tolvane-render \
  /usr/share/icons/hicolor/scalable/apps/tolvane.svg \
  /usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/tolvane.png; do
  grep -qx "$f" "$work/files" || fail "the package lacks $f"
done
grep -q '^/usr/share/tolvane/manual/.*\.png$' "$work/files" || fail "no manual pictures"
ok "$(grep -c '[^/]$' "$work/files") files where a desktop looks for them"
dpkg-deb -c "$pydeb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/pyfiles"
for f in /usr/share/doc/python3-tolvane/copyright /usr/share/doc/python3-tolvane/changelog.Debian.gz; do
  grep -qx "$f" "$work/pyfiles" || fail "python3-tolvane lacks $f"
done
grep -q '^/usr/lib/python3/dist-packages/tolvane\.cpython-[0-9]*-.*\.so$' "$work/pyfiles" ||
  fail "python3-tolvane has no module where python3 finds it: $(cat "$work/pyfiles")"
ok "python3-tolvane: $(grep -c '[^/]$' "$work/pyfiles") files"

# Every file and folder dated SOURCE_DATE_EPOCH, whenever it was built.
dated=$(TZ=UTC date -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')
undated=$(for d in "$deb" "$pydeb"; do dpkg-deb --fsys-tarfile "$d" | TZ=UTC tar tv --full-time; done |
  grep -vF " $dated " || true)
[ -z "$undated" ] || fail "files not dated $dated (SOURCE_DATE_EPOCH): $undated"
ok "every file dated $dated (SOURCE_DATE_EPOCH)"

# Debian's own checks: no error and no warning, and none of the notes once
# given and since mended; what it still says is shown.
status=0
lintian --pedantic --display-info --fail-on error,warning "$deb" "$pydeb" >"$work/lintian.log" 2>&1 ||
  status=$?
sed 's/^/  lintian: /' "$work/lintian.log"
[ "$status" = 0 ] && ! grep -q '^[EW]: ' "$work/lintian.log" ||
  fail "lintian --pedantic: errors or warnings (exit $status)"
! grep -q 'binary-has-unneeded-section' "$work/lintian.log" ||
  fail "lintian: a program keeps a section that stripping leaves out"
ok "lintian --pedantic on both packages: no error, no warning"

# Unpacked into a throwaway root: desktop entry, metadata, manual pages, starts.
root="$work/root"
dpkg-deb -x "$deb" "$root"
dpkg-deb -x "$pydeb" "$root"
entry="$root/usr/share/applications/org.tolvane.tolvane.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate"
ok "desktop-file-validate"
appstreamcli validate --pedantic --no-net \
  "$root/usr/share/metainfo/org.tolvane.tolvane.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log" >&2; fail "appstreamcli validate"; }
[ "$(grep -cv 'Validation was successful\|^$' "$work/appstream.log")" = 0 ] ||
  { cat "$work/appstream.log" >&2; fail "appstreamcli validate --pedantic says more than ok"; }
ok "appstreamcli validate --pedantic --no-net"
for page in tolvane-render tolvane tolvane-launcher; do
  gz="$root/usr/share/man/man1/$page.1.gz"
  lint=$(gzip -dc "$gz" | mandoc -Tlint -W warning 2>&1) || [ -n "$lint" ] || fail "mandoc $page"
  [ -z "$lint" ] || fail "mandoc -Tlint -W warning on $page.1: $lint"
done
check_man() { # $1: how to show a page, $2: the page
  local text
  text=$(MANWIDTH=80 $1 2>/dev/null | sed 's/.\x08//g')
  case $2 in
    tolvane-render) grep -q 'tolvane-render - draw a picture of Tolvane' <<<"$text" ;;
    *) grep -q 'tolvane, tolvane-launcher - draw how the field' <<<"$text" ;;
  esac || fail "manual page $2"
  grep -Eq '[0-9]{4}-[0-9]{2}-[0-9]{2}' <<<"$text" || fail "manual page $2 has no date"
}
for page in tolvane-render tolvane tolvane-launcher; do
  check_man "man -l $root/usr/share/man/man1/$page.1.gz" "$page"
done
ok "mandoc -Tlint -W warning and man -l on the manual pages, each dated"

exec_line=$(sed -n 's/^Exec=//p' "$entry")
exec_line=${exec_line//%[fFuUick]/}

# The commands a terminal types, without a display: --help and --version,
# which make no folder, and the renderer in an empty folder, which draws with
# the installed default options.
# $1: how to run a command in the target system, $2: that system's root,
# $3: the prefix as the programs there see it.
commands_without_display() {
  local run_in="$1 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM" target=$2 prefix=$3
  local dir=/tmp/tolvane-package-cmd-$$ out status
  rm -rf "$target$dir" && mkdir -p "$target$dir"
  out=$($run_in HOME=$dir tolvane --version) || fail "tolvane --version exits $?"
  [ "$out" = "tolvane $(dpkg-deb -f "$deb" Version | sed 's/-[^-]*$//')" ] ||
    fail "tolvane --version says '$out'"
  out=$($run_in HOME=$dir tolvane --help) || fail "tolvane --help exits $?"
  grep -q '^Usage: tolvane' <<<"$out" || fail "tolvane --help says '$out'"
  status=0
  $run_in HOME=$dir tolvane --no-such-option 2>/dev/null || status=$?
  [ "$status" = 2 ] || fail "tolvane --no-such-option exits $status, not 2"
  [ ! -e "$target$dir/Tolvane" ] || fail "tolvane --help or --version made ~/Tolvane"
  status=0
  $run_in sh -c "cd $dir && tolvane-render rest-source --seed 1 --out x.png" \
    >"$work/render.out" 2>"$work/render.err" || status=$?
  [ "$status" = 0 ] || fail "tolvane-render in an empty folder exits $status: $(cat "$work/render.err")"
  [ "$(cat "$work/render.err")" = "tolvane-render: no Option.dat here; using the default options \
from $prefix/share/tolvane/Option.dat" ] ||
    fail "tolvane-render in an empty folder says: $(cat "$work/render.err")"
  grep -q '^engine=SPTrj steps=[1-9][0-9]* points=[1-9]' "$work/render.out" ||
    fail "tolvane-render drew nothing: $(cat "$work/render.out")"
  [ -s "$target$dir/x.png" ] || fail "tolvane-render wrote no picture"
  status=0
  $run_in sh -c "cd $dir && tolvane-render moving-source --set vc=1 --out r.png" \
    >/dev/null 2>&1 || status=$?
  [ "$status" = 3 ] || fail "a refused run exits $status, not 3"
  rm -rf "$target$dir"
}

# Starts a command line (the desktop entry's Exec line, or `tolvane`; PATH as
# the desktop has it) with a new home under Xvfb: the window "Tolvane" must
# come up with its 624-pixel-wide drawing area (not only a message box), and
# the program must run in ~/Tolvane with the default options there.
# $1: how to run a command in the target system, $2: that system's root,
# $3: the command line.
start_from_menu() {
  local run_in=$1 target=$2 exec_line=$3
  # Names of this check's own: checks running side by side must not meet.
  local home=/tmp/tolvane-package-home-$$ log=/tmp/tolvane-package-$$.log
  local pidfile=/tmp/tolvane-package-$$.pid
  rm -rf "$target$home" "$target$pidfile"
  mkdir -p "$target$home"
  # A real window on the X server, whatever platform the caller's
  # environment names (a headless test run sets offscreen).
  $run_in env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb HOME="$home" DISPLAY="$display" sh -c \
    "$exec_line >$log 2>&1 & echo \$! >$pidfile"
  local pid="" windows=""
  for _ in $(seq 100); do
    pid=$(cat "$target$pidfile" 2>/dev/null || true)
    windows=$(xwininfo -display "$display" -root -tree 2>/dev/null | grep '"Tolvane"' || true)
    grep -q ' 624x' <<<"$windows" && break
    sleep 0.1
  done
  sleep 2 # and it keeps running
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null ||
    fail "'$exec_line' ended: $(cat "$target$log" 2>/dev/null)"
  local exe cwd
  exe=$(readlink "/proc/$pid/exe") cwd=$(readlink "/proc/$pid/cwd")
  kill "$pid"
  grep -q ' 624x' <<<"$windows" || fail "no Tolvane window came up: $windows"
  [ "${exe##*/}" = tolvane ] || fail "'$exec_line' runs $exe, not tolvane"
  [ "$cwd" = "$target$home/Tolvane" ] || fail "tolvane runs in $cwd, not ~/Tolvane"
  cmp -s "$target$home/Tolvane/Option.dat" "$root/usr/share/tolvane/Option.dat" ||
    fail "no default Option.dat in ~/Tolvane"
  rm -rf "$target$home" "$target$pidfile" "$target$log"
}

# The module imported by Debian's python3 and a picture drawn, without a
# display. $1: how to run a command in the target system, $2: the folder
# python3 finds the module in there (empty: its own).
python_picture() {
  local run_in="$1 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM" path=$2 out
  out=$($run_in ${path:+PYTHONPATH=$path} HOME=/tmp /usr/bin/python3 -c \
    "import tolvane; print(tolvane.draw('rest-source', seed=1).image().shape)" 2>&1) ||
    fail "the Python module: $out"
  [ "$out" = "(400, 624, 3)" ] || fail "the Python module's picture: $out"
}

# One X server for every start.
for n in $(seq 90 120); do [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break; done
display=":$n"
# -noreset: a program that ends must not take the server down with it
# while the next one connects.
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done

commands_without_display "env PATH=$root/usr/bin:$PATH" "" "$root/usr"
ok "unpacked: tolvane --version without a display; tolvane-render in an empty folder draws, a refused run exits 3"
python_picture env "$root/usr/lib/python3/dist-packages"
ok "unpacked: python3 -c \"import tolvane; tolvane.draw('rest-source', seed=1).image().shape\": (400, 624, 3)"
for line in "$exec_line" tolvane; do
  start_from_menu "env PATH=$root/usr/bin:$PATH" "" "$line"
  ok "started from the unpacked package through '$line'"
done

# After apt-get remove: none of the package's files, none of its folders.
# $1: that system's root.
nothing_left() {
  local f
  while read -r f; do
    [ -d "$1$f" ] && continue
    [ ! -e "$1$f" ] && [ ! -L "$1$f" ] || fail "apt-get remove left $f"
  done < <(cat "$work/files" "$work/pyfiles")
  for f in /usr/share/doc/python3-tolvane /usr/libexec/tolvane /usr/share/tolvane /usr/share/doc/tolvane; do
    [ ! -e "$1$f" ] || fail "apt-get remove left $f"
  done
}

if [ "$system" = 1 ]; then
  [ "$(id -u)" = 0 ] || fail "--system needs root"
  ! dpkg-query -W tolvane >/dev/null 2>&1 || fail "tolvane is installed already; remove it first"
  ! dpkg-query -W python3-tolvane >/dev/null 2>&1 ||
    fail "python3-tolvane is installed already; remove it first"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" "$pydeb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fail "apt-get install"; }
  ok "apt-get install $(basename "$deb") $(basename "$pydeb")"
  python_picture env ""
  ok "python3 -c \"import tolvane; ...\": (400, 624, 3)"
  commands_without_display "env" "" /usr
  ok "tolvane --version without a display; tolvane-render in an empty folder draws, a refused run exits 3"
  for line in "$exec_line" tolvane; do
    start_from_menu "env" "" "$line"
    ok "started through '$line'"
  done
  for page in tolvane-render tolvane tolvane-launcher; do check_man "man $page" "$page"; done
  ok "man tolvane-render, man tolvane, man tolvane-launcher"
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq tolvane python3-tolvane >/dev/null 2>&1 ||
    fail "apt-get remove"
  nothing_left ""
  ok "apt-get remove tolvane left nothing"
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
  cp "$deb" "$pydeb" "$fresh_root/tmp/"
  # A fresh system: none of this machine's session variables.
  in_root="chroot $fresh_root env -u XDG_RUNTIME_DIR -u XDG_CONFIG_HOME"
  $in_root apt-get update -qq >/dev/null
  $in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "/tmp/$(basename "$deb")" >"$work/apt-fresh.log" 2>&1 ||
    { tail -30 "$work/apt-fresh.log" >&2; fail "apt-get install in the fresh root"; }
  ok "apt-get install --no-install-recommends ./$(basename "$deb") in the fresh root"
  # A desktop install: no Python at all.
  python=$($in_root dpkg-query -W -f '${Package} ${Status}\n' 2>/dev/null |
    grep -E '^(python3|libpython3)[^ ]* .* installed$' || true)
  [ -z "$python" ] || fail "tolvane brought Python in: $python"
  ok "fresh root: tolvane alone installs no Python"
  $in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "/tmp/$(basename "$pydeb")" >"$work/apt-fresh-python.log" 2>&1 ||
    { tail -30 "$work/apt-fresh-python.log" >&2; fail "apt-get install python3-tolvane in the fresh root"; }
  python_picture "$in_root" ""
  ok "fresh root: python3-tolvane installed; python3 -c \"import tolvane; print(tolvane.draw('rest-source', seed=1).image().shape)\" prints (400, 624, 3)"
  commands_without_display "$in_root" "$fresh_root" /usr
  ok "fresh root: tolvane --version without a display; tolvane-render in an empty folder draws the default picture, a refused run exits 3"
  for line in "$exec_line" tolvane; do
    start_from_menu "$in_root" "$fresh_root" "$line"
    ok "started in the fresh root through '$line'"
  done
  $in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends man-db \
    >/dev/null 2>&1
  for page in tolvane-render tolvane tolvane-launcher; do
    check_man "$in_root man $page" "$page"
  done
  ok "man tolvane-render, man tolvane, man tolvane-launcher in the fresh root"
  $in_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq tolvane python3-tolvane \
    >/dev/null 2>&1 || fail "apt-get remove in the fresh root"
  nothing_left "$fresh_root"
  ok "apt-get remove tolvane in the fresh root left nothing"
fi
echo "package: all checks passed"
