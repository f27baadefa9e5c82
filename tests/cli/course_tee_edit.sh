# course edit and delete, tee add, edit and delete, through the course library's
# rules and questions; refusals leave the course file as it was.
source "$(dirname "$0")/lib.bash"

expect_ok "course" bw course add "Oak Hill" --tee "White,W,70.1,125,72.3,128"
expect_ok "nine" bw course add "Back Nine" --holes 9B --tee "Red,R,35.0,120,36.0,122"

# command | JSON text of the course after it
while IFS='|' read -r cmd json; do
    # shellcheck disable=SC2086 # the command's words
    expect_ok "$cmd" bw --json $cmd
    expect_contains "$cmd" "$json"
done <<'CASES'
course edit 1 --name Oakhill --city Dayton --state OH|"name":"Oakhill","holes":"18","status":9,"address1":"","address2":"","city":"Dayton","state":"OH"
course edit 1 --address1 Mill_Lane --zip 45402 --phone 555-0100 --pro Sam|"address1":"Mill_Lane","address2":"","city":"Dayton","state":"OH","zip":"45402","phone":"555-0100","pro":"Sam"
tee add 1 --name Blue --men-rating 72.0 --men-slope 130|{"tee":2,"name":"Blue","abbrev":"B","menRating":72,"menSlope":130,"ladiesRating":72,"ladiesSlope":130
tee add 1 --name gold --abbrev x --ladies-rating 69.5 --ladies-slope 118|{"tee":3,"name":"gold","abbrev":"X","menRating":69.5,"menSlope":118,"ladiesRating":69.5,"ladiesSlope":118
tee edit 1 1 --pars 4,4,3,5,4,4,3,5,4,4,4,3,5,4,4,3,5,4 --yardages 400,,,,,,,,,,,,,,,,,380|"tee":1,"name":"White","abbrev":"W","menRating":70.1,"menSlope":125,"ladiesRating":72.3,"ladiesSlope":128,"par":72,"yards":780,"yardages":[400,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,380],"pars":[4,4,3,5,4,4,3,5,4,4,4,3,5,4,4,3,5,4]
tee edit 1 1 --handicaps 7,1,17,3,11,5,13,9,15,8,2,18,4,12,6,14,10,16|"handicaps":[7,1,17,3,11,5,13,9,15,8,2,18,4,12,6,14,10,16],"strokeOrder":[2,11,4,13,6,15,1,10,8,17,5,14,7,16,9,18,3,12]
tee edit 1 2 --name Silver --yes|"tee":2,"name":"Silver","abbrev":"B"
tee edit 1 3 --keep-rating --men-rating 30|"tee":3,"name":"gold","abbrev":"X","menRating":30
tee delete 1 3|"tee":2,"name":"Silver","abbrev":"B","menRating":72,"menSlope":130,"ladiesRating":72,"ladiesSlope":130
tee edit 2 1 --handicaps 3,1,2,9,8,7,6,5,4|"handicaps":[3,1,2,9,8,7,6,5,4,3,1,2,9,8,7,6,5,4],"strokeOrder":[2,3,1,9,8,7,6,5,4,
CASES
# A deleted tee is gone from the course but keeps its values for tee edit.
expect_ok "inactive tee" bw --json course show 1
grep -qF '"tee":3' <<<"$OUT" && fail "deleted tee still shown: $OUT"
expect_ok "tee back" bw --json tee edit 1 3 --keep-rating
expect_contains "tee back" '"tee":3,"name":"gold","abbrev":"X","menRating":30'
expect_ok "tee gone again" bw tee delete 1 3

# Pars on tee 1 only: score cards are taken there and refused on tee 2.
expect_ok "roster" bw roster create CLUB --holes 18
expect_ok "golfer" bw golfer add CLUB --first Ann --last Lee --id 7
expect_ok "card on tee 1" bw score add CLUB 7 --date 2026-05-02 --course 1 --tee 1 \
    --holes 4,4,3,5,4,4,3,5,4,4,4,3,5,4,4,3,5,4
expect_error "card on tee 2" "Cannot enter scorecard" bw score add CLUB 7 --date 2026-05-02 \
    --course 1 --tee 2 --holes 4,4,3,5,4,4,3,5,4,4,4,3,5,4,4,3,5,4

# Refusals: the message, and the course file untouched.
before=$(md5sum "$HOME_DIR/bwdata/BWcrs.dat")
while IFS='|' read -r cmd text; do
    # shellcheck disable=SC2086
    expect_error "$cmd" "$text" bw $cmd
done <<'CASES'
course edit 1 --holes 9F|the number of holes cannot change while a tee is active
course edit 1 --holes 27|--holes must be 18, 9F or 9B
course edit 9 --city X|no course number 9 in the course library
course delete 1|DELETE COURSE? Type 'YES' if you want to
tee edit 1 1 --name Black|Change tee name? Type YES if you want to change the name of this tee from White to Black. (add --yes)
tee edit 1 1 --men-rating 95|Need a correct rating: 18 hole Rating is usually between 45 and 90
tee edit 1 1 --men-rating 95|Enter rating? Do you want to enter the rating? (add --keep-rating to store it as it is)
tee edit 1 1 --ladies-slope 250|Need a correct slope
tee edit 1 1 --men-slope 40|Need a correct slope: Slope must be between 55 and 199
tee edit 1 1 --handicaps 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,7|Handicap hole #18 is a repeat number or zero.
tee edit 1 1 --pars 4,4,4|--pars needs 18 values, one per hole of the tee
tee edit 1 1 --pars 4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,10|--pars (hole 18) must be from 0 to 9
tee edit 1 6 --men-slope 120|tee number must be from 1 to 5
tee edit 1 2 --active maybe|--active must be yes or no
tee delete 1 3|tee 3 of course 1 is not active
tee delete 2 1|Notice: At least one tee must be active before the course can be saved.
tee add 1 --men-rating 70|--name is required
CASES
expect_error "blank name" "Need more info.: Course name required!" bw course edit 1 --name " "
[ "$before" = "$(md5sum "$HOME_DIR/bwdata/BWcrs.dat")" ] || fail "a refused change wrote the course file"

# Five active tees leave no place for a sixth.
for n in Gold Green Red; do expect_ok "tee $n" bw tee add 1 --name $n --men-rating 70 --men-slope 120; done
expect_error "sixth tee" "the course has five active tees" bw tee add 1 --name Black --men-rating 70

# Texts cut to the course file's widths are reported with what was stored.
expect_ok "long texts" bw course edit 1 --city "Springfield Heights" --pro "Jonathan Featherstonehaugh"
grep -qF 'Warning: --city is cut to its 17 characters; stored "Springfield Heigh"' "$HOME_DIR/stderr" ||
    fail "no city warning: $(cat "$HOME_DIR/stderr")"
grep -qF 'Warning: --pro is cut to its 20 characters; stored "Jonathan Featherston"' "$HOME_DIR/stderr" ||
    fail "no pro warning: $(cat "$HOME_DIR/stderr")"
expect_ok "long tee name" bw tee edit 1 4 --name "Championship" --yes
grep -qF 'Warning: --name is cut to its 7 characters; stored "Champio"' "$HOME_DIR/stderr" ||
    fail "no tee name warning: $(cat "$HOME_DIR/stderr")"
expect_contains "long tee name" "tee 4 Champio"
expect_ok "help gives widths" bw course edit --help
expect_contains "help gives widths" "Golf Pro, 20 characters"

# Deleting with --yes: the record stays, marked deleted, and leaves the lists.
expect_ok "delete" bw course delete 1 --yes
expect_contains "delete" "Deleted course 1: Oakhill"
expect_ok "list" bw course list
grep -q Oakhill <<<"$OUT" && fail "deleted course still listed"
expect_error "edit deleted" "no course number 1" bw course edit 1 --city X
expect_ok "score keeps its course" bw --json score list CLUB 7
expect_contains "score keeps its course" '"course":1,"tee":1'
finish
