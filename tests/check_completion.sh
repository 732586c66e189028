#!/usr/bin/env bash
# The bash completion of tolvane-render against the built renderer: it is
# registered for the program, and for each line typed in the table below it
# offers what the renderer itself lists.
#
#   check_completion.sh COMPLETION_FILE RENDER_DIR
set -uo pipefail
completion=$1
render_dir=$(cd "$2" && pwd)
export PATH="$render_dir:$PATH"
[ -x "$render_dir/tolvane-render" ] || { echo "no tolvane-render in $render_dir" >&2; exit 1; }

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# shellcheck source=/dev/null
source "$completion"
registered=$(complete -p tolvane-render 2>&1)
[[ $registered == "complete -F _tolvane_render tolvane-render" ]] ||
  fail "complete -p tolvane-render says: $registered"

# compopt works only while bash itself completes; here it records what the
# function asked for.
asked=''
compopt() { asked+=" $*"; }

# What the renderer lists, each a sorted line of words.
sorted() { tr ' ' '\n' | sed '/^$/d' | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//'; }
commands=$(tolvane-render --list | while read -r c _; do echo "$c"; done | sorted)
options=$(tolvane-render --help | sed -n '/^Options:$/,/^$/p' |
  sed -n 's/^  \(-[[:alnum:]], \)\{0,1\}\(--[[:alnum:]-]*\).*/\2/p' | sorted)
# NAME= for each field that OPTION types in COMMAND's dialogs.
fields() { # $1: COMMAND, $2: OPTION
  tolvane-render --list-parameters "$1" | awk -F '\t' -v o="$2" '$1 == o { print $2 "=" }' | sorted
}
moving_set=$(fields moving-source --set)
two_set=$(fields rest-and-moving --set)
two_second=$(fields rest-and-moving --second)
coulomb_set=$(fields coulomb-rest --set)

# Checked once by hand: the moving source's dialog, and what --help offers.
[[ $moving_set == "$(echo 'x0= y0= omega= knode= vc= mode= A= B= rmax=' | sorted)" ]] ||
  fail "--list-parameters moving-source gives: $moving_set"
for o in --set --second --out --points --gif --scene --list --list-parameters --version --help; do
  [[ " $options " == *" $o "* ]] || fail "--help lists no $o: $options"
done
[[ -n $commands && -n $two_second && -n $coulomb_set ]] || fail "the renderer listed nothing"
[[ $coulomb_set != "$moving_set" ]] || fail "two dialogs with the same fields"

# A folder with a few files for the options that name one.
fixture=$(mktemp -d)
trap 'rm -rf "$fixture"' EXIT
mkdir "$fixture/pictures"
touch "$fixture/rest.png" "$fixture/talk.tolvane"
cd "$fixture" || exit 1

# name | the line typed (words as bash splits them: "=" is a word of its
# own, and a line that ends in a blank completes an empty word) | expected,
# sorted | what compopt was asked ("-" for nothing)
cases=(
  "first word|tolvane-render |$commands|-"
  "first word begun|tolvane-render rest-|rest-and-moving rest-source|-"
  "options|tolvane-render --|$options|-"
  "options begun|tolvane-render --list|--list --list-parameters|-"
  "options after the command|tolvane-render gravity --sec|--second|-"
  "a second command is none|tolvane-render rest-source ||-"
  "--set of the moving source|tolvane-render moving-source --set |$moving_set|-o nospace"
  "--set begun|tolvane-render moving-source --set om|omega=|-o nospace"
  "--set after other options|tolvane-render --seed 3 moving-source --out x.png --set |$moving_set|-o nospace"
  "--set of a Coulomb picture|tolvane-render coulomb-rest --set |$coulomb_set|-o nospace"
  "--set of a two-phase command|tolvane-render rest-and-moving --set |$two_set|-o nospace"
  "--second of a two-phase command|tolvane-render rest-and-moving --second |$two_second|-o nospace"
  "--second of one dialog is none|tolvane-render moving-source --second ||-o nospace"
  "--set before any command|tolvane-render --set ||-"
  "--out|tolvane-render rest-source --out |pictures rest.png talk.tolvane|-o filenames"
  "--out begun|tolvane-render rest-source --out re|rest.png|-o filenames"
  "--out=|tolvane-render rest-source --out =|pictures rest.png talk.tolvane|-o filenames"
  "--out=begun|tolvane-render rest-source --out = ta|talk.tolvane|-o filenames"
  "--scene|tolvane-render --scene t|talk.tolvane|-o filenames"
  "--points|tolvane-render gravity --points p|pictures|-o filenames"
  "--list-parameters|tolvane-render --list-parameters coulomb-rest-|coulomb-rest-and-move|-"
  "--axis|tolvane-render coulomb-rest --axis |x z|-"
  "--theme|tolvane-render rest-source --theme |dark light|-"
  "a number is not offered|tolvane-render rest-source --seed ||-"
  "an option's value is no command|tolvane-render --scale ||-"
  "the command after an option's value|tolvane-render --scale 2 rest-s|rest-source|-"
)

for row in "${cases[@]}"; do
  IFS='|' read -r name line expected options_asked <<<"$row"
  read -ra COMP_WORDS <<<"$line"
  [[ $line == *' ' ]] && COMP_WORDS+=('')
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=(bogus)
  asked=''
  _tolvane_render
  got=$(printf '%s ' "${COMPREPLY[@]}" | sorted)
  [[ $got == "$expected" ]] || fail "$name ('$line'): offered '$got', not '$expected'"
  [[ $options_asked == - ]] && options_asked=''
  [[ ${asked# } == "$options_asked" ]] ||
    fail "$name ('$line'): compopt was asked '${asked# }', not '$options_asked'"
done

# Typed by its path, the renderer named is asked, whatever PATH holds.
COMP_WORDS=("$render_dir/tolvane-render" moving-source --set '')
COMP_CWORD=3
PATH=/nonexistent _tolvane_render
got=$(printf '%s ' "${COMPREPLY[@]}" | sorted)
[[ $got == "$moving_set" ]] || fail "typed by its path: offered '$got'"

[ "$failures" = 0 ] || { echo "completion: $failures failures" >&2; exit 1; }
echo "completion: ${#cases[@]} cases and the registration passed"
