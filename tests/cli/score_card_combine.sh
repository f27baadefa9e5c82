# Hole-by-hole scores with stroke control, combined nines, and the score entry
# rules the command line now shares with the windows.
source "$(dirname "$0")/lib.bash"

expect_ok "roster" bw roster create CARD --holes 18
expect_ok "course" bw course add "Lakeside" --holes 18 \
    --tee "White,W,70.0,113,74.0,125,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4" --tee "Red,R,68.0,117,72.1,124"
expect_ok "nine" bw course add "Short Nine" --holes 9F --tee "White,W,35.5,120,37.0,125,4,4,4,4,4,4,4,4,4"
expect_ok "golfer" bw golfer add CARD --first Ann --last Lee --id 7 --index 5.0
expect_ok "typed index" bw --json golfer show CARD 7
expect_contains "index marked typed" '5.0*'

# Index 5.0 on slope 113: course handicap 5, so double bogey caps a par 4 at 6.
HOLES="4,5,9,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4"
expect_ok "card" bw score add CARD 7 --date 2026-05-02 --course 1 --tee 1 --holes "$HOLES"
# Gross 78; the 9 on the third hole counts as 6.
expect_contains "adjusted total" "Posted 75 "
expect_error "no pars" "Cannot enter scorecard: BW will not allow hole by hole entry" \
    bw score add CARD 7 --date 2026-05-03 --course 1 --tee 2 --holes "$HOLES"
expect_error "hole count" "--holes needs 18 strokes" \
    bw score add CARD 7 --date 2026-05-03 --course 1 --tee 1 --holes "4,4,4"
expect_error "nine-hole course not offered" "course 2 is not in this roster's course list" \
    bw score add CARD 7 --date 2026-05-03 --course 2 --tee 1 --score 45
expect_error "date range" "The date must be between 01/01/1980 and 12/31/2079." \
    bw score add CARD 7 --date 1979-12-31 --rating 70 --slope 113 --score 80
expect_error "unusual asks" "Is score correct? You have entered an Adjusted Gross Score of 150." \
    bw score add CARD 7 --date 2026-05-03 --rating 70 --slope 113 --score 150

expect_ok "first nine waits" bw score combine CARD 7 --first 42 --first-course 2 --first-tee 1
expect_contains "waiting" "Waiting for second nine: 42"
expect_ok "second nine" bw score combine CARD 7 --date 2026-05-09 --first 42 --first-course 2 \
    --first-tee 1 --second 44 --second-rating 36.1 --second-slope 125
expect_contains "combined" "Posted 86C"
expect_ok "list" bw score list CARD 7
first=$(head -1 <<<"$OUT")
grep -q "05/09/26   86C" <<<"$first" || fail "combined score not first: $first"
grep -q "71.6" <<<"$first" || fail "combined rating: $first"
expect_error "nine too low" "Message: You have NOT entered a correct Adjusted Gross Score." \
    bw score combine CARD 7 --first 20 --first-rating 35 --first-slope 113
expect_error "nine asked" "Is score correct? You have entered an Adjusted Gross Score of 24." \
    bw score combine CARD 7 --first 24 --first-rating 35 --first-slope 113

expect_error "delete asks" "DELETE SCORE? Delete this score? (add --yes)" bw score delete CARD 7 1
expect_error "golfer delete asks" "Click 'YES' to delete Ann Lee from the roster." bw golfer delete CARD 7
finish
