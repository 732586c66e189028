#!/usr/bin/env bash
# Holds every project #include against the layer table of DESIGN.md (the
# fenced block marked `layers`): a file in folder F may include the headers of
# F itself and those its row names, a folder or a single header. Every folder
# with sources needs a row. The row `widgets` names the Qt modules of widgets:
# only a folder named ui (app/ui, dialogs/ui, ...) may include their headers,
# looked up in Qt's include folder ($QT_INCLUDE, else Debian's). Prints each
# include that breaks the table and exits 1 when there is one.
#
#   tests/check_layers.sh [ROOT]     (default: the checkout this lies in)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
declare -A allowed
rows=0
while IFS= read -r line; do
  folder=$(sed 's/ *->.*//; s/^ *//' <<<"$line")
  names=$(sed 's/^[^>]*->//; s/(.*)//; s/,/ /g' <<<"$line")
  allowed[$folder]=$names
  rows=$((rows + 1))
done < <(sed -n '/^```layers$/,/^```$/p' "$root/DESIGN.md" | grep -- '->' || true)
[ "$rows" -gt 0 ] || { echo "layers: no table in $root/DESIGN.md"; exit 1; }
widgets=${allowed[widgets]:-}
unset 'allowed[widgets]'
qt=${QT_INCLUDE:-$(ls -d /usr/include/*/qt6 /usr/include/qt6 2>/dev/null | head -n 1 || true)}
if [ -n "$widgets" ] && [ ! -d "$qt" ]; then
  echo "layers: no Qt include folder to tell widget headers by (set QT_INCLUDE)"
  exit 1
fi

# Whether <HEADER> is one of the widget modules' ("QWidget", "QtWidgets/QMenu").
is_widget() {
  local h=$1 m
  for m in $widgets; do
    case $h in "$m"/* | "$m") return 0 ;; esac
    [ -e "$qt/$m/$h" ] && return 0
  done
  return 1
}

broken=0
while IFS= read -r file; do
  rel=${file#"$root"/}
  folder=$(dirname "$rel")
  if [ -z "${allowed[$folder]+set}" ]; then
    echo "layers: $folder has no row in the table ($rel)"
    broken=1
    continue
  fi
  while IFS= read -r inc; do
    dir=$(dirname "$inc")
    [ "$dir" = "$folder" ] && continue
    ok=0
    for a in ${allowed[$folder]}; do
      if [ "$a" = "$dir" ] || [ "$a" = "$inc" ]; then ok=1; break; fi
    done
    if [ "$ok" = 0 ]; then
      echo "layers: $rel includes $inc, which $folder may not"
      broken=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
  [ "$(basename "$folder")" = ui ] && continue
  while IFS= read -r inc; do
    if is_widget "$inc"; then
      echo "layers: $rel includes <$inc>, a widget header outside a ui folder"
      broken=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\([^>]*\)>.*/\1/p' "$file")
done < <(find "$root" \( -name build -o -name 'build-*' -o -name tests -o -name bench -o -name fuzz \
  -o -name .git \) -prune -o \( -name '*.cpp' -o -name '*.h' \) -type f -print | sort)
[ "$broken" = 0 ] && echo "layers: every include keeps the table ($rows rows)"
exit "$broken"
