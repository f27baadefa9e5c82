# Handicap runs and calculation settings end to end, checked in the roster files.
source "$(dirname "$0")/lib.bash"

ROSTER="$HOME_DIR/bwdata/HCP"
# field SLOT OFFSET WIDTH: the bytes of a golfer record field, quoted.
field() { printf '"%s"' "$(dd if="$ROSTER.bwg" bs=1 skip=$(( ($1 - 1) * 2804 + $2 )) count="$3" 2>/dev/null)"; }
u8() { od -An -tu1 -j $(( ($1 - 1) * 2804 + $2 )) -N1 "$ROSTER.bwg" | tr -d ' '; }
# score flags of golfer slot SLOT, position P
flags() { od -An -tu1 -j $(( ($1 - 1) * 14700 + ($2 - 1) * 49 + 36 )) -N1 "$ROSTER.bws" | tr -d ' '; }

expect_ok "create" bw roster create HCP --holes 18
expect_ok "ann" bw golfer add HCP --first Ann --last Lee --sex F --id 1
expect_ok "bob" bw golfer add HCP --first Bob --last Moss --id 2
# Ann: differentials 12, 8, 15, 10, 20 (away scores rated 70.0 at 113), newest first.
for s in "2026-05-20 82" "2026-05-15 78" "2026-05-10 85" "2026-05-05 80" "2026-05-01 90"; do
    set -- $s
    expect_ok "ann score $1" bw score add HCP 1 --date "$1" --score "$2" --rating 70 --slope 113 --yes
done
# Bob: four scores, differential 20 each; one after the revision date.
for d in 2026-06-05 2026-05-12 2026-05-08 2026-05-03; do
    expect_ok "bob score $d" bw score add HCP 2 --date "$d" --score 90 --rating 70 --slope 113 --yes
done

expect_ok "calc" bw calc HCP --date 2026-06-01 --previous 2026-05-09
expect_contains "calc" "Calculation Finished"
# Lowest of five: 8 x 0.96 = 7.68 -> 7.6; course handicap at the away course's 113: 8.
[ "$(field 1 422 5)" = '" 7.6 "' ] || fail "Ann IndexScreen $(field 1 422 5)"
[ "$(field 1 431 6)" = '"    8 "' ] || fail "Ann HandicapScreen $(field 1 431 6)"
[ "$(u8 1 437)" = 255 ] || fail "Ann IndexChanged $(u8 1 437)"
[ "$(flags 1 2)" = 129 ] || fail "Ann's lowest score is not used and considered: $(flags 1 2)"
[ "$(flags 1 1)" = 128 ] || fail "Ann's newest score is not only considered: $(flags 1 1)"
# Bob has three scores on or before the date: the stale mark and a handicap of 40.
[ "$(field 2 422 5)" = '"    *"' ] || fail "Bob IndexScreen $(field 2 422 5)"
[ "$(field 2 431 6)" = '"     *"' ] || fail "Bob HandicapScreen $(field 2 431 6)"
expect_ok "bob show" bw --json golfer show HCP 2
expect_contains "bob handicap 40" '"handicap":40'
# New: after 2026-06-01; previous: after 2026-05-09.
expect_contains "bob new scores" '"newScores":1'
expect_contains "bob previous scores" '"previousScores":2'
expect_ok "roster" bw --json roster show HCP
expect_contains "revision date" '"lastRevisionDate":"2026-06-01"'
expect_contains "previous revision" '"previousRevisionDate":"2026-05-09"'
expect_ok "score list" bw score list HCP 1
expect_contains "used mark" "*c"

# One golfer: the header dates stay.
expect_ok "one golfer" bw calc HCP --golfer 2 --date 2026-06-10
expect_contains "notice" "When you calculate handicaps for only one golfer, the revision dates do not change."
[ "$(field 2 422 5)" = '"    *"' ] || fail "Bob IndexScreen after one-golfer run $(field 2 422 5)"
expect_ok "roster" bw --json roster show HCP
expect_contains "dates unchanged" '"lastRevisionDate":"2026-06-01"'
expect_error "unknown golfer" "no golfer with ID 9" bw calc HCP --golfer 9

# Custom: newest three, 100 %, one decimal, no home slope; rows 1 drops all (minimum 2).
expect_ok "options" bw options HCP --method custom --percent 100 --scores 3 --min-scores 2 --decimals 1 \
    --no-home-slope --drop 3:2:1
grep -qF "You can not drop 2 high scores and 1 low scores when only 3 scores are available." "$HOME_DIR/stderr" \
    || fail "refused drop row not reported: $(cat "$HOME_DIR/stderr")"
expect_contains "custom" "Custom Handicap (100)"
expect_contains "row 1 drops all" "1: 1, 0"
# A negative count reads as 0, as in the window's table.
expect_ok "negative drop" bw options HCP --drop 3:-1:1
expect_contains "row 3 drops the lowest only" "3: 0, 1"
expect_ok "restore row 3" bw options HCP --drop 3:0:0
expect_ok "clamped" bw options HCP --percent 5
grep -qF "Handicap Percent(%) figure: 100" "$HOME_DIR/stderr" || fail "clamped percent not reported"
expect_error "bad method" "--method is usga, rcga, custom or whs" bw options HCP --method pga

expect_ok "calc custom" bw calc HCP --date 2026-06-01
# Ann: 12, 8, 15 -> 11.667 -> 11.7; Bob: 20, 20, 20 -> 20.0.
[ "$(field 1 431 6)" = '" 11.7 "' ] || fail "Ann custom HandicapScreen $(field 1 431 6)"
[ "$(field 1 422 5)" = '"     "' ] || fail "Ann custom IndexScreen $(field 1 422 5)"
[ "$(field 2 431 6)" = '" 20.0 "' ] || fail "Bob custom HandicapScreen $(field 2 431 6)"

# History as of 2026-05-12: Ann's 15, 10, 20 -> 15.0; the current values stay.
expect_ok "history" bw calc HCP --history 2026-05-12
expect_ok "ann show" bw --json golfer show HCP 1
expect_contains "history handicap" '"handicapHistory":15'
expect_contains "current handicap kept" '"handicapScreen":"11.7"'
finish
