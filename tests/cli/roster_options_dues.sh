# roster options sets the roster's own settings as the options window does and runs
# the handicaps; dues gives every golfer one amount and date.
source "$(dirname "$0")/lib.bash"

expect_ok "demo" bw demo --roster CLUB --golfers 3 --scores 5 --until 2026-05-01
expect_ok "golfer" bw golfer add CLUB --first Ann --last Lee --id 901
expect_ok "golfer" bw golfer add CLUB --first Bob --last Moss --id 902
# option... | JSON text after the change
while IFS='|' read -r args json; do
    eval "set -- $args"
    expect_ok "options $args" bw roster options CLUB "$@" --date 2026-05-01
    expect_ok "show" bw --json roster options CLUB
    expect_contains "options $args" "$json"
done <<'CASES'
--home-course 2,2,1|"homeCourse":"2,2,1"
--home-course 3|"homeCourse":"3,1,1"
--course 4=2,1,3|"courses":["1,1,4","2,1,3","3,1,5","2,1,3"
--season-start 2026-03-01|"seasonStart":"2026-03-01"
--org-name "Club d'Été" --org-phone 555-0199|"orgName":"Club d'Été","orgAddress1":"1 Fairway Drive"
--org-address2 "Box 4"|"orgAddress2":"Box 4"
--field-name misc-t1=Locker --field-name misc-c2=Fees|"misc-t1":"Locker"
--option 0=no --option 7=yes|"options":"0111111101"
--internet no --master-password abc12|"internet":false,"masterPassword":"(set)"
--web-org-email info@club.example|"webOrgEmail":"info@club.example"
CASES
expect_ok "header" bw --json roster show CLUB
expect_contains "season start stored" '"seasonStartDate":"2026-03-01"'
expect_contains "handicap run after the change" '"recalcNeeded":0'
expect_contains "home course stored" '"homeCourse":3'
expect_ok "run reported" bw roster options CLUB --org-phone 555-0100 --date 2026-05-01
expect_contains "run reported" "Calculation Finished"
expect_ok "misc names in golfer show" bw golfer show CLUB 901
expect_contains "misc names in golfer show" "Locker:"

before=$(md5sum "$HOME_DIR/bwdata/CLUB.bw5")
while IFS='|' read -r args text; do
    eval "set -- $args"
    expect_error "refuse $args" "$text" bw roster options CLUB "$@"
done <<'CASES'
--home-course 99|Course 99 is not in the course list of this roster.
--home-course 4|Course 4 is not in the course list of this roster.
--home-course 1,9|--home-course tee must be from 1 to 5
--field-name misc-x9=Oops|--field-name: no misc field misc-x9
--option 10=yes|--option number must be from 0 to 9
--option 3=maybe|--option 3 must be yes or no
--master-password "a b"|3 to 12 alphanumeric characters.
--season-start 1979-01-01|The date must be between 01/01/1980 and 12/31/2079.
CASES
[ "$before" = "$(md5sum "$HOME_DIR/bwdata/CLUB.bw5")" ] || fail "a refused change wrote the header"
expect_ok "long name" bw roster options CLUB --field-name "misc-t2=Handicap committee" --date 2026-05-01
grep -qF 'stored "Handicap com"' "$HOME_DIR/stderr" || fail "no cut warning: $(cat "$HOME_DIR/stderr")"

# Dues: add, reset, notes, and nothing without YES.
expect_ok "due" bw golfer edit CLUB 901 --due-amount 25 --due-notes "owes"
before=$(md5sum "$HOME_DIR/bwdata/CLUB.bwg")
expect_error "dues need yes" "type YES" bw dues CLUB --amount 10 --date 2026-04-01
[ "$before" = "$(md5sum "$HOME_DIR/bwdata/CLUB.bwg")" ] || fail "dues without YES wrote golfers"
expect_error "bad amount" "--amount must be an amount" bw dues CLUB --amount 1O --date 2026-04-01 --yes
# arguments | golfer 1's amount | golfer 2's amount | golfer 1's notes
while IFS='|' read -r args one two notes; do
    eval "set -- $args"
    expect_ok "dues $args" bw dues CLUB --date 2026-04-01 --yes "$@"
    expect_contains "dues $args" "Dues have been assigned to all golfers."
    expect_ok "golfer 1" bw --json golfer show CLUB 901
    expect_contains "dues $args: golfer 1" "\"DueAmount\":\"$one\""
    expect_contains "dues $args: notes" "\"DueNotes\":\"$notes\""
    expect_contains "dues $args: date" '"DueDate":"2026-04-01"'
    expect_ok "golfer 2" bw --json golfer show CLUB 902
    expect_contains "dues $args: golfer 2" "\"DueAmount\":\"$two\""
done <<'CASES'
--amount 10|35.00|10.00|owes
--amount 10 --reset|10.00|10.00|owes
--amount 2.5 --clear-notes|12.50|12.50|
CASES
finish
