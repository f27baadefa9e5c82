# While another copy holds the program folder's lock, commands that write are refused
# and change nothing; commands that only read still work.
source "$(dirname "$0")/lib.bash"

expect_ok "create" bw roster create CLUB --holes 18
expect_ok "golfer" bw golfer add CLUB --first Ann --last Lee --id 7
before=$(md5sum "$HOME_DIR/bwdata/CLUB.bwg" "$HOME_DIR/bwdata/CLUB.bw5")

exec 9>"$HOME_DIR/brackwell.lock"
flock -n 9 || fail "could not take the lock for the test"
expect_error "write refused" "You are already running the Brackwell" bw golfer add CLUB --first Bo --last Moss
expect_error "calc refused" "You are already running the Brackwell" bw calc CLUB
expect_ok "read allowed" bw golfer list CLUB
expect_contains "read allowed" "Lee, Ann"
[ -f "$HOME_DIR/BWrepair.dat" ] && fail "a read-only run left a repair marker"
exec 9>&-

[ "$before" = "$(md5sum "$HOME_DIR/bwdata/CLUB.bwg" "$HOME_DIR/bwdata/CLUB.bw5")" ] || fail "files changed under the lock"
expect_ok "write after release" bw golfer add CLUB --first Bo --last Moss
finish
