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
  cp "$here/resources/Option.dat" "$home/Option.dat"
fi
cd "$home"
exec "${TOLVANE_BUILD_DIR:-$here/build}/tolvane" "$@"
