# The World Handicap System's values of a score and a golfer on the command line:
# what is stored, what is refused (with the score files unchanged), and the same
# options refused on a roster of another method.
source "$(dirname "$0")/lib.bash"

expect_ok "roster" bw roster create CLUB --holes 18
expect_ok "golfer" bw golfer add CLUB --first Ann --last Lee --sex F --id 7 --index 10.0
expect_error "pcc on another method" "for World Handicap System rosters" \
    bw score add CLUB 7 --date 2026-05-09 --score 95 --rating 70.1 --slope 124 --pcc 1
expect_ok "method" bw options CLUB --method whs
expect_ok "score" bw score add CLUB 7 --date 2026-05-09 --score 95 --rating 70.1 --slope 124 --pcc +2
expect_ok "nine" bw score add CLUB 7 --date 2026-05-10 --score 45 --rating 35.1 --slope 124 \
    --nine --official 15.74
# A nine is rated as a nine; an 18-hole rating on it is refused.
expect_error "nine with an 18-hole rating" "Need a correct rating" \
    bw score add CLUB 7 --date 2026-05-11 --score 45 --rating 70.1 --slope 124 --nine --yes
expect_ok "list" bw --json score list CLUB 7
expect_contains "pcc stored" '"date":"2026-05-09","score":95'
expect_contains "pcc stored" '"pcc":2'
expect_contains "nine stored" '"nine":true'
expect_contains "official stored" '"official":true'

before="$(bw --json score list CLUB 7)"
# position (1 the nine, 2 the 18-hole score) | options | message
while IFS='|' read -r pos opts text; do
    # shellcheck disable=SC2086 # the options are words
    expect_error "$pos $opts" "$text" bw score edit CLUB 7 "$pos" $opts
done <<'CASES'
2|--pcc 4|--pcc: The PCC is a whole number from -1 to +3.
2|--pcc 1.5|--pcc: The PCC is a whole number from -1 to +3.
1|--official 81|--official must be a differential such as 15.7: 81
1|--pcc 1 --official x|--official must be a differential such as 15.7: x
2|--official 12.0|--official is the 18-hole differential of a nine: give --nine
CASES
[ "$(bw --json score list CLUB 7)" = "$before" ] || fail "a refused edit changed the scores"

expect_error "combine" "each nine is a score of its own" bw score combine CLUB 7 --first 1
expect_error "start index" "must be an index from +10.0 to 54.0" \
    bw golfer edit CLUB 7 --start-index 60
expect_ok "start index" bw golfer edit CLUB 7 --start-index +1.2 --start-date 2026-03-01
expect_ok "golfer" bw --json golfer show CLUB 7
expect_contains "start index stored" '"startIndex":"+1.2"'

finish
