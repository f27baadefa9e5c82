# Rosters, golfers and scores end to end, with the refusals and their messages.
source "$(dirname "$0")/lib.bash"

expect_ok "create" bw roster create "new club" --holes 18
expect_contains "create" "NEW CLUB"
[ -f "$HOME_DIR/bwdata/NEW CLUB.bw5" ] || fail "header file NEW CLUB.bw5 missing"
[ "$(stat -c %s "$HOME_DIR/bwdata/NEW CLUB.bw5")" = 967 ] || fail "header file is not 967 bytes"
expect_error "duplicate" "First DELETE roster NEW CLUB" bw roster create "New Club" --holes 9
expect_error "bad holes" "Invalid type roster.  Cannot create." bw roster create OTHER --holes " 18"
expect_error "blank name" "You did not enter a name for your roster." bw roster create "  " --holes 18
expect_error "unsafe name" "letters, digits and spaces" bw roster create "../evil" --holes 18
# 39 letters, a space and more: the first 40 characters end in a space, which is dropped.
LONG="ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLM XYZ"
expect_ok "long name" bw roster create "$LONG" --holes 9
[ -f "$HOME_DIR/bwdata/${LONG:0:39}.bw5" ] || fail "long name not cut to 40 and trimmed"
expect_ok "open long name" bw roster show "${LONG:0:39}"
expect_ok "delete long name" bw roster delete "${LONG:0:39}" --yes
expect_ok "list" bw roster list
expect_contains "list" "18 hole  NEW CLUB"

expect_ok "add golfer" bw golfer add "NEW CLUB" --first Ann --last Lee --sex F --id 7
expect_ok "add second" bw golfer add "NEW CLUB" --first Bob --last Moss
expect_contains "next free id" "ID 8"
expect_error "duplicate id" "A golfer with ID number 7 already exist." bw golfer add "NEW CLUB" --first C --last D --id 7
expect_error "name needed" "Full name required." bw golfer add "NEW CLUB" --first C --id 20
[ "$(stat -c %s "$HOME_DIR/bwdata/NEW CLUB.bwg")" = $((2 * 2804)) ] || fail "golfer file size"
[ "$(stat -c %s "$HOME_DIR/bwdata/NEW CLUB.bws")" = $((2 * 14700)) ] || fail "score file size"

expect_ok "away score" bw score add "NEW CLUB" 7 --date 2026-05-09 --score 95 --rating 70.1 --slope 124 --type A
expect_ok "older score" bw score add "NEW CLUB" 7 --date 2026-05-02 --score 97 --rating 70.1 --slope 124
expect_ok "list scores" bw score list "NEW CLUB" 7
first=$(head -1 <<<"$OUT")
grep -q "05/09/26   95A" <<<"$first" || fail "newest score is not first: $first"
expect_error "too low" "You have NOT entered a correct Adjusted Gross Score. Score cannot be saved." \
    bw score add "NEW CLUB" 7 --date 2026-05-10 --score 19 --rating 70 --slope 113
expect_error "too high" "Score cannot be saved." bw score add "NEW CLUB" 7 --date 2026-05-10 --score 251 --rating 70 --slope 113
expect_error "bad slope" "Slope must be between 55 and 199" bw score add "NEW CLUB" 7 --date 2026-05-10 --score 90 --rating 70 --slope 54
expect_error "bad rating" "18 hole Rating is usually between 45 and 90" bw score add "NEW CLUB" 7 --date 2026-05-10 --score 90 --rating 40 --slope 113
expect_error "bad date" "not a date" bw score add "NEW CLUB" 7 --date 2026-02-30 --score 90 --rating 70 --slope 113
expect_error "unknown roster" "no roster named NOPE" bw golfer list NOPE
expect_error "unknown golfer" "no golfer with ID 99" bw score list "NEW CLUB" 99

# A refused score changes nothing.
before=$(md5sum "$HOME_DIR/bwdata/NEW CLUB.bws" "$HOME_DIR/bwdata/NEW CLUB.bwg")
bw score add "NEW CLUB" 7 --date 2026-05-10 --score 300 --rating 70 --slope 113 2>/dev/null
[ "$before" = "$(md5sum "$HOME_DIR/bwdata/NEW CLUB.bws" "$HOME_DIR/bwdata/NEW CLUB.bwg")" ] || fail "refused score wrote files"

expect_error "delete needs yes" "DELETE SCORE?" bw score delete "NEW CLUB" 7 1
expect_ok "delete score" bw score delete "NEW CLUB" 7 1 --yes
expect_ok "show" bw --json golfer show "NEW CLUB" 7
expect_contains "count after delete" '"totalScores":1'

expect_ok "delete golfer" bw golfer delete "NEW CLUB" 8 --yes
expect_ok "golfers left" bw golfer list "NEW CLUB"
grep -q "Moss" <<<"$OUT" && fail "deleted golfer still listed"
expect_ok "reuse freed slot" bw golfer add "NEW CLUB" --first Cy --last Young --id 30
expect_contains "slot reused" "slot 2"

expect_error "delete roster needs yes" "Type 'YES' to DELETE roster - 'NEW CLUB'." bw roster delete "NEW CLUB"
expect_ok "delete roster" bw roster delete "new club" --yes
ls "$HOME_DIR/bwdata/" | grep -qi "new club" && fail "roster files left after delete"
finish
