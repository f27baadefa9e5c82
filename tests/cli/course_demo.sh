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

# Golfer slots carry 16-bit record numbers: a roster fills every slot up to the last
# one, and a count beyond the format's limits is refused with nothing made.
expect_ok "demo at the slot limit" bw demo --roster FULL --golfers 32767 --scores 0 --seed 2
expect_ok "last golfer" bw --json golfer show FULL 33767
expect_contains "in the last slot" '"slot":32767,"id":33767,'
expect_ok "every slot" bw --json roster show FULL
expect_contains "golfers" '"golfers":32767,"slots":32767,'
expect_ok "delete the big roster" bw roster delete FULL --yes
for refused in "--golfers 32768|--golfers must be from 1 to 32767" "--golfers 0|--golfers must be from 1 to 32767" \
    "--scores 301|--scores must be from 0 to 300" "--scores -1|--scores must be from 0 to 300"; do
    expect_error "demo ${refused%%|*}" "${refused#*|}" bw demo --roster MORE ${refused%%|*}
done
[ ! -e "$HOME_DIR/bwdata/MORE.bw5" ] || fail "a refused demo made a roster"
finish
