# Dates on the command line are YYYY-MM-DD within the date box's range; any other
# form or a date outside 1980-01-01 .. 2079-12-31 is refused and posts nothing.
source "$(dirname "$0")/lib.bash"

expect_ok "create" bw roster create CLUB --holes 18
expect_ok "golfer" bw golfer add CLUB --first Ann --last Lee --id 7
score() { bw score add CLUB 7 --score 90 --rating 70 --slope 113 --date "$1"; }

# date | stderr text
while IFS='|' read -r date text; do
    expect_error "date $date" "$text" score "$date"
done <<'CASES'
12/05/2026|--date is not a date in the form YYYY-MM-DD: 12/05/2026
05/12/26|form YYYY-MM-DD
2026-5-9|form YYYY-MM-DD
20260509|form YYYY-MM-DD
2026-02-30|form YYYY-MM-DD
1800-01-01|The date must be between 01/01/1980 and 12/31/2079.
1979-12-31|The date must be between 01/01/1980 and 12/31/2079.
2080-01-01|The date must be between 01/01/1980 and 12/31/2079.
CASES
expect_ok "no score posted" bw --json golfer show CLUB 7
expect_contains "no score posted" '"totalScores":0'

for date in 1980-01-01 2079-12-31 2026-05-09; do
    expect_ok "date $date" score "$date"
done
expect_ok "list" bw --json score list CLUB 7
for date in 1980-01-01 2079-12-31 2026-05-09; do expect_contains "stored $date" "\"date\":\"$date\""; done
# Every command reads dates the same way.
expect_error "calc" "--date is not a date in the form YYYY-MM-DD" bw calc CLUB --date 05/09/2026
expect_error "mark" "--since is not a date in the form YYYY-MM-DD" bw mark CLUB --since 9.5.2026
finish
