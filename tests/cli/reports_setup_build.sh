# Standard reports from the command line: list, setup with its layout check,
# options, build for the marked golfers and save to a file.
source "$(dirname "$0")/lib.bash"

expect_ok "demo" bw demo --roster CLUB --golfers 12 --scores 20 --seed 5 --until 2026-10-01
expect_ok "list" bw report list CLUB
expect_contains "menu 4 is the group sheet" " 4   2  Handicap Sheet - Group"
expect_contains "never set up" "never set up"
[ "$(head -1 <<<"$OUT")" = " #   N  Report                                              Set up        Reports menu" ] ||
    fail "report list has no headings: $(head -1 <<<"$OUT")"
# Beside the numbers, the Reports menu's order and the names it gives the reports.
[ "$(tail -n +2 <<<"$OUT" | awk '{print $2}' | tr '\n' ' ')" = "1 11 13 2 4 19 5 3 14 6 15 9 10 18 7 8 12 " ] ||
    fail "report list is not in the menu's order: $OUT"
expect_contains "menu name" "never set up  Directory of Golfers (Address\Phone\Dues)"
expect_contains "dot-matrix submenu" "  DotMatix Printers > Handicap Custom Labels - DotMatrix Printers"
expect_contains "alignment report" " -  12  Alignment Report"
expect_ok "list as json" bw --json report list CLUB
expect_contains "json menu name" '"report":13,"caption":"Handicap Directory - 3 Column","printMode":0,"setUp":false,"menuName":"Handicap Directory - 3 Column","submenu":""'
expect_error "a prefix names no report" 'no standard report named "Handicap Sheet" in the Reports menu' \
    bw report build CLUB "Handicap Sheet"
expect_error "a report number still out of range" "no standard report numbered 16" bw report build CLUB 16

expect_error "build before setup" "Report must first be setup" bw report build CLUB 2
[ -e "$HOME_DIR/PAGE0001.TXT" ] && fail "a page was written for a report never set up"

expect_error "layout check" "Invalid parameter has been set to max/min allowed." bw report setup CLUB 1 --length 10
expect_ok "list after refused setup" bw --json report list CLUB
expect_contains "still not set up" '"report":1,"caption":"Directory of Golfers","printMode":0,"setUp":false'

expect_ok "setup" bw report setup CLUB 2 --title "Weekly Sheet" --header name,title,dotted,page,date
expect_contains "stored layout" "Report 2 set up: 60 lines of 83 characters"
expect_ok "title without a Windows-1252 form" bw report setup CLUB 3 --title "Łódź League"
grep -qF 'Warning: --title has characters without a Windows-1252 form; stored "?ód? League"' \
    "$HOME_DIR/stderr" || fail "no title warning: $(cat "$HOME_DIR/stderr")"
expect_ok "options" bw report options CLUB 2 --check 1=1 --check 8=1 --scores 99
expect_contains "scores outside 1..75 stored as 20" "Number of scores to print: 20"
expect_error "no such check box" "report 2 has no check box 7" bw report options CLUB 2 --check 7=1

expect_ok "build" bw report build CLUB 2 --date 2026-10-02 --out "$HOME_DIR/sheet.txt"
expect_contains "pages" "Built 1 page of report 2"
expect_contains "saved" "Report saved to disk"
page="$HOME_DIR/PAGE0001.TXT"
[ -f "$page" ] || fail "no page file"
grep -q "Weekly Sheet" "$page" || fail "title missing from the page"
grep -q "Date: 10/02/26" "$page" || fail "report date missing"
[ "$(head -c 2 <(tail -c 3 "$HOME_DIR/sheet.txt") | od -An -c | tr -d ' ')" = '\r\n' ] || fail "page lines do not end in CR LF"
[ "$(tail -c 1 "$HOME_DIR/sheet.txt" | od -An -tu1 | tr -d ' ')" = 12 ] || fail "saved report does not end in a form feed"
cmp -s <(head -c -1 "$HOME_DIR/sheet.txt") "$page" || fail "saved report differs from the page file"

expect_ok "build by the menu's name" bw report build CLUB "handicap SHEET - group" --date 2026-10-02 --out "$HOME_DIR/by-name.txt"
expect_contains "the name built report 2" "Built 1 page of report 2"
cmp -s "$HOME_DIR/sheet.txt" "$HOME_DIR/by-name.txt" || fail "the report built by name differs from report 2"

expect_ok "unmark" bw mark CLUB --none
expect_error "nothing marked" "You must mark names to print in the PRINT column" bw report build CLUB 2

expect_ok "mark" bw mark CLUB --all
expect_ok "labels setup" bw report setup CLUB 19
expect_ok "first label" bw report options CLUB 19 --start-row 3 --start-column 2 --check 3=1
expect_contains "first label stored" "First label: row 3, column 2"
expect_ok "labels" bw --json report build CLUB 19
expect_contains "laser mode" '"printMode":1'
[ -f "$HOME_DIR/FRMT0001.TXT" ] || fail "no positioning file"
expect_ok "options after build" bw report options CLUB 19
expect_contains "start goes back to 1" "First label: row 1, column 1"

expect_ok "course report setup" bw report setup CLUB 10
expect_error "no tee" "No courses with this tee found." bw report build CLUB 10 --tee Purple
finish
