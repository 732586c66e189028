#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tolvane in its working folder
# ($TOLVANE_HOME, default ~/Tolvane), which keeps Option.dat. A default
# Option.dat is written there only when there is none.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"
home=${TOLVANE_HOME:-$HOME/Tolvane}
mkdir -p "$home"
if [ ! -e "$home/Option.dat" ]; then
  printf '20,12,40,0.05\r\n0.001,0.0005,0.5,250,185,180\r\n"/usr/bin/xdg-open"\r\n' > "$home/Option.dat"
fi
cd "$home"
exec "${TOLVANE_BUILD_DIR:-$here/build}/tolvane" "$@"
