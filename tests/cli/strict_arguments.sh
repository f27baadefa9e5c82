# Arguments a command does not take are refused before it runs: exit 2, a message
# naming the argument and the command's usage, and every file as it was.
source "$(dirname "$0")/lib.bash"

expect_ok "create" bw roster create CLUB --holes 18
expect_ok "golfer" bw golfer add CLUB --first Ann --last Lee --sex F --id 7
expect_ok "score" bw score add CLUB 7 --date 2026-05-09 --score 95 --rating 70.1 --slope 124
expect_ok "course" bw course add Oak --tee White,W,70.1,120,72.0,125

snapshot() { (cd "$HOME_DIR" && find . -type f ! -name stderr -print0 | sort -z | xargs -0 md5sum); }
before=$(snapshot)

# command | what stderr must name
while IFS='|' read -r args text; do
    # shellcheck disable=SC2086
    eval "set -- $args"
    bw "$@" >/dev/null 2>"$HOME_DIR/stderr"
    rc=$?
    [ "$rc" = 2 ] || fail "$args: exit $rc, not 2"
    grep -qF -- "$text" "$HOME_DIR/stderr" || fail "$args: stderr lacks '$text': $(cat "$HOME_DIR/stderr")"
    grep -qF -- "Usage: brackwell-cli" "$HOME_DIR/stderr" || fail "$args: no usage line"
done <<'CASES'
golfer add CLUB --first Typo --last Gender --gender F --id 302|unknown option --gender
score add CLUB 7 --date 2026-05-10 --score 90 --rating 70 --slope 113 --typ T|unknown option --typ
golfer delete CLUB 7 --yes=no|--yes is a flag and takes no value
score delete CLUB 7 1 --yes=1|--yes is a flag and takes no value
score add CLUB 7 --date|--date needs a value
golfer show CLUB 7 8|unexpected argument 8
roster delete CLUB extra --yes|unexpected argument extra
golfer add CLUB --first A --first B --last C|--first given more than once
golfer frob CLUB|unknown command: golfer frob
score edit CLUB 7 1 --scor 80|unknown option --scor
score edit CLUB 7 1 --yes=yes --score 80|--yes is a flag and takes no value
course delete 1 --yes=no|--yes is a flag and takes no value
course edit 1 --citty X|unknown option --citty
tee edit 1 1 --keep-rating=no|--keep-rating is a flag and takes no value
tee delete 1 1 2|unexpected argument 2
tee add 1 --name Blue --slope 120|unknown option --slope
CASES

expect_error "unknown command" "unknown command: frobnicate" bw frobnicate
[ "$before" = "$(snapshot)" ] || fail "a refused command changed files"
expect_ok "golfer still there" bw golfer show CLUB 7
expect_contains "golfer still there" "Ann Lee"

# Help at every level, and the version.
for args in "--help" "-h" "roster --help" "score add -h" "golfer delete --help"; do
    # shellcheck disable=SC2086
    expect_ok "help: $args" bw $args
    expect_contains "help: $args" "Usage: brackwell-cli"
done
expect_ok "help of a command" bw score add --help
expect_contains "help of a command" "--type R|T|A|I|P|TI|AI|C|CI"
expect_ok "version" bw --version
expect_contains "version" "brackwell-cli"
# The global options may follow the command; a flag's value is still refused there.
expect_ok "json after command" bw golfer show CLUB 7 --json
expect_contains "json after command" '"id":7'
expect_error "json takes no value" "takes no value" bw roster list --json=no
finish
