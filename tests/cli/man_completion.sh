# The manual page and the bash completion come from the command table: every
# command --help lists is in the page, and completion offers commands, options,
# option values and the rosters of the program folder the tool would use.
source "$(dirname "$0")/lib.bash"

expect_ok "version" "$CLI" --version
grep -qE '^brackwell-cli [0-9]+\.[0-9]+\.[0-9]+$' <<<"$OUT" || fail "version line: $OUT"

expect_ok "man page" "$CLI" --man-page
MAN=$OUT
grep -q '^\.TH BRACKWELL\\-CLI 1 ' <<<"$MAN" || fail "man page header: $(head -1 <<<"$MAN")"
# Usage lines of --help, as roff writes them in bold
while IFS= read -r usage; do
    roff=$(sed -e 's/\\/\\e/g' -e 's/-/\\-/g' <<<"$usage")
    grep -qxF "\\fB$roff\\fR" <<<"$MAN" || fail "man page lacks the command $usage"
done < <("$CLI" --help | sed -n 's/^  \([a-z].*\)/\1/p')
grep -qF 'BRACKWELL_HOME' <<<"$MAN" || fail "man page lacks the environment"

expect_ok "completion script" "$CLI" --bash-completion
printf '%s\n' "$OUT" >"$HOME_DIR/completion.bash"
bash -n "$HOME_DIR/completion.bash" || fail "completion script does not parse"

expect_ok "roster one" bw roster create "Pine Hill" --holes 18
expect_ok "roster two" bw roster create CLUB --holes 9
OTHER="$(mktemp -d)"
"$CLI" --home "$OTHER" roster create ELSEWHERE --holes 9 >/dev/null || fail "roster in the other folder"

# complete WORD... : what bash would offer for the last word (empty to complete a new one).
complete_words() {
    env HOME="$HOME_DIR/nohome" BRACKWELL_HOME="${ROSTER_HOME-}" XDG_DATA_HOME="${XDG-}" \
        bash -c 'source "$1"; shift; COMP_WORDS=(brackwell-cli "$@"); COMP_CWORD=$#
                 _brackwell_cli; printf "%s\n" "${COMPREPLY[@]}"' _ "$HOME_DIR/completion.bash" "$@" | LC_ALL=C sort
}
# check DESCRIPTION EXPECTED(one per line, sorted) WORD...
check() {
    local what="$1" want="$2"; shift 2
    local got; got=$(complete_words "$@")
    [ "$got" = "$want" ] || fail "$what: offered [$got], expected [$want]"
}
ROSTER_HOME=$HOME_DIR
got=$(complete_words "")
for w in roster golfer score calc demo --home --json; do
    grep -qx -- "$w" <<<"$got" || fail "top level lacks $w: $got"
done
check "group's commands" "$(printf 'list')" golfer li
check "rosters for ROSTER" "$(printf 'CLUB\nPINE\\ HILL')" golfer list ""
check "rosters by prefix" "$(printf 'PINE\\ HILL')" calc P
check "roster show takes a roster" "CLUB" roster show C
check "roster create takes a new name" "" roster create ""
check "second positional is no roster" "" golfer show CLUB ""
check "option values skipped when counting" "CLUB" calc --date 2026-01-01 C
check "a roster as an option's value" "CLUB" transfer --from C
check "a file as a positional argument" "$HOME_DIR/completion.bash" import CLUB "$HOME_DIR/completion.b"
check "listed choices" "$(printf '18\n9')" roster create X --holes ""
check "score types" "$(printf 'T\nTI')" score add CLUB 1 --type T
check "options of the command" "$(printf -- '--date\n--golfer\n--help\n--history\n--json\n--previous')" calc CLUB --
check "--home picks the folder" "ELSEWHERE" --home "$OTHER" golfer list ""
check "--home= picks the folder" "ELSEWHERE" --home="$OTHER" golfer list ""
ROSTER_HOME=
check "no roster folder, no names" "" golfer list ""
"$CLI" --home "$HOME_DIR/nohome/.local/share/brackwell" roster create HOMELY --holes 9 >/dev/null
check "the home folder's default" "HOMELY" golfer list ""
"$CLI" --home "$HOME_DIR/xdg/brackwell" roster create XDGR --holes 9 >/dev/null
XDG="$HOME_DIR/xdg"
check "XDG_DATA_HOME before the home folder" "XDGR" golfer list ""
XDG=xdg
check "a relative XDG_DATA_HOME is ignored" "HOMELY" golfer list ""
rm -rf "$OTHER"
finish
