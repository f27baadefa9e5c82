# A roster on the World Handicap System end to end: switching the method, posting by
# total with PCC, hole by hole (net double bogey) and as nines, the run, the daily PCC,
# the starting index, explain, and refusals that change nothing.
source "$(dirname "$0")/lib.bash"

ROSTER="$HOME_DIR/bwdata/WHS"
field() { printf '"%s"' "$(dd if="$ROSTER.bwg" bs=1 skip=$(( ($1 - 1) * 2804 + $2 )) count="$3" 2>/dev/null)"; }

# Par 72: 4,4,3,5,4,4,3,5,4 twice; stroke indexes 1..18 in hole order.
PARS=4,4,3,5,4,4,3,5,4,4,4,3,5,4,4,3,5,4
expect_ok "course" bw course add "Lakeside" --holes 18 --tee "White,W,72.0,130,74.0,135,$PARS"
expect_ok "stroke indexes" bw tee edit 1 1 --handicaps 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18
expect_ok "roster" bw roster create WHS --holes 18
expect_ok "home course" bw roster options WHS --home-course 1,1,1
expect_ok "method" bw --json options WHS --method whs
expect_contains "method code" '"method":20'
expect_contains "method text" '"methodText":"World Handicap System"'
[ -f "$HOME_DIR/WHSExpectedNine.csv" ] || fail "the expected nine-hole table was not put in the program folder"

expect_ok "ann" bw golfer add WHS --first Ann --last Lee --id 1
# Differentials 19.0 (94 on 73.0/125), 8.5 (85 on 75.1/132), 20.0 (90 on 70.0/113).
expect_ok "s1" bw score add WHS 1 --date 2026-05-01 --score 94 --rating 73.0 --slope 125 --yes
expect_ok "s2" bw score add WHS 1 --date 2026-05-02 --score 85 --rating 75.1 --slope 132 --yes
expect_ok "s3" bw score add WHS 1 --date 2026-05-03 --score 90 --rating 70.0 --slope 113 --yes
expect_ok "calc" bw calc WHS --date 2026-05-10 --previous 2026-05-01
# Lowest of three, 8.5 - 2.0 = 6.5; course handicap 6.5 x 130 / 113 + (72.0 - 72) = 7.48 -> 7.
[ "$(field 1 422 5)" = '" 6.5 "' ] || fail "Ann IndexScreen $(field 1 422 5)"
[ "$(field 1 431 6)" = '"    7 "' ] || fail "Ann HandicapScreen $(field 1 431 6)"
expect_ok "list" bw --json score list WHS 1
expect_contains "whs differential" '"differential":8.5'
expect_contains "pcc field" '"pcc":0'

# PCC: +2 comes off the score: 113/113 x (90 - 70 - 2) = 18.0.
expect_ok "pcc score" bw score add WHS 1 --date 2026-05-04 --score 90 --rating 70.0 --slope 113 --pcc 2 --yes
expect_ok "list pcc" bw --json score list WHS 1
expect_contains "pcc kept" '"pcc":2'
expect_contains "pcc in the differential" '"differential":18'
# The day's PCC for the away course on 2026-05-03 reaches that score.
expect_ok "daily pcc" bw --json pcc WHS --course 0 --date 2026-05-03 --value -1
expect_contains "one changed" '"changed":1'
expect_ok "list daily" bw --json score list WHS 1
expect_contains "daily pcc in the differential" '"differential":21'

# Hole by hole: Ann (index 6.5, course handicap 7) gets a stroke on holes 1..7; a 12 on
# hole 1 (par 4) counts 7, a 12 on hole 8 (par 5) counts 7; the other holes are pars: 77.
HOLES=12,4,3,5,4,4,3,12,4,4,4,3,5,4,4,3,5,4
expect_ok "card" bw --json score add WHS 1 --date 2026-05-05 --course 1 --tee 1 --holes $HOLES --yes
expect_ok "list card" bw --json score list WHS 1
expect_contains "net double bogey" '"score":77'

# Errors change nothing.
cp "$ROSTER.bws" "$HOME_DIR/before.bws"
expect_error "pcc range" "The PCC is a whole number from -1 to +3." bw score add WHS 1 --date 2026-05-06 --score 90 --rating 70 --slope 113 --pcc 4
expect_error "combine" "each nine is a score of its own" bw score combine WHS 1 --first 42 --first-rating 35.5 --first-slope 120
cmp -s "$ROSTER.bws" "$HOME_DIR/before.bws" || fail "a refused score changed the score file"

# A nine with the association's differential; and a golfer who migrates with a starting index.
expect_ok "nine" bw --json score add WHS 1 --date 2026-05-07 --score 41 --rating 33.8 --slope 113 --nine --official 15.9 --yes
expect_ok "bob" bw golfer add WHS --first Bob --last Moss --id 2 --start-index 12.3 --start-date 2026-01-01
expect_ok "calc 2" bw calc WHS --date 2026-05-10
[ "$(field 2 422 5)" = '"12.3 "' ] || fail "Bob's starting index did not hold: $(field 2 422 5)"
expect_ok "bob show" bw --json golfer show WHS 2
expect_contains "start index" '"startIndex":"12.3"'
expect_ok "explain" bw --json explain WHS 1
expect_contains "explain method" '"method":"whs"'
expect_contains "explain nine" '"official":true'
expect_ok "explain text" bw explain WHS 1
expect_contains "explain index line" "Handicap Index:"

# The individual handicap sheet prints the replay's differentials: PCC applied, the
# nine's official differential, and "e" where a nine's differential is estimated.
expect_ok "mark" bw mark WHS --all
expect_ok "sheet setup" bw report setup WHS 4
expect_ok "sheet" bw report build WHS 4 --date 2026-05-10
sheet=$(tr -d '\r' <"$HOME_DIR/PAGE0001.TXT")
grep -qE '05/04/26 .* 18\.0 ' <<<"$sheet" || fail "the sheet lacks the PCC differential: $sheet"
grep -qE '05/07/26 .* 15\.9 ' <<<"$sheet" || fail "the sheet lacks the nine's official differential: $sheet"

# The group sheet's second tee: the playing handicap from the slope alone, with the
# roster's allowance (index x 140 / 113 x 90%).
expect_ok "group setup" bw report setup WHS 2
expect_ok "group options" bw report options WHS 2 --check 3=1 --course2 "Hills,140,130"
expect_ok "allowance" bw options WHS --allowance 90
expect_ok "group sheet" bw report build WHS 2 --date 2026-05-10
grep -E 'Lee, Ann' "$HOME_DIR/PAGE0001.TXT" >"$HOME_DIR/ann.txt" || true
# Ann's index 5.4: 5.4 x 140 / 113 = 6.69, x 90% = 6.02 -> 6 (7 without the allowance).
grep -qE 'Lee, Ann +5\.4 +6 +6 ' "$HOME_DIR/ann.txt" || fail "group sheet HCP2: $(cat "$HOME_DIR/ann.txt")"
expect_ok "allowance back" bw options WHS --allowance 100
expect_error "allowance over 100" "--allowance" bw options WHS --allowance 150
# Older methods refuse the WHS options; going back to USGA runs the older method.
expect_ok "usga" bw options WHS --method usga
expect_error "pcc on usga" "World Handicap System rosters" bw score add WHS 1 --date 2026-05-08 --score 90 --rating 70 --slope 113 --pcc 1
expect_ok "calc usga" bw calc WHS --date 2026-05-10
expect_ok "ann usga" bw --json golfer show WHS 1
finish
