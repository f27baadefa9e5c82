# Score export end to end: filters and the two file forms.
source "$(dirname "$0")/lib.bash"

expect_ok "create" bw roster create CLUB --holes 18
expect_ok "ann" bw golfer add CLUB --first Ann --last Lee --sex F --id 7
expect_ok "bob" bw golfer add CLUB --first Bob --last Moss --id 8
expect_ok "s1" bw score add CLUB 7 --date 2026-05-09 --score 95 --rating 70.1 --slope 124 --type T
expect_ok "s2" bw score add CLUB 7 --date 2026-04-02 --score 97 --rating 70.1 --slope 124
expect_ok "s3" bw score add CLUB 8 --date 2026-05-01 --score 88 --rating 71.5 --slope 130

expect_ok "csv all" bw export-scores CLUB --out "$HOME_DIR/all.csv" --all
expect_contains "csv message" "Export complete: 3 scores"
[ "$(wc -l < "$HOME_DIR/all.csv")" = 3 ] || fail "csv should hold 3 lines without a heading"
grep -q '^7,05/09/26,(Away course),.*,70.1,124,95,T,' "$HOME_DIR/all.csv" || fail "csv line for Ann: $(cat "$HOME_DIR/all.csv")"
grep -q $'\r$' "$HOME_DIR/all.csv" || fail "csv lines end in CR LF"
[ "$(head -1 "$HOME_DIR/all.csv" | tr -cd , | wc -c)" = 27 ] || fail "csv line has 28 fields"

expect_ok "since" bw export-scores CLUB --out "$HOME_DIR/since.txt" --since 2026-05-01
[ "$(wc -l < "$HOME_DIR/since.txt")" = 3 ] || fail "tab file: heading and two scores on or after the date"
head -1 "$HOME_DIR/since.txt" | grep -q $'^ID#\tDate\tCourse' || fail "tab heading"

expect_error "bad extension" "File Print NOT successful." bw export-scores CLUB --out "$HOME_DIR/x.xls"
[ ! -e "$HOME_DIR/x.xls" ] || fail "a refused export wrote a file"

expect_ok "unmark bob" bw mark CLUB --none
expect_error "nothing marked" "no golfer is marked to print" \
    bw export-scores CLUB --out "$HOME_DIR/none.csv" --all
[ ! -e "$HOME_DIR/none.csv" ] || fail "an export of nobody wrote a file"
expect_error "two filters" "give only one" bw export-scores CLUB --out "$HOME_DIR/y.csv" --all --since 2026-01-01
finish
