# The course library and the demo roster.
source "$(dirname "$0")/lib.bash"

expect_ok "add course" bw course add "Lakeside" --holes 18 \
    --tee "White,W,71.2,125,75.8,131,4,4,3,5,4,4,3,5,4,4,4,3,5,4,4,3,5,4" --tee "Red,R,68.0,117,72.1,124"
expect_contains "number" "Added course 1"
[ "$(stat -c %s "$HOME_DIR/bwdata/BWcrs.dat")" = 3226 ] || fail "course file is not one record"
expect_ok "show" bw --json course show 1
expect_contains "par total" '"par":72'
expect_contains "ladies slope" '"ladiesSlope":131'
expect_ok "ratings as the box keeps them" bw --json course add "Hilltop" --holes 18 --tee "Blue,B,72.345,130,71.96,125"
expect_contains "one decimal" '"menRating":72.3,'
expect_contains "rounded" '"ladiesRating":72,'
expect_error "bad slope" "Slope must be between 55 and 199" bw course add "Bad" --holes 18 --tee "Blue,B,70,30,70,120"
expect_error "huge slope" "Slope must be between 55 and 199" bw course add "Huge" --holes 18 --tee "Blue,B,70,99999999999,70,120"
expect_error "no tee" "At least one tee must be active" bw course add "Empty" --holes 18
expect_error "pars count" "needs 9 pars" bw course add "Nine" --holes 9F --tee "White,W,35,120,36,125,4,4,3"

expect_ok "demo" bw demo --roster DEMO --golfers 12 --scores 20 --seed 5 --until 2026-10-01
expect_ok "courses" bw course list --holes 9
expect_contains "nine-hole list" "9F"
expect_ok "golfers" bw --json golfer list DEMO
n=$(grep -o '"slot"' <<<"$OUT" | wc -l)
[ "$n" = 12 ] || fail "demo golfers: $n"
first=$(bw score list DEMO 1001)
expect_ok "demo again" bw demo --roster DEMO2 --golfers 12 --scores 20 --seed 5 --until 2026-10-01
[ "$first" = "$(bw score list DEMO2 1001)" ] || fail "same seed gave other scores"
expect_error "demo twice" "First DELETE roster DEMO" bw demo --roster DEMO
finish
