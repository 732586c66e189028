#!/usr/bin/env bash
# Each translation is complete and up to date: the sources are read again
# into a copy of the .ts file, which must come out as it is, with no source
# text left without its translation.
#   check_translations.sh LUPDATE SOURCES-LIST TS...
set -euo pipefail
lupdate=$1 list=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in "$@"; do
  copy=$work/$(basename "$ts")
  cp "$ts" "$copy"
  "$lupdate" -silent @"$list" -no-obsolete -locations none -ts "$copy"
  if grep -q 'type="unfinished"' "$copy"; then
    echo "$ts: source texts without a translation:"
    grep -B2 'type="unfinished"' "$copy" | grep '<source>' | sed 's/^ */  /'
    status=1
  fi
  if ! cmp -s "$ts" "$copy"; then
    echo "$ts does not follow the sources; update it with"
    echo "  cmake --build build --target update_translations"
    diff -u "$ts" "$copy" | head -60 || true
    status=1
  fi
done
[ "$status" = 0 ] && echo "translations: complete and up to date ($*)"
exit "$status"
