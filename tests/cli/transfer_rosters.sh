# Copying and moving golfers between rosters.
source "$(dirname "$0")/lib.bash"

expect_ok "source" bw roster create SRC --holes 18
expect_ok "dest" bw roster create DEST --holes 18
expect_ok "nine" bw roster create NINE --holes 9
expect_ok "ann" bw golfer add SRC --first Ann --last Lee --sex F --id 7
expect_ok "bob" bw golfer add SRC --first Bob --last Moss --id 8
expect_ok "cy" bw golfer add SRC --first Cy --last Cole --id 9
expect_ok "score" bw score add SRC 7 --date 2026-05-09 --score 95 --rating 70.1 --slope 124
expect_ok "clash" bw golfer add DEST --first Other --last Nine --id 9

expect_ok "copy one" bw transfer --from SRC --to DEST --copy --id 7
expect_contains "copied" "Copied Lee, Ann (ID 7)"
expect_ok "dest scores" bw score list DEST 7
expect_contains "scores came along" "95"
expect_error "copy again" "A golfer with the same ID number already exist in the destination roster." \
    bw transfer --from SRC --to DEST --copy --id 7

expect_error "move all" "2 golfer(s) with the same ID number already exist in the destination roster." \
    bw transfer --from src --to dest --move --all
expect_contains "moved" "1 golfers transferred to the destination roster."
expect_ok "source left" bw golfer list SRC
grep -q "Moss" <<<"$OUT" && fail "Bob should have left the source"
expect_contains "clashing stay" "Cole"

expect_ok "to nine" bw transfer --from SRC --to NINE --copy --all
grep -qF "Because source and destination are NOT both 18 hole rosters, scores cannot be copied over." \
    "$HOME_DIR/stderr" || fail "hole-mode notice missing"
expect_ok "nine scores" bw golfer show NINE 7
expect_error "same roster" "Source and destination rosters must be different." \
    bw transfer --from SRC --to src --copy --all
expect_error "unknown id" "no golfer with ID 55" bw transfer --from SRC --to DEST --copy --id 55
expect_error "copy or move" "give one of --copy and --move" bw transfer --from SRC --to DEST --all
finish
