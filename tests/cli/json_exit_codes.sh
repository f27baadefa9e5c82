# Every command answers --json with one JSON document on stdout; every refusal goes
# to stderr once, leaves stdout empty and exits non-zero.
source "$(dirname "$0")/lib.bash"

FOLDER="$HOME_DIR/pages"
mkdir -p "$FOLDER"
printf 'Results\n' >"$HOME_DIR/page.txt"
printf 'Dee,Fox,31\n' >"$HOME_DIR/golfers.csv"

# expect_json DESCRIPTION COMMAND...: exit 0 and stdout is one JSON document.
expect_json() {
    local what="$1"; shift
    expect_ok "$what" "$@"
    [ -n "$OUT" ] && jq -e . >/dev/null 2>&1 <<<"$OUT" || fail "$what: not JSON: $OUT"
}

# expect_refusal DESCRIPTION TEXT COMMAND...: non-zero exit, nothing on stdout and
# TEXT on stderr exactly once.
expect_refusal() {
    local what="$1" text="$2"; shift 2
    expect_error "$what" "$text" "$@"
    [ -z "$OUT" ] || fail "$what: refusal printed on stdout: $OUT"
    [ "$(grep -cF -- "$text" "$HOME_DIR/stderr")" = 1 ] ||
        fail "$what: refusal not said exactly once: $(cat "$HOME_DIR/stderr")"
}

while IFS='|' read -r what cmd; do
    [ -z "$what" ] && continue
    eval "expect_json \"\$what\" bw --json $cmd"
done <<EOF_CASES
create src|roster create SRC --holes 18
create dest|roster create DEST --holes 18
roster list|roster list
roster show|roster show SRC
golfer add|golfer add SRC --first Ann --last Lee --sex F --id 7
golfer add 2|golfer add SRC --first Bob --last Moss --id 8
golfer add 3|golfer add SRC --first Cy --last Cole --id 9
golfer edit|golfer edit SRC 8 --first Robert
golfer list|golfer list SRC
golfer show|golfer show SRC 7
course add|course add Oak --holes 18 --tee White,W,70.1,120,72.0,125
course list|course list
course show|course show 1
course edit|course edit 1 --city Dayton
tee add|tee add 1 --name Blue --men-rating 72 --men-slope 130
tee edit|tee edit 1 2 --men-slope 128
tee delete|tee delete 1 2
score add|score add SRC 7 --date 2026-05-09 --score 95 --rating 70.1 --slope 124
score add 2|score add SRC 7 --date 2026-05-10 --score 90 --course 1 --tee 1
score edit|score edit SRC 7 1 --score 92
score list|score list SRC 7
score delete|score delete SRC 7 2 --yes
calc|calc SRC --date 2026-06-01
options|options SRC
roster options|roster options SRC --org-name Club
dues|dues SRC --amount 10 --date 2026-01-01 --yes
mark|mark SRC --all
view save|view save V1 --columns IDNum,FirstName
view list|view list
view render|view render SRC --view V1 --format tsv --out "$HOME_DIR/view.tsv"
report list|report list SRC
report setup|report setup SRC 1 --defaults
report options|report options SRC 1
report build|report build SRC 1
export|export-scores SRC --out "$HOME_DIR/scores.csv" --all
import|import SRC "$HOME_DIR/golfers.csv" --delimiter comma --map first,last,id
transfer one|transfer --from SRC --to DEST --copy --id 7
page save|page save --folder "$FOLDER" --name P1 --type text --text-file "$HOME_DIR/page.txt"
page list|page list --folder "$FOLDER"
page delete|page delete --folder "$FOLDER" --name P1
course delete|course delete 1 --yes
golfer delete|golfer delete SRC 9 --yes
demo|demo --roster DEMO --golfers 3 --scores 2
roster delete|roster delete DEMO --yes
EOF_CASES

# A refused single transfer: said once on stderr, exit 1, nothing on stdout.
expect_refusal "transfer again" "A golfer with the same ID number already exist" \
    bw transfer --from SRC --to DEST --copy --id 7
expect_refusal "transfer again, json" "A golfer with the same ID number already exist" \
    bw --json transfer --from SRC --to DEST --copy --id 7
# Transfer all: the count is the output, the golfers left behind are the refusal.
expect_error "transfer all" "1 golfer(s) with the same ID number already exist" \
    bw transfer --from SRC --to DEST --copy --all
expect_contains "transfer all counted" "2 golfers transferred to the destination roster."
grep -qF "already exist" <<<"$OUT" && fail "transfer all: refusal on stdout: $OUT"
expect_error "transfer all, json" "3 golfer(s) with the same ID number already exist" \
    bw --json transfer --from SRC --to DEST --copy --all
[ "$(jq -c '[.transferred, .refused]' <<<"$OUT")" = "[0,3]" ] || fail "transfer all json: $OUT"

expect_refusal "page delete unknown" "no page named P9" \
    bw --json page delete --folder "$FOLDER" --name P9
expect_refusal "unknown golfer" "no golfer" bw --json golfer show SRC 55
expect_refusal "unknown roster" "no roster named NOPE" bw --json roster show NOPE
expect_refusal "delete unconfirmed" "--yes" bw --json roster delete SRC
finish
