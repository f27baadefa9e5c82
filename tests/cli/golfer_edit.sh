# golfer edit changes each field through the golfer editor; golfer show shows every
# field; a text cut to its width or without a Windows-1252 form is reported.
source "$(dirname "$0")/lib.bash"

expect_ok "create" bw roster create CLUB --holes 18
expect_ok "golfer" bw golfer add CLUB --first Ann --last Lee --sex F --id 7
expect_ok "other" bw golfer add CLUB --first Bob --last Moss --id 8

# option | value | JSON text after the edit
while IFS='|' read -r option value json; do
    expect_ok "edit $option" bw golfer edit CLUB 7 "--$option" "$value"
    expect_ok "show $option" bw --json golfer show CLUB 7
    expect_contains "edit $option" "$json"
done <<'CASES'
first|Annie|"FirstName":"Annie"
last|Lee-Smith|"LastName":"Lee-Smith"
sex|M|"sex":"M"
home-address2|12 High Street|"HomeAddress2":"12 High Street"
work-address1|Mill Lane|"WorkAddress1":"Mill Lane"
phone|555-0101|"HomePhone":"555-0101"
work-phone|555-0102|"WorkPhone":"555-0102"
fax|555-0103|"Fax":"555-0103"
email|ann@example.org|"Email":"ann@example.org"
flight|c|"Flight":"C"
group|Seniors|"GroupText":"Seniors"
group-number|4|"GroupNumber":"4"
due-amount|25.5|"DueAmount":"25.50"
due-date|2026-04-01|"DueDate":"2026-04-01"
due-notes|paid half|"DueNotes":"paid half"
comments|left-handed|"Comments":"left-handed"
misc-t1|locker 12|"MiscT1":"locker 12"
misc-t5|red|"MiscT5":"red"
misc-d2|2025-12-24|"MiscD2":"2025-12-24"
misc-c3|-3.25|"MiscC3":"-3.25"
print|no|"printFlag":false
web-access|yes|"WebAccess":true
password|secret1|"Password":"(set)"
index|12.4|"indexScreen":"12.4*"
handicap|15|"handicapScreen":"15*"
CASES
expect_ok "new ID" bw golfer edit CLUB 7 --id 70
expect_contains "new ID" "ID 70"
expect_ok "other fields kept" bw --json golfer show CLUB 70
expect_contains "other fields kept" '"FirstName":"Annie"'
expect_contains "other fields kept" '"GroupText":"Seniors"'
expect_error "old ID gone" "no golfer with ID 7" bw golfer show CLUB 7

# Refusals leave the golfer as it was.
before=$(md5sum "$HOME_DIR/bwdata/CLUB.bwg")
while IFS='|' read -r option value text; do
    expect_error "refuse $option $value" "$text" bw golfer edit CLUB 70 "--$option" "$value"
done <<'CASES'
id|8|A golfer with ID number 8 already exist.
first| |Full name required.
sex|X|--sex must be M or F
flight|AB|--flight must be one letter A..Z
group-number|10|--group-number must be from 0 to 9
due-amount|1.23456|--due-amount must be an amount with at most four decimals
due-date|04/01/2026|--due-date is not a date in the form YYYY-MM-DD
print|maybe|--print must be yes or no
CASES
[ "$before" = "$(md5sum "$HOME_DIR/bwdata/CLUB.bwg")" ] || fail "a refused edit wrote the golfer file"
expect_error "unknown golfer" "no golfer with ID 99" bw golfer edit CLUB 99 --first X

# The misc fields show under the roster's names for them; the password never shows.
expect_ok "show" bw golfer show CLUB 70
expect_contains "show" "Misc Text1:       locker 12"
expect_contains "show" "Password:         (set)"
grep -q secret1 <<<"$OUT" && fail "password shown"

# Cut and unrepresentable texts: a warning naming the option and what was stored.
expect_ok "long last name" bw golfer edit CLUB 70 --last "Featherstonehaugh-Smythe"
grep -qF 'Warning: --last is cut to its 16 characters; stored "Featherstonehaug"' "$HOME_DIR/stderr" ||
    fail "no cut warning: $(cat "$HOME_DIR/stderr")"
expect_contains "prints what was stored" "Annie Featherstonehaug"
expect_ok "no cp1252 form" bw golfer add CLUB --first "Łukasz" --last "Żółć" --id 9
grep -qF 'Warning: --first has characters without a Windows-1252 form; stored "?ukasz"' "$HOME_DIR/stderr" ||
    fail "no encoding warning: $(cat "$HOME_DIR/stderr")"
expect_contains "stored name" "?ukasz ?ó??"
expect_ok "accented name fits" bw golfer add CLUB --first "José" --last "Müller" --id 10
[ -s "$HOME_DIR/stderr" ] && fail "warning for a name Windows-1252 holds: $(cat "$HOME_DIR/stderr")"
expect_contains "accented name" "José Müller"
expect_ok "help gives widths" bw golfer edit --help
expect_contains "help gives widths" "Last Name, 16 characters"
finish
